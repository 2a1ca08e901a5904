#pragma once
// A headless 540 x 960 display with one canvas (reference 1080 x 1920, so one canvas unit is half
// a pixel); helpers to place elements, tap and drag, and read the drawn overlay back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uit {

using namespace engine;
using namespace engine::ui;

class UiTest : public testing::Test {
protected:
    void SetUp() override {
        if (!Display::IsOpen()) {
            ASSERT_TRUE(Display::Open({.headless = true, .width = 540, .height = 960}));
        }
        Engine::Reset();
        Log::Clear();
        SceneManager::Register("UiTest", [](Scene&) {});
        SceneManager::LoadScene("UiTest", false);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Engine::Reset();
    }

    // An element of size (canvas units) centred at pos from the canvas centre.
    RectTransform* Element(const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        auto* rt = CreateRect(name, parent ? parent : canvas->gameObject(), size);
        rt->anchoredPosition = pos;
        rt->Apply();
        return rt;
    }
    Image* Box(const char* name, Vec2 pos, Vec2 size, Color c = Color::White(),
               GameObject* parent = nullptr) {
        auto* img = Element(name, pos, size, parent)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Canvas position (from the centre, canvas units) to screen pixels (y up).
    static Vec2 Px(Vec2 canvasPos) { return {270 + canvasPos.x * 0.5f, 480 + canvasPos.y * 0.5f}; }

    static void Tap(Vec2 px) {
        Input::InjectPointerDown(px);
        Engine::StepFrames(1);
        Input::InjectPointerUp(px);
        Engine::StepFrames(1);
    }
    // Presses, moves by step each frame for frames, and optionally releases.
    static void Drag(Vec2 from, Vec2 step, int frames, bool release = true) {
        Input::InjectPointerDown(from);
        Engine::StepFrames(1);
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            Input::InjectPointerMove(p);
            Engine::StepFrames(1);
        }
        if (release) {
            Input::InjectPointerUp(p);
            Engine::StepFrames(1);
        }
    }

    // Draws the overlays on black and reads the screen (top-left origin, ARGB).
    std::vector<Uint32> Frame() {
        SDL_Renderer* r = Display::renderer();
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        Overlays::DrawAll(r);
        std::vector<Uint32> px(size_t(Screen::width()) * Screen::height());
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), Screen::width() * 4);
        return px;
    }
    // The pixel at screen point p (y up).
    static Uint32 At(const std::vector<Uint32>& f, Vec2 p) {
        int x = int(p.x), y = Screen::height() - 1 - int(p.y);
        return f[size_t(y) * Screen::width() + x];
    }
    // Pixels brighter than the background inside a screen box (y up).
    static int Lit(const std::vector<Uint32>& f, Vec2 lo, Vec2 hi) {
        int n = 0;
        for (int y = int(lo.y); y < int(hi.y); ++y)
            for (int x = int(lo.x); x < int(hi.x); ++x)
                if ((At(f, {float(x), float(y)}) & 0xFFFFFF) != 0) ++n;
        return n;
    }

    Canvas* canvas = nullptr;
};

}  // namespace uit
