// The light-up challenge: the bulbs' faces by how full the bar is, one stroke only, and its
// completion rule on shipped level 1, won by its hint and lost to a dot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "modes/flows/turn_on_flow.h"
#include "modes/views/turn_on_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using veved::AppController;
using veved::DrawController;
using veved::flows::TurnOnFlow;
using Face = TurnOnFlow::Face;

// Checks the light-up challenge twice: its face and bar arithmetic on a bare TurnOnFlow, then
// whole games on level 1. The game tests draw by injected pointer events, step frames until the
// level is completed or retrying, and read the stored stars and current level. The winning stroke
// is built from the level's own hint, while the losing one is a single point away from the wheels.
TEST(TurnOnFaces, FollowTheBarsFraction) {
    struct Case {
        float fraction;
        Face face;
    } cases[] = {
        {-1, Face::Sad},         {0, Face::Sad},   {0.5f, Face::Sad}, {0.51f, Face::Excited},
        {0.999f, Face::Excited}, {1, Face::Happy}, {3, Face::Happy},  {std::nanf(""), Face::Sad}};
    // Half full is still sad and anything above it is excited until the bar reaches 1. NaN has its
    // own row because comparisons with it are false, and it must still end up sad.
    for (const Case& c : cases) EXPECT_EQ(TurnOnFlow::FaceFor(c.fraction), c.face) << c.fraction;

    // The bar reads the power less one fixed step's drain, whatever the frame took.
    EXPECT_FLOAT_EQ(TurnOnFlow::BarValue(300), 300 - 100.0f / 60);
    // With no maximum power set, a power of 500 must give 0 and not a division by zero.
    TurnOnFlow flow;
    EXPECT_EQ(flow.Fraction(500), 0) << "no wheels, no bar: the bulbs stay sad";
    // One step's drain is 100/60, about 1.67. Power 101 reads 99.33 of 100, just short of full;
    // 102 reads 100.33, which is full.
    flow.maxPower = 100;
    EXPECT_EQ(TurnOnFlow::FaceFor(flow.Fraction(101)), Face::Excited) << "full only past the drain";
    EXPECT_EQ(TurnOnFlow::FaceFor(flow.Fraction(102)), Face::Happy);
}

class TurnOnTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    // Null when there is no level or it runs another flow, so tests assert it before use.
    static TurnOnFlow* Flow() {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<TurnOnFlow*>(level->Flow()) : nullptr;
    }
    // Takes world points, at least one, and turns them into the screen pixels that input expects.
    // A frame runs after each event so that the game sees them one by one. A single point gives a
    // press and release on the spot, which is a dot.
    static void Stroke(const std::vector<engine::Vec2>& world) {
        auto px = [](engine::Vec2 p) { return engine::Camera::main()->WorldToScreenPoint(p); };
        engine::Input::InjectPointerDown(px(world.front()));
        Frames(1);
        for (size_t i = 1; i < world.size(); ++i) {
            engine::Input::InjectPointerMove(px(world[i]));
            Frames(1);
        }
        engine::Input::InjectPointerUp(px(world.back()));
        Frames(1);
    }
    // The level's first hint, a point every 0.2 units.
    static std::vector<engine::Vec2> Hint() {
        // Needs a level with at least one hint. Its points are local, so each is rotated first and
        // then moved by the hint's position.
        const auto& h = veved::LevelController::Instance()->Metadata()->data.hints.front();
        std::vector<engine::Vec2> corners, out;
        for (engine::Vec2 p : h.points)
            corners.push_back(engine::Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
        out.push_back(corners.front());
        for (size_t i = 1; i < corners.size(); ++i) {
            // A piece 1.1 long gives 5 steps of 0.22. One shorter than 0.2 would give 0 steps, so
            // the minimum of 1 keeps its end corner. Counting from 1 avoids adding the shared
            // corner twice.
            const int n =
                std::max(1, int(engine::Vec2::Distance(corners[i - 1], corners[i]) / 0.2f));
            for (int k = 1; k <= n; ++k)
                out.push_back(engine::Vec2::Lerp(corners[i - 1], corners[i], float(k) / float(n)));
        }
        return out;
    }
    // True means that the level ended either way, so the caller still has to check for a win or a
    // loss. False means that the frames ran out.
    static bool UntilEnd(int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            Frames(1);
            if (Game()->IsCompleted() || Game()->IsRetrying()) return true;
        }
        return false;
    }
};

TEST_F(TurnOnTest, OneStrokeWinsWhenTheBarIsFullAndRecordsTheLevel) {
    ASSERT_TRUE(harness::StartGame("turn_on", 1));
    ASSERT_TRUE(Flow());
    auto* view = dynamic_cast<veved::flows::TurnOnFlowView*>(Game()->View());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->levelText->text, "1/20");
    Stroke(Hint());
    auto* dc = DrawController::Instance();
    EXPECT_EQ(dc->CurrentDrawMode(), DrawController::DrawMode::Disabled);
    // A second stroke makes no line.
    const float ink = dc->InkUsed();
    // Unchanged ink is the proof that this stroke drew nothing, as the first one was charged when
    // it was drawn.
    Stroke({{-3.5f, -4.5f}, {-1.5f, -5.0f}, {0.5f, -5.5f}});
    EXPECT_EQ(dc->InkUsed(), ink);

    ASSERT_TRUE(UntilEnd(30 * 60));
    EXPECT_TRUE(Game()->IsCompleted());
    EXPECT_GE(view->BarValue(), Flow()->maxPower);
    EXPECT_EQ(AppController::GetLevelStars("turn_on", 1), 1);
    EXPECT_EQ(AppController::GetLevelCurrent("turn_on"), 2) << "recorded before the prize wheel";
    EXPECT_EQ(brisvel::SecurePrefs::GetLong("tracker_spinwheel_push"), 0);
    // 75 frames are 1.25 s, a little past the one second delay. The zero read just before shows
    // that the offer did not come with the win itself.
    Frames(75);
    EXPECT_EQ(brisvel::SecurePrefs::GetLong("tracker_spinwheel_push"), 1)
        << "the prize wheel is offered a second after the win";
}

TEST_F(TurnOnTest, ADotThatMissesTheWheelsLosesWhenTheWaterIsGone) {
    ASSERT_TRUE(harness::StartGame("turn_on", 1));
    Stroke({{4.0f, -6.0f}});
    // The loss comes only once the water has run out, hence the same limit of 1800 frames, or 30
    // s.
    ASSERT_TRUE(UntilEnd(30 * 60));
    EXPECT_TRUE(Game()->IsRetrying());
    EXPECT_FALSE(Game()->IsCompleted());
    EXPECT_FALSE(Flow()->WaterLeft());
    EXPECT_EQ(AppController::GetLevelStars("turn_on", 1), 0);
    EXPECT_EQ(AppController::GetLevelCurrent("turn_on"), 1);
}

}  // namespace
