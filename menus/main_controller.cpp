#include "menus/main_controller.h"

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"

namespace veved {

namespace {
void LoadGame() {
    engine::Scene* game = engine::SceneManager::LoadScene(kGameSceneName, true);
    if (game) engine::SceneManager::SetActiveScene(game);
}
}  // namespace

void MainController::Start() { StartEnumerator(); }

void MainController::StartEnumerator() {
    GameController::SetGameInfo("main", AppController::CurrentLevel());
    if (engine::SceneManager::IsLoaded(kGameSceneName)) {
        ReloadGameScene();
        return;
    }
    LoadGame();
}

void MainController::ReloadGameScene(const std::string& levelClass, int64_t level) {
    StartRoutine(Reload(levelClass, level, true));
}

void MainController::ReloadGameScene() {
    GameController::previousScene.clear();
    if (engine::SceneManager::IsLoaded("Challenges")) engine::SceneManager::UnloadScene("Challenges");
    StartRoutine(Reload("", 0, false));
}

engine::Routine MainController::Reload(std::string levelClass, int64_t level, bool setInfo) {
    if (engine::SceneManager::IsLoaded(kGameSceneName)) {
        engine::SceneManager::UnloadScene(kGameSceneName);
        // The old level's objects go at the end of this frame; build the new one after.
        co_await engine::Wait::NextFrame();
    }
    if (setInfo) GameController::SetGameInfo(levelClass, level);
    LoadGame();
}

void BuildMainScene() {
    auto* app = engine::GameObject::Create("AppController");
    auto* controller = app->AddComponent<AppController>();
    controller->controlLevelList = AppController::PresetLevelList("main", "list_control");
    controller->variantCLevelList = AppController::PresetLevelList("main", "list_variant_c");
    // The services controller will own the store and the save file; until then the game keeps
    // its progress for the run.
    if (!brisvel::SecurePrefs::IsInitialized()) {
        auto keys = brisvel::SecurePrefs::ConfiguredKeys();
        brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
    }
    controller->OnSecurePrefsInitialized();
    engine::GameObject::Create("MainController")->AddComponent<MainController>();
}

}  // namespace veved
