/*
 * Builds a message box from a registered template and keeps count of the boxes on display.
 * RegisterPopupAlertTemplate has to run before Create, which instantiates the template and writes
 * the two texts. AddAction then fills the hidden buttons from first to last, and Show adds the box
 * to the shared Counter. Closing only destroys the object; the count is taken back in OnDestroy,
 * so destruction by other means is covered too.
 */
#include "framework/popup_alert.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "framework/screen_kit.h"

PopupAlert* PopupAlert::Create(const std::string& title, const std::string& message) {
    engine::GameObject* root = engine::Templates::Instantiate("PopupAlert");
    PopupAlert* box = root ? root->GetComponent<PopupAlert>() : nullptr;
    if (!box) {
        engine::Log::Error("The template PopupAlert is missing.");
        // An instance without the PopupAlert component is of no use, so it is destroyed rather
        // than left in the scene.
        if (root) engine::GameObject::Destroy(root);
        return nullptr;
    }
    if (auto* t = box->textTitle.Get()) t->text = title;
    if (auto* t = box->textMessage.Get()) t->text = message;
    return box;
}

PopupAlert* PopupAlert::AddAction(const std::string& caption, std::function<void()> callback) {
    // With the template's two buttons, a third call finds buttonIndex 2 and returns the box
    // unchanged, so chaining still works.
    if (buttonIndex >= int32_t(buttons.size())) return this;
    const size_t i = size_t(buttonIndex);
    if (auto* b = buttons[i].Get()) {
        b->gameObject()->SetActive(true);
        if (i < buttonTexts.size())
            if (auto* t = buttonTexts[i].Get()) t->text = caption;
        b->onClick.Add([callback = std::move(callback)] {
            if (callback) callback();
        });
        // Added after the callback's listener, so the callback is registered ahead of the close.
        // An empty callback gives a button that only closes the box.
        brisvel::kit::OnClick(b, this, &PopupAlert::Close);
    }
    // The slot is used up even if its button reference is empty, so the next caption goes to the
    // following button.
    ++buttonIndex;
    return this;
}

void PopupAlert::Show() {
    // Stands before the counted_ check, so a repeated Show plays the animation again without
    // counting twice.
    if (auto* w = window.Get())
        engine::tween::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1)
            .SetEase(engine::tween::Ease::OutBack);
    // A box counts once however often it is shown, so its destruction always evens it out.
    if (counted_) return;
    counted_ = true;
    ++Counter;
}

void PopupAlert::Close() { engine::GameObject::Destroy(gameObject()); }

void PopupAlert::OnDestroy() {
    // Only a box that was counted takes itself off the count: one destroyed unseen must not
    // hide another that is still up.
    if (!counted_) return;
    counted_ = false;
    Counter = std::max(Counter - 1, 0);
}

namespace brisvel {

void RegisterPopupAlertTemplate() {
    engine::Templates::Register("PopupAlert", [](engine::GameObject& root) {
        kit::ScreenCanvas(root, kit::order::kPopup);
        auto* box = root.AddComponent<PopupAlert>();

        // The dimmed screen also takes the touches meant for what lies behind.
        kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);

        auto* win = kit::Place("Window", root, {430, 320});
        kit::Panel(win, style::art::kPanel);
        box->window = win->gameObject();
        auto* title = kit::Place("Title", win, kit::anchor::kCenter, {0, 110}, {380, 55});
        box->textTitle = kit::Label(title, style::kPopupTitle);
        auto* message = kit::Place("Message", win, kit::anchor::kCenter, {0, 15}, {380, 140});
        box->textMessage = kit::Label(message, style::kBody);

        // A row that centres whichever buttons are shown.
        auto* row = kit::Place("Buttons", win, kit::anchor::kCenter, {0, -100}, {380, 65});
        auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout->spacing = 20;
        layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;

        // Order matters: the first AddAction gets the confirm look, the second the cancel look.
        const style::ButtonLook* looks[] = {&style::kConfirmButton, &style::kCancelButton};
        for (int i = 0; i < 2; ++i) {
            const style::ButtonLook& look = *looks[i];
            auto* rt = kit::Place(i == 0 ? "Button1" : "Button2", row, look.size);
            auto* button = kit::Button(rt, look);
            // Both lists grow together, because AddAction uses one index for a button and its
            // caption.
            box->buttons.push_back(button);
            box->buttonTexts.push_back(kit::CaptionOf(button));
            button->gameObject()->SetActive(false);
        }
    });
}

}  // namespace brisvel
