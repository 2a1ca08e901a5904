// The Precise challenge: the press that opens the pipe (never from a button), the judge 4 s after
// the glass last changed (full wins, less costs a life, any change starts the 4 s again, a pour
// that missed the glass is judged too), the hot items, the stage's own glass, 5 coins a stage,
// the revive, the quit alert and the last stage back to the challenges menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/popup_alert.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flows/precise_flow.h"
#include "modes/flows/precise_glass.h"
#include "modes/views/precise_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using veved::AppController;
using veved::flows::PreciseFlow;
using veved::flows::PreciseFlowView;

// Runs real stages but fixes by hand what the glass reads, so that the judge's 4 s can be checked
// to within a few frames. A typical attempt starts a stage, presses and releases once, sets the
// volume and steps frames up to the verdict. The stage and the lives are static in the flow and
// carry the run across reloads. The flow, the view and the glass are replaced by each replay and
// have to be fetched again.
class PreciseTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static bool Until(const std::function<bool()>& pred, int frames = 600) {
        for (int f = 0; f < frames; ++f) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    static PreciseFlow* Flow() {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<PreciseFlow*>(level->Flow()) : nullptr;
    }
    static PreciseFlowView* View() {
        auto* gc = Game();
        return gc ? dynamic_cast<PreciseFlowView*>(gc->View()) : nullptr;
    }
    static bool Ready() { return Flow() && View() && !veved::PanelFade::IsFading(); }
    // A run at this stage with these lives.
    static void Start(int32_t stage, int32_t lives = 3) {
        // Both values outlive a reload, so they are set for every run and before the level is
        // built from them.
        PreciseFlow::currentLevel = stage;
        PreciseFlow::currentLives = lives;
        ASSERT_TRUE(harness::StartGame("precise", stage));
        ASSERT_TRUE(Until(Ready));
    }
    // Waits for the replay a loss or a won stage loads.
    static void Replayed(const engine::Ref<PreciseFlowView>& old) {
        // The caller takes the reference before the replay begins. Without the wait for it to go
        // null, Ready could answer for the attempt that is ending.
        ASSERT_TRUE(Until([&] { return !old.Get() && Ready(); }));
    }
    static engine::Vec2 Middle() { return engine::Camera::main()->WorldToScreenPoint({0, 0}); }
    static void PressAndRelease() {
        engine::Input::InjectPointerDown(Middle());
        Frames(2);
        engine::Input::InjectPointerUp(Middle());
        Frames(1);
    }
    // The glass stops sensing and reads `wet` of its circles as wet from now on.
    static void HoldVolume(int wet) {
        veved::items::Glass* g = Flow()->glass.Get();
        // Sensing is switched off first, or the glass could write over the readings set below.
        // Only wet circles are entered and the rest are left out. Sensors() as the argument makes
        // a full glass, one less makes it just short of full, and a larger number stops at the
        // last circle.
        g->SetEnabled(false);
        g->statusDict.clear();
        for (int i = 0; i < wet && i < int(g->triggers.size()); ++i)
            g->statusDict[g->triggers[size_t(i)].Get()] = true;
    }
    static int Sensors() { return int(Flow()->glass->triggers.size()); }
    static bool TimerShown() { return PreciseFlowView::IsShown(View()->panelTimer); }
    static std::string TimerText() { return View()->panelTimerText->text; }
    static int HeartsShown() {
        int n = 0;
        for (const auto& h : View()->activeLives) n += PreciseFlowView::IsShown(h);
        return n;
    }
};

