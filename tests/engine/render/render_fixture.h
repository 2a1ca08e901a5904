/*
 * Gives each render test a clean engine with an empty scene and one camera, then lets it draw a
 * frame and check colours at world points. SetUp must run before anything is drawn; after that a
 * test adds its objects, calls Frame() for a picture and passes At() results to Near(). The
 * display is shared by all suites in the program and stays open between tests, while the engine is
 * reset before and after each one.
 */
#pragma once
// A headless 200 x 200 display and a camera showing world [-1, 1] on both axes, so world (x, y)
// is pixel (100 + 100x, 100 - 100y).
#include <gtest/gtest.h>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace rt {

// The tolerance is inclusive and applies to each channel, alpha too: 250 against 255 passes at 5
// and fails at 4.
inline testing::AssertionResult Near(engine::Rgba8 got, engine::Rgba8 want, int tol = 40) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
        d(got.a, want.a) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
           << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
           << int(want.a) << ")";
}

// kGrey is the camera's background, since 0.25 * 255 rounds to 64.
constexpr engine::Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kGrey{64, 64, 64, 255};

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 200, .height = 200}));
        } else if (engine::Screen::width() != 200 || engine::Screen::height() != 200) {
            // Another suite of the same program opened it at its own size.
            SDL_SetWindowSize(engine::Display::window(), 200, 200);
            engine::Display::RefreshSize();
        }
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::SceneManager::Register("RenderTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("RenderTest", false);
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<engine::Camera>();
        // Half the view's height, so 2 units fill 200 pixels.
        camera->orthographicSize = 1;
        camera->backgroundColor = {0.25f, 0.25f, 0.25f, 1};
    }
    void TearDown() override { engine::Engine::Reset(); }

    static engine::Vec2 Px(engine::Vec2 world) {
        // World y points up and pixel y down: (0.5, 0.5) becomes (150, 50).
        return {100 + 100 * world.x, 100 - 100 * world.y};
    }
    engine::Picture Frame() {
        engine::RenderSystem::DrawFrame();
        auto p = engine::Screenshot::Capture();
        // A failed capture gives an empty picture.
        return p ? *p : engine::Picture{};
    }
    static engine::Rgba8 At(const engine::Picture& p, engine::Vec2 world) {
        engine::Vec2 q = Px(world);
        // Fractions are cut off. World x = 1 lands on 200, one past the last column, so probe
        // inside the edges.
        return p.at(int(q.x), int(q.y));
    }

    engine::Camera* camera = nullptr;
};

}  // namespace rt
