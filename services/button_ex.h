#pragma once
// The game's button: a click on an interactable one plays the click sound and tells the
// services controller (onButtonExClicked, with the button's object) before the button's own
// click actions run. Every button the screen kit makes is one.
#include "engine/ui/button.h"

namespace engine {
class GameObject;
}

namespace moxo {

class ButtonEx : public engine::ui::Button {
public:
    void OnPointerClick(const engine::ui::PointerEventData& data) override;

    // The screen kit's maker of buttons.
    static engine::ui::Button* AddTo(engine::GameObject& object);
};

}  // namespace moxo