TEST_F(PreciseTest, OnlyAPressOffTheButtonsOpensThePipe) {
    Start(1);
    PreciseFlow* flow = Flow();
    ASSERT_TRUE(flow->pipe.Get());
    EXPECT_EQ(View()->levelText->text, "1/10");
    EXPECT_EQ(HeartsShown(), 3);
    EXPECT_TRUE(PreciseFlowView::IsShown(View()->tutorial));
    // Longer than the judge's 4 s, so a judge that ran without a press would have ended the
    // attempt by now.
    Frames(5 * 60);
    EXPECT_FALSE(flow->pipe->IsOpened()) << "no press, no water";
    EXPECT_FALSE(TimerShown());
    EXPECT_FALSE(Game()->IsRetrying() || Game()->IsCompleted()) << "and no end";

    engine::GameObject* home = harness::FindPath("PanelGame/ButtonHome");
    ASSERT_TRUE(home);
    const engine::Vec2 onHome = harness::ScreenCentre(home);
    engine::Input::InjectPointerDown(onHome);
    Frames(2);
    EXPECT_FALSE(flow->isOpened) << "a press on the home button";
    engine::Input::InjectPointerUp(onHome);
    Frames(2);
    // The tap on home can bring up the quit alert, which would cover the level and take the next
    // press.
    if (auto* alert = engine::FindFirst<PopupAlert>()) alert->Close();
    Frames(2);

    engine::Input::InjectPointerDown(Middle());
    Frames(2);
    EXPECT_TRUE(flow->pipe->IsOpened());
    EXPECT_FALSE(PreciseFlowView::IsShown(View()->tutorial));
    engine::Input::InjectPointerUp(Middle());
    Frames(2);
    EXPECT_FALSE(flow->pipe->IsOpened());
    engine::Input::InjectPointerDown(Middle());
    Frames(2);
    EXPECT_FALSE(flow->pipe->IsOpened()) << "one press an attempt";
    engine::Input::InjectPointerUp(Middle());
}

TEST_F(PreciseTest, EachStageStandsItsOwnGlassWhereTheLevelsGlassStood) {
    // Each stage's stand top, from its level text.
    const std::pair<int, float> stands[] = {{1, -3.0f}, {4, -2.0f}, {7, -3.0f}};
    for (auto [stage, floor] : stands) {
        Start(stage);
        veved::items::Glass* g = Flow()->glass.Get();
        ASSERT_TRUE(g) << stage;
        auto* sprite = g->gameObject()->GetComponent<engine::SpriteRenderer>();
        // The slash after the number keeps stage 1 from matching the name of stage 10.
        EXPECT_NE(sprite->sprite.find("PreciseGlass" + std::to_string(stage) + "/"),
                  std::string::npos)
            << stage;
        const auto& shape = veved::flows::precise_glass::ShapeOf(stage);
        // The art's canvas is the glass plus its outline's margin: the foot is placed from it.
        EXPECT_NEAR(sprite->drawnSize().y, shape.height + 0.12f, 0.011f) << stage;
        EXPECT_NEAR(sprite->drawnSize().x, shape.top + 0.12f, 0.011f) << stage;
        // The position is the glass's centre, so the foot lies half a height below it. The height
        // is that of the shape, without the margin of the art.
        EXPECT_NEAR(g->gameObject()->position().y - shape.height / 2, floor, 0.03f)
            << "its foot on the stand: " << stage;
        EXPECT_TRUE(g->data.manualSmile && g->data.disableTheme) << stage;
        EXPECT_EQ(engine::FindAll<veved::items::Glass>().size(), 1u) << "the level's glass is gone";
        // Each stage starts from a reset engine and a fresh run, so the count of one glass above
        // cannot include a glass from the stage before.
        engine::Engine::Reset();
        harness::FreshRun();
    }
}

