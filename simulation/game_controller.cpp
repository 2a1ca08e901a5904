/*
 * Runs one level from set-up to leaving it. The first OnEnable hands the flow and the level text
 * to LevelController, creates the view and hooks the completed and failed events; Update then
 * watches the time limit and the back key. Retry and Home do not switch scenes themselves: they
 * disable input and start a fade whose callback, a free function, does the reload or unload. Once
 * isRetrying is set, later completed and failed events are ignored.
 */
#include "simulation/game_controller.h"

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/remote_vars.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flow_table.h"
#include "modes/flows/main_flow.h"
#include "modes/views/main_flow_view.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "services/telemetry_extension.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/level_controller.h"

namespace veved {

namespace {

float RemoteFloat(const char* key, float fallback) {
    const std::string id = brisvel::RemoteVars::ConvertLegacyId("game", key);
    return brisvel::RemoteVars::Has(id) ? brisvel::RemoteVars::Get<float>(id) : fallback;
}

// Without the home screen nothing can reload or leave the level: say so and give the screen
// back rather than stay covered.
void NoHomeScreen() {
    engine::Log::Error("No home screen to leave the level through.");
    PanelFade::Hide();
}

// Where the fade's callbacks go once the level scene is covered. They run after this
// controller may be gone, so they touch only run-long services and static fields.
void ReloadLevel() {
    SceneSteps& steps = Steps();
    steps.enableInput();
    steps.clearSpawnedObjects();
    auto* dc = DrawController::Instance();
    // Read before the reload; the static field carries it over to the next controller's SetUp.
    GameController::showHintOnRetry = dc && dc->IsHintShown();
    if (auto* home = MainController::Instance()) home->ReloadGameScene();
    else NoHomeScreen();
}

void LeaveLevel() {
    // Read first: the controller clears it when "Game" goes.
    const std::string back = GameController::previousScene;
    SceneSteps& steps = Steps();
    steps.enableInput();
    steps.clearSpawnedObjects();
    steps.unload(scenes::kGame);
    if (!back.empty()) steps.load(back);
    else if (auto* home = MainController::Instance()) home->StartEnumerator();
    else NoHomeScreen();
}

}  // namespace

std::string GameController::CurrentLevelID() const {
    auto* level = LevelController::Instance();
    auto* flow = level ? level->Flow() : nullptr;
    return flows::FormatLevelID(flow ? flow->GetLevelIDPrefix() : "", currentLevel);
}

float GameController::TimeRemaining() const {
    auto* level = LevelController::Instance();
    // Without a level the full duration remains.
    return simulationMaxDuration - (level ? level->SimulationTime() : 0.0f);
}

void GameController::TryToResetSimulationTimer() {
    // With a limit of 10 and a minimum of 3, a reset 6 seconds in restarts the timer, while one at
    // 8 seconds, with only 2 left, is ignored.
    if (TimeRemaining() > simulationMinResetDuration)
        if (auto* level = LevelController::Instance()) level->ResetSimulationTimer();
}

void GameController::Awake() {
    SceneSingleton::Awake();
    // These handlers capture nothing and find the controller when called, so they do nothing while
    // there is none.
    flows::BaseFlowView::gameHome = [] {
        if (auto* gc = Instance()) gc->Home();
    };
    flows::BaseFlowView::gameRetry = [] {
        if (auto* gc = Instance()) gc->Retry();
    };
}

void GameController::OnEnable() {
    // Being switched off and on again must not set the level up twice, which would also hook the
    // level's events a second time.
    if (setUp_) return;
    setUp_ = true;
    SetUp();
}

void GameController::SetUp() {
    PanelFade::Hide(nullptr);
    simulationMaxDuration = RemoteFloat("sim_max_duration", kDefaultSimulationMaxDuration);
    simulationMinResetDuration =
        RemoteFloat("sim_min_reset_duration", kDefaultSimulationMinResetDuration);
    AppController::ApplyVevedColor();
    currentLevel = selectedLevel;

    auto* level = LevelController::Instance();
    if (!level) {
        engine::Log::Error("The level scene has no level container.");
        return;
    }
    // The flow goes in first: CurrentLevelID takes its prefix from it, and without a flow the
    // prefix is empty.
    level->Initialize(AppController::LoadFlow(selectedGameClass));

    if (auto path = AppController::LoadView(selectedGameClass)) {
        viewObject_ = engine::Templates::Instantiate(*path, nullptr, gameObject()->scene());
        if (auto* go = viewObject_.Get())
            view = go->GetComponentInChildren<flows::BaseFlowView>(true);
    }
    if (auto* v = view.Get()) v->Initialize();
    else engine::Log::Error("No level screen for the level class \"" + selectedGameClass + "\".");

    // A handle instead of this: if an event comes after the controller is gone, Get gives null and
    // the handler does nothing.
    engine::Ref<GameController> self(this);
    // Both handlers are hooked before Deserialize and Ready, so an event raised during either call
    // is not missed.
    level->onCompleted.Add([self] {
        if (auto* gc = self.Get()) gc->OnLevelCompleted();
    });
    level->onFailed.Add([self] {
        if (auto* gc = self.Get()) gc->OnLevelFailed();
    });

    std::optional<std::string> text;
    if (auto* app = AppController::Instance())
        text = app->LoadLevel(selectedGameClass, currentLevel);
    // A missing text is logged, and Ready still runs on the level.
    if (text) level->Deserialize(*text, selectedGameClass + " " + std::to_string(currentLevel));
    else
        engine::Log::Error("No level text for " + selectedGameClass + " " +
                           std::to_string(currentLevel) + ".");
    level->Ready();

    auto* dc = DrawController::Instance();
    if (dc && !dc->IsTutorial() && showHintOnRetry) dc->Hint();
    // Used once, so a hint carried over from a retry does not reappear in a level opened later.
    showHintOnRetry = false;
    moxo::AdvertFacade::RefreshAllAds();
}

void GameController::OnLevelCompleted() {
    if (isRetrying) return;
    if (auto* dc = DrawController::Instance()) {
        dc->UpdateDrawings(true);
        dc->SetDrawMode(DrawController::DrawMode::Disabled);
    }
    isCompleted = true;
    if (auto* v = view.Get()) v->OnCompleted();
}

void GameController::OnLevelFailed() {
    if (isRetrying) return;
    if (customFailedRetry) {
        // Set before the call, so that events raised by the custom retry are ignored and the timer
        // cannot fail the level again.
        isRetrying = true;
        customFailedRetry();
        return;
    }
    Retry();
}

// Running out of time takes the same way out as OnLevelFailed, but for the "main" class it first
// logs a failure with the flow and raises the retry count, which Home resets.
void GameController::FailOnTimer() {
    if (selectedGameClass == "main") {
        auto* level = LevelController::Instance();
        if (auto* flow = dynamic_cast<flows::MainFlow*>(level ? level->Flow() : nullptr))
            flow->LogFailureEvent();
        flows::MainFlowView::retryCount += 1;
    }
    if (customFailedRetry) {
        isRetrying = true;
        customFailedRetry();
        return;
    }
    Retry();
}

void GameController::Update() {
    // Takes up a retry that was asked for during a fade. The flag is cleared first so that it
    // starts only once.
    if (retryHalted && !PanelFade::IsFading() && engine::SceneManager::loadedCount() == 2) {
        retryHalted = false;
        Retry();
    }
    auto* level = LevelController::Instance();
    // Both ways through FailOnTimer set isRetrying, which keeps it from running again on each
    // frame after the time is up.
    if (level && level->IsSimulated() && !isRetrying && !isCompleted && !isTimerDisabled &&
        TimeRemaining() <= 0)
        FailOnTimer();
    if (moxo::MoxoController::IsInputEnabled() && engine::Input::GetBackUp() &&
        engine::SceneManager::loadedCount() <= 2 && !PanelFade::IsFading())
        if (auto* v = view.Get()) v->Home();
}

void GameController::Retry() {
    // If isRetrying is already set, by a custom retry or by a held retry now resumed from Update,
    // the fade check is skipped and the fade starts at once.
    if (!isRetrying) {
        isRetrying = true;
        if (PanelFade::IsFading()) {
            retryHalted = true;
            return;
        }
    }
    // Chooses the level in play, which SetUp copied from selectedLevel, for the reload.
    if (AppController::Instance()) AppController::ChooseLevel(selectedGameClass, currentLevel);
    Steps().disableInput();
    PanelFade::Show(ReloadLevel);
    // Replaying a completed level is not a failure. A held retry returned earlier, so it is
    // tracked once, when it resumes.
    if (!isCompleted) {
        const std::string id = CurrentLevelID();
        TelemetryExtension::TrackLevelFailed(id, id, selectedGameClass);
    }
}

void GameController::Home() {
    auto* level = LevelController::Instance();
    // Read once up front, so the flow's OnAbandoned and the telemetry below agree on whether the
    // level was abandoned.
    const bool finished = level && level->IsFinished();
    if (level && !finished && level->Flow()) level->Flow()->OnAbandoned();
    flows::MainFlowView::ResetRetryCounter();
    Steps().disableInput();
    PanelFade::Show(LeaveLevel);
    if (!finished) {
        const std::string id = CurrentLevelID();
        TelemetryExtension::TrackLevelAbandoned(id, id, selectedGameClass);
    }
}

void GameController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The view was created without a parent, so it does not go along with this object and is
    // destroyed here.
    if (auto* go = viewObject_.Get()) engine::GameObject::Destroy(go);
    previousScene.clear();
}

}  // namespace veved
