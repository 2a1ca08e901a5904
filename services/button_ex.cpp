#include "services/button_ex.h"

#include "engine/core/object.h"
#include "services/moxo_controller.h"

namespace moxo {

void ButtonEx::OnPointerClick(const engine::ui::PointerEventData& data) {
    // A button that cannot act (its own switch, or a canvas group above it) stays silent.
    if (IsInteractable())
        if (auto* services = MoxoController::Instance()) {
            services->PlayClickSound();
            services->onButtonExClicked.Raise(gameObject());
        }
    Button::OnPointerClick(data);
}

engine::ui::Button* ButtonEx::AddTo(engine::GameObject& object) {
    return object.AddComponent<ButtonEx>();
}

}  // namespace moxo