TEST_F(PreciseTest, AFullGlassHeldFourSecondsWinsAndEveryChangeStartsThemAgain) {
    Start(2);
    auto* app = AppController::Instance();
    const int64_t coins = app->Coins();
    PressAndRelease();
    HoldVolume(Sensors());
    Frames(61);
    EXPECT_FALSE(TimerShown()) << "more than 3 s to go";
    // About 1.5 s of the 4 have passed by now, so 2.5 s remain and the label rounds up to 3. The
    // later checks come 60 frames apart and so read one less each time.
    Frames(30);
    ASSERT_TRUE(TimerShown());
    EXPECT_EQ(TimerText(), "3");
    Frames(60);
    EXPECT_EQ(TimerText(), "2");
    Frames(60);
    EXPECT_EQ(TimerText(), "1");
    // Water settling: the volume moves and the judge waits 4 s from here.
    HoldVolume(Sensors() - 1);
    Frames(2);
    EXPECT_FALSE(TimerShown());
    // Filling up again is a change too, so the time starts from here. The 230 frames stop at about
    // 3.8 s, just short of the verdict, and the 20 allowed after them go past it.
    HoldVolume(Sensors());
    Frames(3 * 60 + 50);
    EXPECT_FALSE(Game()->IsCompleted());
    ASSERT_TRUE(Until([] { return Game()->IsCompleted(); }, 20));
    EXPECT_TRUE(Flow()->glass->IsSmiling());
    EXPECT_FALSE(TimerShown());
    // The whole challenge is stored under level 1, with the number of the stage won as its stars.
    EXPECT_EQ(AppController::GetLevelStars("precise", 1), 2) << "the stage is kept as the stars";
    EXPECT_EQ(app->Coins() - coins, PreciseFlowView::kStageCoins);
    EXPECT_EQ(PreciseFlow::currentLevel, 2) << "the coins fly first";

    engine::Ref<PreciseFlowView> old = View();
    Replayed(old);
    EXPECT_EQ(PreciseFlow::currentLevel, 3);
    EXPECT_EQ(Game()->CurrentLevel(), 3) << "the next stage's level";
    EXPECT_EQ(View()->levelText->text, "3/10");
    EXPECT_EQ(HeartsShown(), 3);
    EXPECT_FALSE(PreciseFlowView::IsShown(View()->tutorial)) << "the hint is the first stage's";
    EXPECT_EQ(PreciseFlowView::retryCount(), 0);
    // The reload that moves the run on must not pay the stage a second time.
    EXPECT_EQ(app->Coins() - coins, PreciseFlowView::kStageCoins);
}

