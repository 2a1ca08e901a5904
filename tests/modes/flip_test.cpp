// The flipping-glass challenge: flips counted from the glass's turning, the lid lost on a tilted
// landing, the run lost at rest past 75 degrees, the swipe counted only upward and at rest, the
// revive and the best score, and the physics speed limit the mode sets put back when it is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/panel_fade.h"
#include "modes/flows/flip_flow.h"
#include "modes/flows/speed_limit.h"
#include "modes/views/flip_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using veved::AppController;
using veved::flows::FlipFlow;
using veved::flows::FlipFlowView;
namespace SpeedLimit = veved::flows::SpeedLimit;

TEST(FlipRules, FlipsLidAndTiltThresholds) {
    const std::pair<float, int> flips[] = {{0, 0},   {99, 0},  {100, 1}, {459.9f, 1},
                                           {460, 2}, {820, 3}, {-5, 0}};
    for (auto [deg, n] : flips) EXPECT_EQ(FlipFlow::Flips(deg), n) << deg;
    const std::pair<float, bool> lid[] = {{50, true},      {49.9f, false}, {-50, true},
                                          {-49.9f, false}, {0, false},     {180, true}};
    for (auto [tilt, off] : lid) EXPECT_EQ(FlipFlow::LosesLid(tilt), off) << tilt;
    const std::pair<float, bool> rest[] = {
        {75, false}, {75.1f, true}, {-75.1f, true}, {-75, false}};
    for (auto [tilt, lost] : rest) EXPECT_EQ(FlipFlow::TooTilted(tilt), lost) << tilt;
    // The body's rotation keeps counting past a turn; the tilt folds it back.
    EXPECT_FLOAT_EQ(FlipFlow::Fold(350), -10);
    EXPECT_FLOAT_EQ(FlipFlow::Fold(-190), 170);
    EXPECT_FLOAT_EQ(FlipFlow::Fold(-410), -50);
}

class FlipTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static bool Until(const std::function<bool()>& pred, int frames = 600) {
        for (int f = 0; f < frames; ++f) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static FlipFlow* Flow() {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<FlipFlow*>(level->Flow()) : nullptr;
    }
    static FlipFlowView* View() {
        auto* gc = veved::GameController::Instance();
        return gc ? dynamic_cast<FlipFlowView*>(gc->View()) : nullptr;
    }
    static engine::Rigidbody* Body() { return Flow()->glass->rb.Get(); }
    static void SwipeWorld(engine::Vec2 from, engine::Vec2 to) {
        auto px = [](engine::Vec2 p) { return engine::Camera::main()->WorldToScreenPoint(p); };
        engine::Input::InjectPointerDown(px(from));
        Frames(1);
        engine::Input::InjectPointerMove(px(to));
        Frames(1);
        engine::Input::InjectPointerUp(px(to));
        Frames(1);
    }
    // Started, and the glass settled on its platform.
    static void Settled() {
        ASSERT_TRUE(Until([] { return Flow() && View() && !veved::PanelFade::IsFading(); }));
        ASSERT_TRUE(Flow()->glass.Get());
        ASSERT_TRUE(Until([] { return Flow()->GlassAtRest(); }));
    }
    static void Start() {
        ASSERT_TRUE(harness::StartGame("flip", 1));
        Settled();
    }
    // Rests the glass at this tilt and asks the flow for the frame.
    static void RestAt(float tilt) {
        Body()->SetVelocity({0, 0});
        Body()->SetAngularVelocity(0);
        Body()->SetRotation(tilt);
        Flow()->OnUpdate();
    }
    // Ends the run through a tilt past the limit and waits for what follows it.
    static void LoseRun() {
        engine::Ref<FlipFlowView> old = View();
        RestAt(80);
        ASSERT_TRUE(Flow()->isLosing);
        ASSERT_TRUE(Until([&] {
            return (old.Get() && old->ReviveShown()) ||
                   (!old.Get() && View() && !veved::PanelFade::IsFading());
        }));
        Frames(2);
    }
};

