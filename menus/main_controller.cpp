#include "menus/main_controller.h"

#include <fmt/format.h>

#include "app/app_controller.h"
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "economy/race/race_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/audio_manager.h"
#include "framework/secure_prefs.h"
#include "menus/challenges_controller.h"
#include "menus/home/home_menu.h"
#include "menus/navigation.h"
#include "menus/overlay_home/new_menu_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/tos_controller.h"
#include "menus/widgets/button_challenge.h"
#include "menus/widgets/challenges_menu_badge.h"
#include "platform/sdk/sdk.h"
#include "services/bandit/mab_controller.h"
#include "services/moxo_controller.h"
#include "services/tracker.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"

namespace veved {

using brisvel::SecurePrefs;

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

// An ease in and out: the bar starts and ends slowly and reaches 1 at the end.
float DefaultPreloaderCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void SetFill(engine::ui::Image* fill, float value) {
    if (fill) fill->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

}  // namespace

void MainController::Start() { StartEnumerator(); }

bool MainController::IsStarting() const {
    return starting_ && (startRoutine_ == 0 || engine::Routines::IsRunning(startRoutine_));
}

void MainController::StartEnumerator() {
    if (IsStarting()) {
        startPending_ = true;
        return;
    }
    starting_ = true;
    startPending_ = false;
    startRoutine_ = 0;
    const engine::RoutineId id = StartRoutine(StartRuns());
    // A run that ended without waiting has cleared starting_ already.
    if (starting_) startRoutine_ = id;
}

engine::Routine MainController::StartRuns() {
    do {
        startPending_ = false;
        co_await StartSequence();
    } while (startPending_);
    starting_ = false;
}

engine::Routine MainController::StartSequence() {
    ChallengesMenuBadge::RefreshBadges();
    // The daily features count by the server day: ask for it whenever the home screen starts.
    if (auto* app = AppController::Instance()) app->UpdateSubscription(false);
    if (playAtStart) {
        if (Steps().isLoaded(scenes::kGame)) {
            GameController::SetGameInfo("main", AppController::CurrentLevel());
            ReloadGameScene();
        } else {
            LoadGame();
        }
        co_return;
    }

    // The screen stays covered while the advert mediation starts, for a bounded time.
    if (!platform::sdk::Mediation().IsInitialized()) {
        if (auto* fade = PanelFade::Instance(); !fade->isShown()) PanelFade::Show();
        const double noted = engine::Time::time();
        while (!platform::sdk::Mediation().IsInitialized() &&
               engine::Time::time() - noted <= kMediationWaitSeconds)
            co_await engine::Wait::NextFrame();
    }
    // A cover still running opens a screen: hiding it now would drop that screen.
    if (!PanelFade::IsFading()) PanelFade::Hide();

    // The first session after installing counts as having accepted the terms.
    tosOpened_ = false;
    if (SecurePrefs::IsInitialized()) {
        if (AppController::SessionOrder() == 1)
            SecurePrefs::SetBool(TOSController::PrefsTosAccepted, true);
        if (!SecurePrefs::GetBool(TOSController::PrefsTosAccepted)) {
            tosOpened_ = true;
            if (engine::SceneManager::IsRegistered(scenes::kTOS)) Steps().load(scenes::kTOS);
        }
    }

    if (AppController::IsNewMenuActive() && ShowOverlayHome()) co_return;

    // The classic menu, behind the loading bar the first time in this home screen's life.
    if (auto* bar = mainPreloader.Get()) bar->SetActive(false);
    if (!hasShownMainPreloader) {
        hasShownMainPreloader = true;
        if (auto* bar = mainPreloader.Get()) bar->SetActive(true);
        co_await RunPreloader();
    }
    co_await FinishStart();
}

engine::Routine MainController::RunPreloader() {
    const auto curve = mainPreloaderCurve ? mainPreloaderCurve : DefaultPreloaderCurve;
    float t = 0;
    float value = 0;
    do {
        t += engine::Time::unscaledDeltaTime();
        value = curve(t / kPreloaderSeconds);
        SetFill(mainPreloaderBarFill.Get(), value);
        co_await engine::Wait::NextFrame();
    } while (t < kPreloaderSeconds);

    // Without the services controller nothing would ever load them: nothing to wait for.
    auto loaded = [] {
        auto* services = moxo::MoxoController::Instance();
        return !services || services->HasLoadedRemoteVars();
    };
    float waited = 0;
    while (!loaded()) {
        waited += engine::Time::unscaledDeltaTime();
        if (waited > kRemoteVarsWaitSeconds) break;
        co_await engine::Wait::NextFrame();
    }

    while (value < 1) {
        value += engine::Time::deltaTime();
        SetFill(mainPreloaderBarFill.Get(), value);
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::For(0.3f);
}

engine::Routine MainController::FinishStart() {
    MakeMainObjects();
    UpdateObjects();
    if (auto* p = pipe.Get()) {
        p->data.vevedCount = kMenuPipeDrops;  // what its first enable takes
        p->vevedCount = kMenuPipeDrops;
        p->Open();
    }
    // The challenge buttons have no menu of theirs yet: nothing to refresh.
    isFreeSpinAvailable = FreeSpinAvailable();
    SetMainUIEnabled(true);
    UpdateLevelText();
    if (auto* g = glass.Get()) g->ResetState();
    PlayBgm();

    bool newPlayer = false;
    if (firstLaunch) {
        moxo::Tracker::Log("ui.gameplayReady", {moxo::Tracker::PayloadBasic()});
        firstLaunch = false;
        newPlayer =
            SecurePrefs::IsInitialized() && AppController::GetLevelStars(1) == 0 && !isEditMode;
    }
    auto* app = AppController::Instance();
    if (newPlayer) {
        LoadGame();
    } else if (Shown(mainPreloader)) {
        // The loading bar goes behind the fade.
        engine::Ref<MainController> self(this);
        PanelFade::Show([self] {
            if (auto* home = self.Get())
                if (auto* bar = home->mainPreloader.Get()) bar->SetActive(false);
            PanelFade::Hide();
        });
    }
    if (app) app->UpdateSubscription(false);
    UpdateUI(true);
    UpdatePromoVisibility();
    if (!newPlayer && !tosOpened_) ShowPromoPopupIfAvailable();

    CosmeticMenuBadge::RefreshBadges();
    // The challenge-mode buttons show how far the player has come since the menu last showed.
    for (auto* button : engine::FindAll<ButtonChallenge>()) button->UpdateUI();
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    if (auto* race = RaceController::Instance()) {
        race->UpdatePlayersProgress();
        if (RaceController::HasResult()) race->ShowPanelResultImmediately(false);
    }
}

bool MainController::ShowOverlayHome() {
    auto* overlay = newMenu.Get();
    if (!overlay) return false;  // a stand-in "Main" without the overlay: the classic menu
    if (auto* app = AppController::Instance()) app->UpdateSubscription(false);
    PlayBgm();
    if (firstLaunch) {
        firstLaunch = false;
        isEditMode = Steps().isLoaded(scenes::kGame);
    }
    // The first time the overlay is still off, so the level comes behind the cover; later it
    // reloads behind the overlay.
    if (!Steps().isLoaded(scenes::kGame)) LoadGame();
    AppController::ApplyVevedColor();
    overlay->SetActive(true);  // its enable step shows it
    SetMainUIEnabled(true);
    return true;
}

void MainController::PlayBgm() {
    if (!bgm) return;
    auto* audio = brisvel::AudioManager::Instance();
    if (audio && audio->currentMusic() != bgm) audio->PlayMusic(bgm);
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
    if (classic) MakeMainObjects();
    else DropMainObjects();
    if (auto* c = canvas.Get()) c->SetActive(classic);
    for (auto& o : mainObjects)
        if (auto* go = o.Get()) go->SetActive(classic);
    if (auto* menu = overlayActive ? overlay->GetComponent<NewMenuController>() : nullptr) {
        if (enabled) menu->Show();
        else menu->Hide();
    }
}

void MainController::MakeMainObjects() {
    if (!buildMainObjects || pipe || glass) return;
    // A level brings its own camera, water and drops; the menu's wait until it is gone.
    if (Steps().isLoaded(scenes::kGame)) return;
    buildMainObjects(*this);
}

void MainController::DropMainObjects() {
    if (!buildMainObjects) return;
    // Destroyed at once as far as the scene-wide controllers go (a level loaded next in this
    // frame registers its own); the objects themselves go at the end of the frame.
    for (auto& o : mainObjects)
        if (auto* go = o.Get()) engine::GameObject::Destroy(go);
    mainObjects.clear();
    pipe.Reset();
    glass.Reset();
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
    DropMainObjects();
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
    DropMainObjects();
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
    auto* home = engine::GameObject::Create("MainController")->AddComponent<MainController>();
    home::BuildClassicMenu(*home);
    // The race must be there whenever a main level can be completed.
    BuildRaceController();
}

}  // namespace veved
