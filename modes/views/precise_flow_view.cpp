/*
 * Runs the stage screen of a challenge made of several stages that share one set of lives. Stage
 * and lives are kept in PreciseFlow's statics, and Initialize copies them to the screen. A win
 * goes through OnCompleted to StageResult, which pays, reports and either moves to the next stage
 * or returns to the challenges menu. After a lost run ShowRevive offers an advert or a fresh
 * start, and both end in Retry. That makes the order important: whoever calls Retry changes
 * PreciseFlow's state first.
 */
#include "modes/views/precise_flow_view.h"

#include <cmath>
#include <string>

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/ui/layout_group.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/screen_kit.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flow_table.h"
#include "modes/flows/boss_flow.h"
#include "modes/flows/precise_flow.h"
#include "modes/flows/precise_glass.h"
#include "modes/views/leave_challenge_level.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

// Without an app controller the count is 0.
int64_t LevelCount() {
    auto* app = AppController::Instance();
    return app ? app->GetLevelCount(PreciseFlow::kLevelClass) : 0;
}

void SaveProgress() {
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

}  // namespace

void PreciseFlowView::Initialize() {
    if (auto* t = levelText.Get())
        t->text = std::to_string(PreciseFlow::currentLevel) + "/" + std::to_string(LevelCount());
    // The shared lives state is filled from PreciseFlow before DrawHearts is called, so the hearts
    // match the run and not the previous screen.
    lives.maxLives = PreciseFlow::kLives;
    lives.life = PreciseFlow::currentLives;
    DrawHearts();
    // Collected after DrawHearts, from the hearts then in the row, and cleared first so that a
    // second Initialize does not pile up old ones. Hearts without a "Filled" child are left out.
    activeLives.clear();
    if (auto* row = panelLives.Get())
        for (engine::GameObject* heart : row->children())
            if (engine::GameObject* filled = heart->Find("Filled"))
                activeLives.emplace_back(filled);
    SetShown(tutorial, PreciseFlow::currentLevel == 1);
    SetShown(panelRetryRV, false);
    SetShown(panelTimer, false);
}

// Rounds up, so 2.1 seconds reads 3 and 0.2 still reads 1; 0 appears only when no time is left.
void PreciseFlowView::UpdateTimer(float time) {
    SetShown(panelTimer, true);
    if (auto* t = panelTimerText.Get()) t->text = std::to_string(int(std::ceil(time)));
}

void PreciseFlowView::HideTimer() { SetShown(panelTimer, false); }

void PreciseFlowView::HideTutorial() { SetShown(tutorial, false); }

// Turns off the filling of every collected heart, whatever the count was, before the offer
// appears.
void PreciseFlowView::ShowRevive() {
    for (const auto& icon : activeLives) SetShown(icon, false);
    SetShown(panelRetryRV, true);
    PunchWindow(panelRetryRVWindow);
}

// Serves the plain replay, the revive and the step to the next stage alike. The stage is asked for
// only now, so it follows whatever the caller has just changed.
void PreciseFlowView::Retry() {
    retryCount() += 1;
    // Every stage is a level of its own: the replay loads the stage being played.
    GameController::selectedLevel = PreciseFlow::Stage();
    BaseFlowView::Retry();
}

void PreciseFlowView::Revive() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<PreciseFlowView> self(this);
    app->ShowRewardedAd("PreciseFlowView.Revive",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            // Lives are refilled before Retry so that the reloaded stage starts
                            // with them. It also happens when the view has gone during the advert,
                            // so the reward is not lost with the screen.
                            PreciseFlow::ResetLives();
                            if (auto* v = self.Get()) v->Retry();
                            return std::nullopt;
                        });
}

// Gives up the run: progress is reset first, so that Retry loads the stage a new run begins with.
// The counter is reset last because Retry has just added one to it.
void PreciseFlowView::SkipRevive() {
    PreciseFlow::ResetProgress();
    Retry();
    ResetRetryCounter();
}

void PreciseFlowView::OnCompleted() { StartRoutine(StageResult()); }

