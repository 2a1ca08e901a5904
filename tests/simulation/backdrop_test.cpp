/*
 * Checks how the backdrop tiles its picture over what the camera sees. Both tests load an empty
 * scene, add a camera and a backdrop, step one frame and read the placed copies through Shown().
 * The first measures position, mirroring and coverage in five set-ups; the second keeps one
 * backdrop alive and resizes the screen, so copies must be added, capped and put away. Engine
 * state and screen size are shared between tests, so TearDown resets both.
 */
#include "simulation/backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "services/camera_ex.h"
#include "simulation/level_scene.h"

namespace {

using engine::Vec2;

class BackdropTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
        }
        engine::Engine::Reset();
        // The window loop resets the engine again and loads this scene without registering it
        // anew, so it relies on the registration outlasting a reset.
        engine::SceneManager::Register("BackdropTest", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(540, 960);
    }
};

// In every window shape the pictures cover the camera's whole view, the level's own one sits
// unmirrored where the level was laid out, and each copy is mirrored against its neighbours.
TEST_F(BackdropTest, CoversTheWholeViewInEveryWindowShape) {
    struct Window {
        int w, h;
        Vec2 cameraAt;
    };
    // The last window repeats 900x600 with the camera off centre: the copies must still be laid
    // out from the origin, yet cover the shifted view.
    const Window windows[] = {
        {540, 960, {}}, {900, 600, {}}, {720, 1560, {}}, {800, 800, {}}, {900, 600, {3, -2}}};
    for (const Window& win : windows) {
        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        engine::Engine::Reset();
        engine::Screen::SetSize(win.w, win.h);
        engine::SceneManager::LoadScene("BackdropTest");
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->gameObject()->SetPosition(win.cameraAt);
        const Vec2 view{veved::kLevelViewWidth, veved::kLevelViewHeight};
        cam->orthographicSize = moxo::CameraEx::FitOrthographicSize(view, cam->aspect());
        auto* backdrop = engine::GameObject::Create("Backdrop")->AddComponent<veved::Backdrop>();
        backdrop->sprite = "Art/Background.svg";
        backdrop->camera = cam;
        engine::Engine::StepFrames(1);

        auto shown = backdrop->Shown();
        ASSERT_FALSE(shown.empty());
        const Vec2 size = shown[0]->drawnSize();
        // The size divides positions below, so a zero here has to end the test.
        ASSERT_GT(size.x, 0);
        EXPECT_EQ(shown[0]->gameObject()->position(), Vec2(0, 0)) << "the level's own picture";
        EXPECT_FALSE(shown[0]->flipX || shown[0]->flipY);

        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto* tile : shown) {
            const Vec2 at = tile->gameObject()->position();
            // Rounds the position to a whole cell, negative to the left and below. There i % 2
            // gives -1 for odd cells, so the checks compare with 0 and not with 1.
            const int i = int(std::lround(at.x / size.x)), j = int(std::lround(at.y / size.y));
            EXPECT_EQ(tile->flipX, i % 2 != 0) << "column " << i;
            EXPECT_EQ(tile->flipY, j % 2 != 0) << "row " << j;
            lo = {std::min(lo.x, at.x - size.x / 2), std::min(lo.y, at.y - size.y / 2)};
            hi = {std::max(hi.x, at.x + size.x / 2), std::max(hi.y, at.y + size.y / 2)};
        }
        // Whole cells in a block, so the span covering the view leaves no hole.
        const int cols = int(std::lround((hi.x - lo.x) / size.x));
        const int rows = int(std::lround((hi.y - lo.y) / size.y));
        EXPECT_EQ(int(shown.size()), cols * rows);
        const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
        EXPECT_LE(lo.x, win.cameraAt.x - halfW);
        EXPECT_GE(hi.x, win.cameraAt.x + halfW);
        EXPECT_LE(lo.y, win.cameraAt.y - halfH);
        EXPECT_GE(hi.y, win.cameraAt.y + halfH);
    }
}

TEST_F(BackdropTest, FollowsAResizeAndStopsAtItsLimitInAnOddWindow) {
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::LoadScene("BackdropTest");
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Not fitted again after a resize, so the view keeps its height and its width follows the
    // aspect: 1800x600 sees three level heights across.
    cam->orthographicSize = veved::kLevelViewHeight / 2;
    auto* backdrop = engine::GameObject::Create("Backdrop")->AddComponent<veved::Backdrop>();
    backdrop->sprite = "Art/Background.svg";
    backdrop->camera = cam;
    engine::Engine::StepFrames(1);
    const size_t portrait = backdrop->Shown().size();

    engine::Screen::SetSize(1800, 600);
    engine::Engine::StepFrames(1);
    EXPECT_GT(backdrop->Shown().size(), portrait) << "copies added for the wider view";

    // A sliver of a window: the copies stop at the limit on each side.
    engine::Screen::SetSize(8192, 64);
    engine::Engine::StepFrames(1);
    // The limit on the left, the same on the right and the level's own picture, in a single row.
    EXPECT_EQ(int(backdrop->Shown().size()), 2 * veved::Backdrop::kMaxCopiesPerSide + 1);

    engine::Screen::SetSize(540, 960);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(backdrop->Shown().size(), portrait) << "the extra copies are put away";
}

}  // namespace
