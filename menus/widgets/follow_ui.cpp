/*
 * Works out one world position at the start, from the interface element if there is one, else from
 * the world object.
 */
#include "menus/widgets/follow_ui.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace veved {

void FollowUI::Start() {
    engine::GameObject* self = gameObject();
    engine::Vec2 at;
    float z = 0;
    if (auto* element = rectTransform.Get()) {
        auto* camera = engine::Camera::main();
        // There is no fallback to basicTransform here: the object stays where it was.
        if (!camera) {
            engine::Log::Warning("FollowUI on \"" + self->name + "\": no main camera to place it");
            return;
        }
        // The element's pivot on the screen, seen through the main camera.
        engine::Vec2 screen = engine::ui::LocalToScreen(element->gameObject()).Apply({0, 0});
        at = camera->ScreenToWorldPoint(screen);
    } else if (auto* target = basicTransform.Get()) {
        at = target->position();
        // Only a world target lends its depth: at 3 with an offset of 1 the object lands at 4,
        // while over an element the offset alone is the depth.
        z = target->localZ();
    } else {
        engine::Log::Warning("FollowUI on \"" + self->name + "\" has nothing to follow");
        return;
    }
    self->SetPosition(at + offset.xy());
    self->SetLocalZ(z + offset.z);
}

}  // namespace veved