TEST_F(PreciseTest, LessThanFullAPourThatMissedAndTheHeatEachCostALife) {
    Start(3);
    PressAndRelease();
    HoldVolume(Sensors() - 1);
    engine::Ref<PreciseFlowView> old = View();
    // 240 frames make the 4 s, and the 5 more leave room for the frame in which the change is
    // noticed.
    Frames(4 * 60 + 5);
    EXPECT_TRUE(Game()->IsRetrying());
    EXPECT_FALSE(Game()->IsCompleted());
    EXPECT_EQ(PreciseFlow::currentLives, 2);
    Replayed(old);
    EXPECT_EQ(PreciseFlow::currentLevel, 3) << "the same stage again";
    EXPECT_EQ(HeartsShown(), 2);
    EXPECT_EQ(PreciseFlowView::retryCount(), 1);

    // Released with the glass still dry (the water missed it): judged as well, not left
    // waiting for ever.
    PressAndRelease();
    HoldVolume(0);
    // The first loss replaced the view, so the reference is taken again for the second one.
    old = View();
    Frames(4 * 60 + 5);
    EXPECT_EQ(PreciseFlow::currentLives, 1);
    Replayed(old);

    // A drop on a hot item, even while the glass is full: a life at once, and only one.
    PressAndRelease();
    HoldVolume(Sensors());
    engine::GameObject* drop = engine::GameObject::Create("drop");
    // The contact is reported by hand with an object tagged as a drop, so the test does not depend
    // on where the water falls.
    drop->tag = "Drop";
    Flow()->HotItem_onContact(drop);
    // The second contact falls in the same attempt. Lives must go from 1 to 0 and no lower.
    Flow()->HotItem_onContact(drop);
    EXPECT_EQ(PreciseFlow::currentLives, 0);
    EXPECT_TRUE(Flow()->isLosing);
    engine::GameObject::Destroy(drop);
    ASSERT_TRUE(Until([] { return View()->ReviveShown(); }));
    // Runs past the 4 s that the full glass would have needed to win.
    Frames(6 * 60);
    EXPECT_FALSE(Game()->IsCompleted()) << "the judge of a lost attempt wins nothing";
    EXPECT_EQ(HeartsShown(), 0) << "every heart hidden under the revive offer";
    EXPECT_FALSE(veved::LevelController::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(Game()->IsRetrying());

    // Skipping starts the run over.
    old = View();
    // Skipping gives up the run: stage 1, three lives and no retries counted.
    View()->SkipRevive();
    Replayed(old);
    EXPECT_EQ(PreciseFlow::currentLevel, 1);
    EXPECT_EQ(PreciseFlow::currentLives, 3);
    EXPECT_EQ(HeartsShown(), 3);
    EXPECT_EQ(PreciseFlowView::retryCount(), 0);
    EXPECT_TRUE(PreciseFlowView::IsShown(View()->tutorial));
}

TEST_F(PreciseTest, TheReviveReplaysTheStageWithEveryLife) {
    // With a single life the first loss leads straight to the revive offer instead of a replay.
    Start(4, 1);
    PressAndRelease();
    HoldVolume(1);
    ASSERT_TRUE(Until([] { return View()->ReviveShown(); }, 6 * 60));
    // The advert has to be loaded before the watch button is tapped, and it arrives only while the
    // platform is pumped.
    ASSERT_TRUE(Until([] {
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }));
    engine::Ref<PreciseFlowView> old = View();
    ASSERT_TRUE(harness::TapPath("PanelRetryRV/Window/ButtonWatch"));
    Replayed(old);
    EXPECT_EQ(PreciseFlow::currentLevel, 4);
    EXPECT_EQ(PreciseFlow::currentLives, 3);
    EXPECT_EQ(HeartsShown(), 3);
    // The lives are filled up but the loss still counts as a retry, unlike a skipped offer, which
    // sets the count back to 0.
    EXPECT_EQ(PreciseFlowView::retryCount(), 1) << "the attempts go on counting";
}

TEST_F(PreciseTest, TheQuitAlertLeavesOnlyOnYesAndKeepsTheRun) {
    Start(5, 2);
    View()->Home();
    Frames(5);
    auto* alert = engine::FindFirst<PopupAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textTitle->text, "Quit");
    EXPECT_EQ(alert->buttonTexts[0]->text, "NO");
    EXPECT_EQ(alert->buttonTexts[1]->text, "YES");
    // Buttons are numbered from 1 in the path and from 0 in buttonTexts, so Button1 is NO and
    // Button2 is YES.
    ASSERT_TRUE(harness::TapPath("Window/Buttons/Button1"));
    Frames(30);
    EXPECT_TRUE(Flow()) << "no stays in the level";
    EXPECT_FALSE(PopupAlert::IsVisible());

    View()->Home();
    Frames(5);
    ASSERT_TRUE(harness::TapPath("Window/Buttons/Button2"));
    ASSERT_TRUE(Until([] { return !Flow() && !veved::PanelFade::IsFading(); }));
    // Leaving keeps the stage and the lives, so the run can go on later from stage 5 with 2 lives;
    // only the retry count is cleared.
    EXPECT_EQ(PreciseFlow::currentLevel, 5);
    EXPECT_EQ(PreciseFlow::currentLives, 2);
    EXPECT_EQ(PreciseFlowView::retryCount(), 0);
}

TEST_F(PreciseTest, TheLastStageWonGoesBackToTheChallengesMenu) {
    Start(10);
    PressAndRelease();
    HoldVolume(Sensors());
    ASSERT_TRUE(Until([] { return Game()->IsCompleted(); }, 5 * 60));
    // There is no stage 11 to load, so the session goes away and none takes its place.
    ASSERT_TRUE(Until([] { return !Game() && !veved::PanelFade::IsFading(); }, 5 * 60));
    Frames(5);
    EXPECT_TRUE(engine::SceneManager::IsLoaded(veved::scenes::kChallenges));
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kGame));
    EXPECT_TRUE(AppController::Instance()->IsChallengeCompleted("precise"));
    EXPECT_EQ(AppController::GetLevelStars("precise", 1), 10);
    // The run starts over at stage 1 with three lives, while the 10 stored above remains as the
    // challenge's result.
    EXPECT_EQ(PreciseFlow::currentLevel, 1) << "the run is over";
    EXPECT_EQ(PreciseFlow::currentLives, 3);
}

}  // namespace
