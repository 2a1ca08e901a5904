#include "modes/views/main_flow_view.h"

#include <fmt/format.h>
#include <cmath>

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "simulation/thumbnail_capturer.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

namespace {

int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

}  // namespace

std::string MainFlowView::InkPercent(float budget, float used) {
    if (!(budget > 0)) return "0%";
    const float left = std::max(budget - used, 0.0f);
    return fmt::format("{}%", int(std::nearbyint(left / budget * 100)));
}

void MainFlowView::Initialize() {
    if (auto* p = panelGame.Get()) p->SetActive(true);
    if (auto* p = panelResult.Get()) p->SetActive(false);
    if (auto* t = levelText.Get()) t->text = std::to_string(Level());
    if (auto* t = resultLevelText.Get())
        t->text = brisvel::Localization::GetText("level_title", {{"0", std::to_string(Level())}});
}

void MainFlowView::Update() {
    auto* gc = GameController::Instance();
    if (gc && gc->IsCompleted()) return;
    playSeconds_ += engine::Time::deltaTime();
    auto* level = LevelController::Instance();
    auto* meta = level ? level->Metadata() : nullptr;
    auto* dc = DrawController::Instance();
    if (meta) {
        const float budget = meta->data.ink;
        const float used = dc ? dc->InkUsed() : 0.0f;
        if (auto* i = ink.Get())
            i->fillAmount = budget > 0 ? std::max(budget - used, 0.0f) / budget : 0;
        if (auto* t = inkText.Get()) t->text = InkPercent(budget, used);
    }
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    for (size_t i = 0; i < inkStars.size(); ++i)
        if (auto* s = inkStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);
}

void MainFlowView::Retry() {
    retryCount += 1;
    BaseFlowView::Retry();
}

void MainFlowView::OnCompleted() { StartRoutine(NextLevel()); }

engine::Routine MainFlowView::NextLevel() {
    auto* level = LevelController::Instance();
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    if (auto* p = panelGame.Get()) p->SetActive(false);
    if (auto* p = panelResult.Get()) p->SetActive(true);
    for (size_t i = 0; i < resultStars.size(); ++i)
        if (auto* s = resultStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);
    ResetRetryCounter();

    const int64_t done = Level();
    auto* app = AppController::Instance();
    if (app) {
        // The result is recorded before the next level is chosen; a replay never lowers it.
        const float playtime = AppController::IncrementLevelPlaytime("main", done, playSeconds_);
        app->CompleteLevel(done, std::max(stars, AppController::GetLevelStars(done)), playtime);
    }
    const int64_t count = app ? app->LevelCount() : 0;
    // After the last level the game stays on it.
    const int64_t next = count > 0 ? std::min(done + 1, count) : done + 1;
    AppController::ChooseLevel(next);
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();

    co_await engine::Wait::For(kResultDelay);
    Steps().disableInput();
    const std::string prefix = level ? level->ThumbnailPrefix() : std::string();
    PanelFade::Show([next, done, prefix] {
        auto goOn = [next] {
            Steps().enableInput();
            Steps().clearSpawnedObjects();
            GameController::showHintOnRetry = false;
            if (auto* home = MainController::Instance()) home->ReloadGameScene("main", next);
        };
        // The solved level's picture, taken behind the cover for the level select, before the
        // level goes.
        auto* capturer = ThumbnailCapturer::Instance();
        if (!capturer || prefix.empty()) return goOn();
        capturer->Capture([done, prefix, goOn](engine::Picture picture) {
            AppController::SaveLevelPreview(done, picture, prefix);
            goOn();
        });
    });
}

namespace {

constexpr float kInkBarWidth = 280;

void BuildMainView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<MainFlowView>();

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    view->buttonHome = kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                                   style::Icon("Art/UI/Button_home.svg"), view, &MainFlowView::Home)
                           ->gameObject();
    view->buttonRetry =
        kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                    style::Icon("Art/UI/Button_retry.svg"), view, &MainFlowView::Retry)
            ->gameObject();
    view->levelText = kit::Label(
        kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {200, 65}), style::kHeadline);

    // The ink gauge: a frame, its fill, the percentage and a star mark over each third.
    auto* panelInk =
        kit::Place("PanelInk", game, kit::anchor::kTop, {-20, -117.5f}, {kInkBarWidth, 34});
    kit::Picture(panelInk, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
    view->ink = kit::Gauge(kit::Fill("Fill", panelInk, 7.5f), "Art/UI/InkBar_fill.svg");
    view->inkText = kit::Label(
        kit::Place("InkText", panelInk, kit::anchor::kRight, {45, 0}, {80, 35}), style::kReading);
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{kInkBarWidth * (0.33f + 0.335f * float(i)), 24};
        auto* star = kit::Place("InkStar", panelInk, kit::anchor::kLeft, at, {28, 28});
        view->inkStars.emplace_back(kit::Picture(star, "Art/UI/Star_filled.svg"));
    }

    // The coin counter under the home button, kept through the result so paid coins fly to it.
    counters::BuildCoinCounter(&root, kit::anchor::kTopLeft, {66, -158});

    // Shown when the level is won, before the next one.
    auto* result = kit::Place("PanelResult", root, kit::anchor::kCenter, {0, 60}, {410, 240});
    kit::Panel(result, style::art::kPanel);
    view->panelResult = result->gameObject();
    auto* title = kit::Place("ResultTitle", result, kit::anchor::kTop, {0, -47.5f}, {350, 60});
    view->resultLevelText = kit::Label(title, style::kTitle);
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{-110 + 110 * float(i), -20 + (i == 1 ? 15.f : 0.f)};
        auto* slot = kit::Place("Star", result, kit::anchor::kCenter, at, {85, 85});
        kit::Picture(slot, "Art/UI/Star_empty.svg");
        auto* filled = kit::Picture(kit::Fill("Filled", slot), "Art/UI/Star_filled.svg");
        view->resultStars.emplace_back(filled);
    }
    result->gameObject()->SetActive(false);
}

}  // namespace

void RegisterMainViewTemplate() {
    counters::RegisterTemplates();  // the effect that pays into the counter
    engine::Templates::Register(MainFlowView::kTemplate, BuildMainView);
}

}  // namespace veved::flows
