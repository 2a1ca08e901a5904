#pragma once
// The base of the controls: interactable (also switched off by a canvas group above), and a
// target graphic tinted by state.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    // Tinted by state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;

    // Its own switch and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