TEST_F(FlipTest, LandingsScoreWholeTurnsSnapUprightOrKnockTheLidOff) {
    Start();
    FlipFlow* flow = Flow();
    EXPECT_TRUE(flow->isNotFirstSnap) << "the landing at the start counts as the first";
    EXPECT_EQ(flow->score.Value(), 0) << "and scores nothing";

    auto* app = AppController::Instance();
    struct Case {
        float turned;
        int flips;
    } cases[] = {{99, 0}, {100, 1}, {460, 2}};
    int total = 0;
    for (const Case& c : cases) {
        const int64_t coins = app->Coins();
        flow->glass->ForceExcited();
        flow->rotation = c.turned;
        flow->lastJump = -1e9;
        flow->Glass_onCollided();
        total += c.flips;
        EXPECT_EQ(flow->score.Value(), total) << c.turned;
        EXPECT_EQ(app->Coins() - coins, 2 * c.flips) << c.turned;
        EXPECT_EQ(flow->rotation, 0) << c.turned;
        EXPECT_TRUE(flow->glass->IsSmiling()) << "snapped upright, even for no flip: " << c.turned;
        Frames(10);
        EXPECT_NEAR(FlipFlow::Fold(Body()->rotation()), 0, 0.5f);
    }
    EXPECT_EQ(View()->scoreText->text, "3");
    EXPECT_EQ(FlipFlow::CoinGained, 6);

    // Contacts just after a swipe are the glass leaving its platform.
    flow->glass->ForceExcited();
    flow->rotation = 400;
    flow->lastJump = engine::Time::time();
    flow->Glass_onCollided();
    EXPECT_EQ(flow->score.Value(), 3);

    engine::GameObject* lid = flow->lid.Get();
    ASSERT_TRUE(lid);
    flow->lastJump = -1e9;
    Body()->SetRotation(49.9f);
    flow->Glass_onCollided();
    EXPECT_EQ(flow->lid.Get(), lid) << "49.9 degrees snaps";
    EXPECT_EQ(flow->score.Value(), 4) << "and scores the 400 degrees turned since the swipe";
    EXPECT_TRUE(lid->IsChildOf(flow->glass->gameObject()));

    Body()->SetRotation(-50.05f);
    flow->glass->ForceExcited();
    flow->Glass_onCollided();
    EXPECT_FALSE(flow->lid.Get()) << "50 degrees knocks the lid off";
    EXPECT_FALSE(lid->IsChildOf(flow->glass->gameObject()));
    ASSERT_TRUE(lid->GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(lid->GetComponent<engine::Rigidbody>()->mass(), 0.1f);
    EXPECT_FALSE(flow->glass->IsExcited()) << "back to its waiting look";
    EXPECT_EQ(flow->score.Value(), 4);
}

TEST_F(FlipTest, ASwipeCountsOnlyUpwardAndAtRest) {
    Start();
    FlipFlow* flow = Flow();
    const engine::Vec2 g = Body()->position();
    SwipeWorld({g.x, g.y + 1}, {g.x, g.y - 1});
    Frames(5);
    EXPECT_FALSE(flow->glass->IsExcited()) << "a downward swipe does nothing";
    EXPECT_TRUE(flow->GlassAtRest());

    Body()->SetVelocity({0, 1});
    EXPECT_FALSE(flow->Swipe({g.x, g.y - 1}, {g.x, g.y + 2})) << "not while it moves";
    EXPECT_FALSE(flow->glass->IsExcited());
    ASSERT_TRUE(Until([&] { return flow->GlassAtRest(); }));
    Frames(60);
    ASSERT_TRUE(flow->GlassAtRest());

    EXPECT_FLOAT_EQ(SpeedLimit::Get(), FlipFlow::kSpeedLimit);
    SwipeWorld({g.x, g.y - 1}, {g.x + 0.1f, g.y + 2});
    EXPECT_TRUE(flow->glass->IsExcited());
    // How far it turned in the air, before a landing can count it and start again at 0.
    float fastest = 0, turned = 0;
    ASSERT_TRUE(Until([&] {
        fastest = std::max(fastest, Body()->velocity().Length());
        turned = std::max(turned, flow->rotation);
        return !flow->glass->IsExcited();
    }));
    EXPECT_GT(turned, 100) << "it turned in the air";
    EXPECT_LE(fastest, FlipFlow::kSpeedLimit + 0.01f) << "the glass keeps to the mode's limit";
}

TEST_F(FlipTest, RestingPast75DegreesEndsTheRunWithAReviveOnceItScored) {
    Start();
    RestAt(75);
    EXPECT_FALSE(Flow()->isLosing);
    // Nothing scored: a fresh run at once.
    engine::Ref<FlipFlowView> first = View();
    LoseRun();
    ASSERT_FALSE(first.Get());
    Settled();
    EXPECT_EQ(Flow()->score.Value(), 0);

    // Scored: the revive panel over an empty level; the advert carries the score on.
    Flow()->score = brisvel::SecureInt(4);
    View()->SetScore(4);
    LoseRun();
    ASSERT_TRUE(View()->ReviveShown());
    EXPECT_FALSE(veved::LevelController::Instance()->gameObject()->activeSelf());
    ASSERT_TRUE(Until([] {
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }));
    engine::Ref<FlipFlowView> offered = View();
    ASSERT_TRUE(harness::TapPath("PanelRevive/Window/ButtonWatch"));
    ASSERT_TRUE(Until([&] { return !offered.Get() && View() && !veved::PanelFade::IsFading(); }));
    Settled();
    EXPECT_EQ(Flow()->score.Value(), 4) << "the revived run keeps its score";
    EXPECT_EQ(View()->scoreText->text, "4");
    EXPECT_EQ(FlipFlow::reviveScore.Value(), 0);

    // Skipping records the best and starts over.
    LoseRun();
    ASSERT_TRUE(View()->ReviveShown());
    offered = View();
    View()->SkipRevive();
    ASSERT_TRUE(Until([&] { return !offered.Get() && View() && !veved::PanelFade::IsFading(); }));
    Settled();
    EXPECT_EQ(Flow()->score.Value(), 0);
    EXPECT_EQ(AppController::GetLevelStars("flip", 1), 4);
}

TEST_F(FlipTest, TheBestScoreIsNeverLoweredAndTheSpeedLimitComesBack) {
    EXPECT_FLOAT_EQ(SpeedLimit::Get(), SpeedLimit::kDefault);
    // A best of 7 from an earlier run (the application controller comes with the first game),
    // then the level again.
    Start();
    ASSERT_TRUE(AppController::Instance());
    AppController::Instance()->CompleteLevel("flip", 1, 7, 0);
    Start();
    EXPECT_FLOAT_EQ(SpeedLimit::Get(), FlipFlow::kSpeedLimit);
    FlipFlowView* view = View();
    EXPECT_EQ(view->bestScore, 7);
    EXPECT_EQ(view->bestScoreText->text, "7");
    view->SetScore(3);
    EXPECT_EQ(view->bestScore, 7);
    EXPECT_EQ(view->bestScoreText->text, "7");

    // A reload makes the new level's flow before the old one goes: the limit stays the mode's.
    LoseRun();
    Settled();
    EXPECT_FLOAT_EQ(SpeedLimit::Get(), FlipFlow::kSpeedLimit);

    View()->SetScore(3);
    View()->Home();
    // The home screen plays a level of its own behind it.
    ASSERT_TRUE(Until([] { return !Flow() && !veved::PanelFade::IsFading(); }));
    Frames(5);
    EXPECT_EQ(AppController::GetLevelStars("flip", 1), 7) << "3 does not lower the best 7";
    EXPECT_FLOAT_EQ(SpeedLimit::Get(), SpeedLimit::kDefault) << "left through home";

    Start();
    View()->SetScore(9);
    EXPECT_EQ(View()->bestScore, 9);
    EXPECT_EQ(View()->bestScoreText->text, "9");
}

}  // namespace
