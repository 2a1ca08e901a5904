#pragma once
// A button: a click raises onClick while it is interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) onClick.Raise();
    }
};

}  // namespace engine::ui
