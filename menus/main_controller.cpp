#include "menus/main_controller.h"

#include <fmt/format.h>

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "menus/challenges_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "services/bandit/mab_controller.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace veved {

namespace {

// Past the bound the old level is left where it is: the player gets the screen and the input
// back rather than a cover that never lifts.
void GiveUpReload() {
    engine::Log::Error(fmt::format(
        "Gave up reloading the scene \"{}\": the previous one was still unloading after {} frames.",
        scenes::kGame, MainController::kUnloadWaitFrames));
    Steps().enableInput();
    PanelFade::Hide();
}

// Frame by frame until the unload of "Game" just started has finished, within the bound.
engine::Routine WaitForGameUnload(bool* gone) {
    for (int waited = 0; !Steps().unloadFinished(scenes::kGame); ++waited) {
        if (waited == MainController::kUnloadWaitFrames) co_return;
        co_await engine::Wait::NextFrame();
    }
    *gone = true;
}

}  // namespace

void MainController::Start() { StartEnumerator(); }

void MainController::StartEnumerator() {
    // The daily features count by the server day: ask for it whenever the home screen starts.
    if (auto* app = AppController::Instance()) app->UpdateSubscription(false);
    if (Steps().isLoaded(scenes::kGame)) {
        GameController::SetGameInfo("main", AppController::CurrentLevel());
        ReloadGameScene();
        return;
    }
    LoadGame();
}

void MainController::LoadScene(const std::string& name, bool unloadUnusedAssets) {
    Steps().disableInput();
    engine::Ref<MainController> self(this);
    PanelFade::Show([self, name, unloadUnusedAssets] {
        SceneSteps& steps = Steps();
        if (unloadUnusedAssets) steps.unloadUnusedAssets();
        steps.enableInput();
        steps.clearSpawnedObjects();
        if (auto* home = self.Get()) {
            if (auto* bar = home->mainPreloader.Get()) bar->SetActive(false);
            home->SetMainUIEnabled(false);
        }
        steps.load(name);
    });
}

void MainController::LoadGame() {
    if (auto* overlay = newMenu.Get(); overlay && overlay->activeInHierarchy()) {
        // The level appears behind the overlay: no fade, no lock.
        StartRoutine(ReloadGameSceneEnumerator("main", AppController::CurrentLevel()));
        return;
    }
    GameController::SetGameInfo("main", AppController::CurrentLevel());
    LoadScene(scenes::kGame, true);
}

void MainController::SetMainUIEnabled(bool enabled) {
    auto* overlay = newMenu.Get();
    const bool overlayActive = overlay && overlay->activeSelf();
    // With the overlay the classic menu stays hidden whatever is asked.
    const bool classic = enabled && !overlayActive;
    if (auto* c = canvas.Get()) c->SetActive(classic);
    for (auto& o : mainObjects)
        if (auto* go = o.Get()) go->SetActive(classic);
}

void MainController::ReloadGameScene(const std::string& levelClass, int64_t level) {
    StartRoutine(ReloadGameSceneEnumerator(levelClass, level));
}

void MainController::ReloadGameScene() {
    GameController::previousScene.clear();
    StartRoutine(ReloadKeepingLevel());
}

engine::Routine MainController::ReloadGameSceneEnumerator(std::string levelClass, int64_t level) {
    SceneSteps& steps = Steps();
    if (steps.isLoaded(scenes::kGame)) {
        steps.unload(scenes::kGame);
        bool gone = false;
        co_await WaitForGameUnload(&gone);
        if (!gone) {
            GiveUpReload();
            co_return;
        }
    }
    steps.unloadUnusedAssets();
    GameController::SetGameInfo(levelClass, level);
    steps.load(scenes::kGame);
}

engine::Routine MainController::ReloadKeepingLevel() {
    SceneSteps& steps = Steps();
    if (steps.isLoaded(scenes::kChallenges)) steps.unload(scenes::kChallenges);  // not waited for
    if (steps.isLoaded(scenes::kGame)) {
        steps.unload(scenes::kGame);
        bool gone = false;
        co_await WaitForGameUnload(&gone);
        if (!gone) {
            GiveUpReload();
            co_return;
        }
    }
    steps.load(scenes::kGame);
}

void MainController::ChooseLevels() { LoadScene(scenes::kLevels, false); }

void MainController::ChooseChallenges() {
    ChallengesController::previousScene = scenes::kMain;
    LoadScene(scenes::kChallenges, false);
}

void BuildMainScene() {
    auto* app = engine::GameObject::Create("AppController");
    auto* controller = app->AddComponent<AppController>();
    controller->controlLevelList = AppController::PresetLevelList("main", "list_control");
    controller->variantCLevelList = AppController::PresetLevelList("main", "list_variant_c");
    // The services controller opens the store and reads the save file; the application's
    // set-up runs inside its creation, as soon as the store is loaded.
    auto* services = moxo::MoxoController::Create();
    engine::Ref<AppController> appRef(controller);
    services->onSecurePrefsInitialized.Add([appRef] {
        if (auto* a = appRef.Get()) a->OnSecurePrefsInitialized();
    });
    // The press feedback of every game button (the services controller plays the click).
    services->onButtonExClicked.Add([appRef](engine::GameObject* button) {
        if (auto* a = appRef.Get()) a->OnButtonExClicked(button);
    });
    services->gameObject()->SetActive(true);
    engine::GameObject::Create("MABController")->AddComponent<moxo::MABController>();
    engine::GameObject::Create("MainController")->AddComponent<MainController>();
}

}  // namespace veved