engine::Routine PreciseFlowView::StageResult() {
    // The coins are paid at once, before the delay. The flying coins are only a show and are left
    // out when the effect controller or the coin panel is absent.
    if (auto* app = AppController::Instance()) app->AddCoins(kStageCoins, "challenge_precise");
    if (auto* fx = CurrencyEffectController::Instance(); fx && PanelCoins::Instance())
        fx->SpawnCoins(kStageCoins, glassPosition, PanelCoins::Instance());
    co_await engine::Wait::For(kNextStageDelay);
    ReportPreciseMission(platform::sdk::MissionStep::Completed, 1,
                         LevelCompleteReward(kStageCoins));
    // With 10 stages, winning stage 3 sets 4 and loads it, while winning stage 10 takes the other
    // branch and marks the challenge completed.
    if (PreciseFlow::currentLevel < LevelCount()) {
        PreciseFlow::currentLevel += 1;
        Retry();  // the lives stay as they are
    } else {
        AppController::SetChallengeCompleted(PreciseFlow::kLevelClass, true);
        // The next run starts from the beginning again, while the completed mark set above
        // remains.
        PreciseFlow::ResetProgress();
        moxo::MoxoController::DisableInput();
        // Input stays off until this callback turns it on again. The callback captures nothing, so
        // it does not depend on this view, whose game scene it unloads before loading the
        // challenges menu.
        PanelFade::Show([] {
            SceneSteps& steps = Steps();
            moxo::MoxoController::EnableInput();
            steps.clearSpawnedObjects();
            if (steps.isLoaded(scenes::kGame)) steps.unload(scenes::kGame);
            steps.load(scenes::kChallenges);
        });
    }
    // Comes after both branches: Retry has added one for what is really a new stage, and that must
    // not count as a repeated attempt. Saving last takes in the coins and the new progress.
    ResetRetryCounter();
    SaveProgress();
}

void PreciseFlowView::Home() {
    auto* alert = PopupAlert::Create(Localization::GetText("quit"),
                                     Localization::GetText("precise_quit_confirm"));
    if (!alert) return;
    alert->AddAction(Localization::ToUpper(Localization::GetText("no")), nullptr);
    // The alert can outlast the view, so the answer goes through a Ref and does nothing if the
    // view has gone.
    engine::Ref<PreciseFlowView> self(this);
    alert->AddAction(Localization::ToUpper(Localization::GetText("yes")), [self] {
        if (auto* v = self.Get()) v->Leave();
    });
    alert->Show();
}

// Quitting keeps the stage and the lives; the menus reset them when a new run starts.
void PreciseFlowView::Leave() {
    // Keeps a second call from reporting the level as abandoned twice.
    if (leaving_) return;
    leaving_ = true;
    auto* level = LevelController::Instance();
    // Only an unfinished level counts as abandoned; leaving after the result does not tell the
    // flow.
    if (level && !level->IsFinished() && level->Flow()) level->Flow()->OnAbandoned();
    ResetRetryCounter();
    LeaveChallengeLevel(ChallengesController::TabPrecise);
}

// ---- the template ----

namespace {

// Builds the screen and fills in the view's fields, which Initialize and the timer methods then
// use. The heart row is only laid out here, with no hearts in it yet.
void BuildPreciseView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<PreciseFlowView>();
    auto* game = kit::Fill("PanelGame", root);
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, &PreciseFlowView::Home);
    kit::Label(kit::Place("Title", game, kit::anchor::kTop, {0, -24}, {300, 34}), style::kCaption,
               Localization::GetText("precise_title"));
    view->levelText = kit::Label(
        kit::Place("LevelText", game, kit::anchor::kTop, {0, -68}, {200, 60}), style::kHeadline);
    auto* hearts = kit::Place("PanelLives", game, kit::anchor::kTop, {0, -128}, {300, 56});
    auto* row = hearts->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    view->panelLives = hearts->gameObject();
    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -215}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);
    counters::BuildCoinCounter(&root, kit::anchor::kTopRight, {-110, -55});

    auto* tutorial = kit::Place("Tutorial", game, kit::anchor::kBottom, {0, 170}, {440, 150});
    kit::Picture(kit::Place("Hand", tutorial, kit::anchor::kTop, {0, -35}, {80, 80}),
                 "Art/UI/Precise_hold.svg");
    kit::Label(kit::Place("Text", tutorial, kit::anchor::kBottom, {0, 30}, {440, 60}), style::kBody,
               Localization::GetText("precise_hold"));
    view->tutorial = tutorial->gameObject();

    // The offer's builder knows only the base type; the cast holds because the view passed in is a
    // PreciseFlowView.
    BuildReviveOffer(root, view,
                     [](LivesFlowView& v) { static_cast<PreciseFlowView&>(v).Revive(); });
    if (auto* t = view->panelRetryRVText.Get()) t->text = Localization::GetText("precise_revive");
}

}  // namespace

void RegisterPreciseView() {
    precise_glass::RegisterTemplates();
    engine::Templates::Register(PreciseFlowView::kTemplate, BuildPreciseView);
    // The factory makes a new PreciseFlow on each call, so whatever must last from stage to stage
    // has to live in its statics.
    FlowTable::RegisterFlow(PreciseFlow::kLevelClass,
                            [] { return std::make_unique<PreciseFlow>(); });
}

}  // namespace veved::flows
