/*
 * Runs the screen of a score-chasing challenge whose attempts are reloads of level 1. Scores come
 * in through SetScore, which moves the labels and the best value together but stores nothing. A
 * run ends through SkipRevive or Home; both store the score with RecordScore and share the
 * leaving_ flag, so the first of them to run blocks the other. Revive instead carries the score
 * over the reload in a static of the flow. BuildFlipView makes the objects and fills the
 * references the methods use, and RegisterFlipView must run before the template or the flow can be
 * found.
 */
#include "modes/views/flip_flow_view.h"

#include <string>

#include "app/app_controller.h"
#include "engine/core/templates.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flow_table.h"
#include "modes/flows/flip_flow.h"
#include "modes/views/challenge_screen_layout.h"
#include "modes/views/leave_challenge_level.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

// The key for the stored stars, the reload and the flow's registration, so the three stay on the
// same class.
constexpr const char* kClass = FlipFlow::kLevelClass;

int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& t, int32_t value) {
    if (auto* text = t.Get()) text->text = std::to_string(value);
}

// Every reload of the mode starts level 1 over.
void ReloadRun() {
    if (auto* home = MainController::Instance()) home->ReloadGameScene(kClass, 1);
}

}  // namespace

void FlipFlowView::OnEnable() {
    // Read before SetScore runs: SetScore compares against bestScore, and a later read would
    // overwrite a best it had just raised.
    bestScore = AppController::GetLevelStars(kClass, 1);
    SetText(bestScoreText, bestScore);
    SetScore(currentScore.Value());
    Show(tutorial, true);
    Show(panelRevive, false);
}

// With a best of 12, a score of 13 rewrites both labels, while a score of 12 leaves the best
// alone.
void FlipFlowView::SetScore(int32_t score) {
    SetText(scoreText, score);
    if (bestScore < score) {
        bestScore = score;
        SetText(bestScoreText, bestScore);
    }
    currentScore.Set(score);
}

void FlipFlowView::HideTutorial() { Show(tutorial, false); }

void FlipFlowView::ShowRevive() { Show(panelRevive, true); }

// A null panel counts as hidden.
bool FlipFlowView::ReviveShown() const {
    auto* go = panelRevive.Get();
    return go && go->activeSelf();
}

void FlipFlowView::Revive() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<FlipFlowView> self(this);
    app->ShowRewardedAd("FlipFlowView.Revive",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            // Copied out of the view when the reward arrives, so the callback
                            // under the cover needs no view. It is 0 if the view has gone by then.
                            const int32_t carried = self ? self->currentScore.Value() : 0;
                            // Input stays off until the cover callback turns it on again, just
                            // before the reload.
                            moxo::MoxoController::DisableInput();
                            PanelFade::Show([carried] {
                                PanelFade::Hide();
                                moxo::MoxoController::EnableInput();
                                Steps().clearSpawnedObjects();
                                // Set before the reload because it is static; a new view's
                                // currentScore starts at 0 again.
                                FlipFlow::reviveScore = brisvel::SecureInt(carried);
                                ReloadRun();
                            });
                            return std::nullopt;
                        });
}

// OnEnable reads this value back through GetLevelStars, so class and level must match there.
// Without an app controller nothing is stored or saved.
void FlipFlowView::RecordScore() {
    auto* app = AppController::Instance();
    if (!app) return;
    app->CompleteLevel(kClass, 1, currentScore.Value(), 0);
    app->UpdateChallengeLevelStates();
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

void FlipFlowView::SkipRevive() {
    if (leaving_) return;
    // Set before anything else, so a second tap during the fade neither records the score nor
    // starts a second cover.
    leaving_ = true;
    RecordScore();
    Steps().disableInput();
    engine::Ref<FlipFlowView> self(this);
    PanelFade::Show([self] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        // Runs under the cover but ahead of the reload, while the view can still be reached; the
        // handle turns null if it went earlier.
        if (auto* v = self.Get()) v->TrackComplete();
        ReloadRun();
    });
}

