#pragma once
// The game-wide message box: a title, a message and up to two buttons, made from the template
// "PopupAlert" and drawn over every screen. Build it in three steps:
//
//   PopupAlert::Create(title, message)->AddAction("OK", [] { ... })->Show();
//
// Every button runs its callback and then closes the box. IsVisible tells other screens that a
// box is up, so they hold back their own popups meanwhile.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class PopupAlert : public engine::Component {
public:
    // Boxes shown and not yet destroyed; never below 0.
    static inline int32_t Counter = 0;

    engine::Ref<engine::GameObject> window;  // the part that is animated when shown
    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textMessage;
    // The template's buttons, hidden until used, in display order; a caption label each.
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::ui::Text>> buttonTexts;
    int32_t buttonIndex = 0;

    // A new box with both texts set and no button shown; not yet counted as visible. None (with
    // an error line) when the template is missing.
    static PopupAlert* Create(const std::string& title, const std::string& message);
    // Reveals the next unused button with caption; its click runs callback, then Close. Calls
    // beyond the template's buttons are ignored.
    PopupAlert* AddAction(const std::string& caption, std::function<void()> callback);
    // Accepted and not used: the box closes only through its buttons.
    PopupAlert* AddDismissListener(std::function<void()> callback) { return this; }
    // Plays the appear animation and counts the box as visible.
    void Show();
    void Close();
    static bool IsVisible() { return Counter > 0; }

    bool counted() const { return counted_; }

    void OnDestroy() override;

private:
    bool counted_ = false;
};

namespace brisvel {
// The template "PopupAlert": a dimmed screen, a window with title and message, two buttons.
void RegisterPopupAlertTemplate();
}  // namespace brisvel
