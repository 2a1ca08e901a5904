#include "harness/fresh_run.h"

#include "app/app_controller.h"
#include "app/composition_root.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace harness {

void FreshRun() {
    veved::app::RegisterAll();
    veved::app::ResetRunState();
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
}

bool StartGame(const std::string& levelClass, int64_t level, int maxFrames) {
    const bool main = levelClass == "main";
    // The home screen plays the current main level; another class replaces it once it runs.
    if (main) veved::AppController::ChooseLevel(level);
    engine::SceneManager::LoadScene(veved::scenes::kMain, false);
    engine::Engine::StepFrames(1);
    if (!main) {
        auto* home = veved::MainController::Instance();
        if (!home) return false;
        home->ReloadGameScene(levelClass, level);
    }
    auto arrived = [&] {
        auto* game = veved::GameController::Instance();
        return game && veved::LevelController::Instance() && !veved::PanelFade::IsFading() &&
               veved::GameController::selectedGameClass == levelClass &&
               game->CurrentLevel() == level;
    };
    for (int i = 0; i < maxFrames && !arrived(); ++i) engine::Engine::StepFrames(1);
    return arrived();
}

}  // namespace harness
