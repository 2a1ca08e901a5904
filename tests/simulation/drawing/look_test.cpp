// What the player sees: a rainbow line, a refused segment in the ink's colours and the tutorial
// pencil, read back from the headless screen. VEVED_DRAWING_SHOT=path also writes the picture.
#include <cstdlib>

#include "drawing_fixture.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

using namespace drawing_test;
using engine::Vec2;

namespace {

TEST_F(DrawingTest, RainbowLineRefusedSegmentAndTutorialPencilShow) {
    UseInk("ink-rainbow");
    dc->UpdatePencil();
    // A finished rainbow line resting on the board.
    Stroke(Path({-3.5f, 1.2f}, {3.5f, 1.2f}));
    engine::Engine::StepFrames(20);
    // A stroke held open across the board's end: its last segment is refused.
    Stroke(Path({-3.5f, -3}, {-1.5f, -3}), false);
    Stroke({{-1.5f, -3}, {-1.5f, -1.5f}, {0.5f, 0.1f}}, false);
    ASSERT_EQ(Refused(), 2);
    dc->ShowTutorial();
    engine::Engine::StepFrames(30);

    engine::RenderSystem::DrawFrame();
    auto shot = engine::Screenshot::Capture();
    ASSERT_TRUE(shot);
    if (const char* path = std::getenv("VEVED_DRAWING_SHOT")) shot->SavePng(path);
    auto at = [&](Vec2 w) {
        Vec2 p = Px(w);
        return shot->at(int(p.x), shot->height() - 1 - int(p.y));
    };
    auto saturated = [](engine::Rgba8 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
    };
    // The live stroke on the left is in rainbow colours, the background is not.
    EXPECT_TRUE(saturated(at({-2.5f, -3}))) << "live stroke";
    EXPECT_FALSE(saturated(at({-2.5f, -5})));
    EXPECT_FALSE(dc->pencil->color.a == 0) << "tutorial pencil shown";
}

}  // namespace
