/*
 * Punches the terms window's scale when the scene starts; Close stores the acceptance and then
 * takes the scene down.
 */
#include "menus/settings/tos_controller.h"

#include "engine/tween/tweens.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"

namespace veved {

void TOSController::Start() {
    if (auto* w = window.Get())
        engine::tween::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1)
            .SetEase(engine::tween::Ease::OutBack);
}

void TOSController::Close() {
    if (brisvel::SecurePrefs::IsInitialized())
        brisvel::SecurePrefs::SetBool(PrefsTosAccepted, true);
    // With the scene already gone, the unload is skipped.
    if (Steps().isLoaded(scenes::kTOS)) Steps().unload(scenes::kTOS);
}

}  // namespace veved
