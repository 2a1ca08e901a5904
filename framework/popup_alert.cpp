#include "framework/popup_alert.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

PopupAlert* PopupAlert::Create(const std::string& title, const std::string& message) {
    engine::GameObject* root = engine::Templates::Instantiate("PopupAlert");
    PopupAlert* box = root ? root->GetComponent<PopupAlert>() : nullptr;
    if (!box) {
        engine::Log::Error("The template PopupAlert is missing.");
        if (root) engine::GameObject::Destroy(root);
        return nullptr;
    }
    if (auto* t = box->textTitle.Get()) t->text = title;
    if (auto* t = box->textMessage.Get()) t->text = message;
    return box;
}

PopupAlert* PopupAlert::AddAction(const std::string& caption, std::function<void()> callback) {
    if (buttonIndex >= int32_t(buttons.size())) return this;
    const size_t i = size_t(buttonIndex);
    if (auto* b = buttons[i].Get()) {
        b->gameObject()->SetActive(true);
        if (i < buttonTexts.size())
            if (auto* t = buttonTexts[i].Get()) t->text = caption;
        b->onClick.Add([callback = std::move(callback)] {
            if (callback) callback();
        });
        engine::Ref<PopupAlert> self(this);
        b->onClick.Add([self] {
            if (auto* box = self.Get()) box->Close();
        });
    }
    ++buttonIndex;
    return this;
}

void PopupAlert::Show() {
    if (auto* w = window.Get())
        engine::tween::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1)
            .SetEase(engine::tween::Ease::OutBack);
    // A box counts once however often it is shown, so its destruction always evens it out.
    if (counted_) return;
    counted_ = true;
    ++Counter;
}

void PopupAlert::Close() {
    engine::GameObject::Destroy(gameObject());
}

void PopupAlert::OnDestroy() {
    // Only a box that was counted takes itself off the count: one destroyed unseen must not
    // hide another that is still up.
    if (!counted_) return;
    counted_ = false;
    Counter = std::max(Counter - 1, 0);
}

namespace brisvel {

namespace {
using engine::Color;
using engine::Vec2;
using engine::ui::CreateRect;
using engine::ui::Image;
using engine::ui::Text;

Text* Label(engine::GameObject* parent, const char* name, Vec2 size, float fontSize, bool bold,
            Color color) {
    auto* rt = CreateRect(name, parent, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->bestFit = true;
    t->maxFontSize = fontSize;
    t->minFontSize = fontSize * 0.5f;
    t->raycastTarget = false;
    return t;
}
}  // namespace

void RegisterPopupAlertTemplate() {
    engine::Templates::Register("PopupAlert", [](engine::GameObject& root) {
        auto* canvas = root.AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = 1000;  // over every screen
        canvas->referenceResolution = {1080, 1920};
        canvas->matchWidthOrHeight = 0.5f;
        auto* box = root.AddComponent<PopupAlert>();

        // The dimmed screen also takes the touches meant for what lies behind.
        auto* dim = CreateRect("Dim", &root);
        dim->Stretch();
        dim->gameObject()->AddComponent<Image>()->color = {0.06f, 0.08f, 0.14f, 0.55f};

        auto* win = CreateRect("Window", &root, {860, 640});
        auto* panel = win->gameObject()->AddComponent<Image>();
        panel->sprite = "Art/UI/Panel.svg";
        box->window = win->gameObject();

        const Color ink{0.18f, 0.23f, 0.34f, 1};
        auto* title = Label(win->gameObject(), "Title", {760, 110}, 64, true, ink);
        title->rectTransform()->anchoredPosition = {0, 220};
        auto* message = Label(win->gameObject(), "Message", {760, 280}, 44, false, ink);
        message->rectTransform()->anchoredPosition = {0, 30};
        box->textTitle = title;
        box->textMessage = message;

        // A row that centres whichever buttons are shown.
        auto* row = CreateRect("Buttons", win->gameObject(), {760, 130});
        row->anchoredPosition = {0, -200};
        auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout->spacing = 40;
        layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;

        const Color faces[] = {{0.45f, 0.80f, 0.52f, 1}, {0.98f, 0.66f, 0.42f, 1}};
        for (int i = 0; i < 2; ++i) {
            auto* brt = CreateRect(i == 0 ? "Button1" : "Button2", row->gameObject(), {340, 130});
            auto* face = brt->gameObject()->AddComponent<Image>();
            face->sprite = "Art/UI/Panel.svg";
            face->color = faces[i];
            auto* button = brt->gameObject()->AddComponent<engine::ui::Button>();
            button->targetGraphic = face;
            auto* caption = Label(brt->gameObject(), "Text", {300, 100}, 48, true, ink);
            box->buttons.push_back(button);
            box->buttonTexts.push_back(caption);
            brt->gameObject()->SetActive(false);
        }
    });
}

}  // namespace brisvel