void FlipFlowView::Home() {
    if (leaving_) return;
    leaving_ = true;
    RecordScore();
    auto* level = LevelController::Instance();
    // A level that has already finished is not reported as abandoned.
    if (level && !level->IsFinished() && level->Flow()) level->Flow()->OnAbandoned();
    LeaveChallengeLevel(ChallengesController::TabFlippy);
}

void FlipFlowView::TrackComplete() {
    if (auto* app = AppController::Instance()) {
        app->UpdateOAPlayerData();
        platform::sdk::MissionReport report;
        report.level = Level();
        report.attempt = 1;
        report.score = 0;
        report.missionType = "Challenge";
        report.missionName = "Rezudi Riruv";
        report.missionId = std::to_string(Level());
        report.isTutorial = false;
        report.additionalData = AppController::LoadoutPayload();
        report.reward = platform::sdk::RewardRecord{
            "level_complete", {{"coin", "coin", int32_t(FlipFlow::CoinGained)}}};
        platform::sdk::Publisher().Mission(platform::sdk::MissionStep::Completed, report);
    }
    // Cleared once the report holds the amount, so coins are not reported twice: 7 gained go out
    // as 7 and the next count starts from 0.
    FlipFlow::CoinGained = 0;
}

namespace {

void BuildFlipView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    // Added ahead of the widgets, because the buttons bind its methods and the labels are stored
    // in its references as they are made.
    auto* view = root.AddComponent<FlipFlowView>();
    using V = FlipFlowView;
    auto* game = kit::Fill("PanelGame", root);
    layout::HomeButton(game, view, &V::Home);
    kit::Label(kit::Place("BestLabel", game, kit::anchor::kTopRight, {-110, -40}, {200, 40}),
               style::kBody, Localization::GetText("flip_best"));
    view->bestScoreText =
        kit::Label(kit::Place("BestScore", game, kit::anchor::kTopRight, {-110, -85}, {200, 55}),
                   style::kHeadline);
    view->scoreText = kit::Label(
        kit::Place("Score", game, kit::anchor::kTop, {0, -160}, {300, 120}), style::kTitle);

    auto* tutorial = kit::Place("Tutorial", game, kit::anchor::kBottom, {0, 170}, {440, 150});
    kit::Picture(kit::Place("Arrow", tutorial, kit::anchor::kTop, {0, -35}, {70, 70}),
                 "Art/UI/Challenge_flip.svg");
    kit::Label(kit::Place("Text", tutorial, kit::anchor::kBottom, {0, 30}, {440, 60}), style::kBody,
               Localization::GetText("flip_swipe"));
    view->tutorial = tutorial->gameObject();

    auto* cover = kit::Fill("PanelRevive", root);
    kit::Panel(cover, "", style::palette::kDim);
    view->panelRevive = cover->gameObject();
    auto* w = kit::Place("Window", cover, {430, 340});
    kit::Panel(w, style::art::kPanel);
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {380, 50}), style::kPopupTitle,
               Localization::GetText("flip_revive"));
    kit::Button("ButtonWatch", w, kit::anchor::kBottom, {0, 115}, style::kConfirmButton,
                Localization::GetText("watch_ad"), view, &V::Revive);
    kit::Button("ButtonSkip", w, kit::anchor::kBottom, {0, 45}, style::kCancelButton,
                Localization::GetText("no_thanks"), view, &V::SkipRevive);
    // Starts hidden; ShowRevive brings it up.
    cover->gameObject()->SetActive(false);
}

}  // namespace

void RegisterFlipView() {
    engine::Templates::Register(FlipFlowView::kTemplate, BuildFlipView);
    // Each call of the factory makes a new FlipFlow, so runs do not share the members of one flow
    // object.
    FlowTable::RegisterFlow(FlipFlow::kLevelClass, [] { return std::make_unique<FlipFlow>(); });
}

}  // namespace veved::flows
