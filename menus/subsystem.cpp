#include "menus/subsystem.h"

#include "engine/core/scene.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"

namespace veved::menus {

void RegisterScenes() {
    engine::SceneManager::Register(scenes::kMain, [](engine::Scene&) { BuildMainScene(); });
}

void ResetRunState() {
    ChallengesController::previousScene.clear();
    Steps() = EngineSteps();
}

}  // namespace veved::menus
