/*
 * Works out one tint from the interactable state and the press flag and hands it to the target
 * graphic on every LateUpdate, so a canvas group switched above shows without a notification.
 */
#include "engine/ui/selectable.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && GroupsInteractable(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic && gameObject()) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled is tested first, so a control switched off in mid-press shows the disabled colour.
    if (!IsInteractable()) g->SetTint(colors.disabledColor);
    else if (pressed_ && Input::GetPointer()) g->SetTint(colors.pressedColor);
    else g->SetTint(colors.normalColor);
}

}  // namespace engine::ui
