/*
 * Registers the menus' scenes and clears the menu state that outlives a scene.
 */
#include "menus/subsystem.h"

#include "engine/core/scene.h"
#include "menus/challenges_controller.h"
#include "menus/events/event_popup_scenes.h"
#include "menus/level_select/levels_scene.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/overlay_home/new_menu_scene.h"
#include "menus/scene_names.h"
#include "menus/settings/consent.h"
#include "menus/settings/settings_scenes.h"

namespace veved::menus {

void RegisterScenes() {
    // The builder runs when the scene loads, not here, and fills the one scene with the main
    // screen before the new menu.
    engine::SceneManager::Register(scenes::kMain, [](engine::Scene& scene) {
        BuildMainScene();
        overlay_home::BuildNewMenu(scene);
        // The store is open once the services controller is up: a refusal holds from the start.
        consent::ApplyStored();
    });
    settings::RegisterScenes();
    level_select::RegisterScene();
    RegisterChallengesScene();
    event_popup::RegisterScenes();
    overlay_home::InstallHooks();
}

void ResetRunState() {
    ChallengesController::previousScene.clear();
    ChallengesController::tabTarget = 0;
    // Steps() gives a reference, so this assignment also changes what later callers such as
    // TOSController::Close and PanelEventPromo::OnClick go through.
    Steps() = EngineSteps();
    overlay_home::ResetRunState();
}

}  // namespace veved::menus
