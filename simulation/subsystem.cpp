/*
 * Registers the templates a level is built from and then the scene, and puts run-wide static state
 * back to its starting values. The scene is given as a callback, so BuildGameScene runs when the
 * scene is built, not during registration.
 */
#include "simulation/subsystem.h"

#include "engine/core/scene.h"
#include "menus/scene_names.h"
#include "simulation/drawing/drawing_templates.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"
#include "simulation/items/flow_templates.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/key.h"
#include "simulation/items/power_templates.h"
#include "simulation/items/thermal_templates.h"
#include "simulation/level_controller.h"
#include "simulation/water_templates.h"

namespace veved::simulation {

void RegisterScenes() {
    RegisterItemTemplates();
    RegisterFlowTemplates();
    RegisterPowerTemplates();
    RegisterThermalTemplates();
    items::RegisterKeyTemplate();
    RegisterWaterTemplates();
    RegisterDrawingTemplates();
    engine::SceneManager::Register(scenes::kGame, [](engine::Scene&) { BuildGameScene(); });
}

void ResetRunState() {
    GameController::SetGameInfo("main", 1);
    GameController::previousScene.clear();
    GameController::showHintOnRetry = false;
    // Static, so it outlives any one controller; after this reset it has to be wired again.
    LevelController::onLevelStarted = nullptr;
    ResetThermalRunState();
}

}  // namespace veved::simulation
