#include "menus/subsystem.h"

#include "engine/core/scene.h"
#include "menus/challenges_controller.h"
#include "menus/level_select/levels_scene.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "menus/settings/consent.h"
#include "menus/settings/settings_scenes.h"

namespace veved::menus {

void RegisterScenes() {
    engine::SceneManager::Register(scenes::kMain, [](engine::Scene&) {
        BuildMainScene();
        // The store is open once the services controller is up: a refusal holds from the start.
        consent::ApplyStored();
    });
    settings::RegisterScenes();
    level_select::RegisterScene();
}

void ResetRunState() {
    ChallengesController::previousScene.clear();
    Steps() = EngineSteps();
}

}  // namespace veved::menus
