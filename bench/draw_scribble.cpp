// A scribble over the whole screen: many strokes with thousands of points in all, drawn over a
// level with obstacles, one pointer event per frame. Reports the worst and the mean frame, the
// whole frame (input, drawing, physics of the falling lines, rendering headless), and the worst
// Box2D step alone, to tell the physics from the drawing; with and without merged line boxes.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/drawing/drawing_templates.h"
#include "simulation/items/item_templates.h"
#include "simulation/level_scene.h"

namespace {

using engine::Vec2;

const char* kLevel =
    "BoardStatic|-2 2 20 1 1|{\"size\":{\"x\":3,\"y\":0.4}}|"
    "BoardStatic|2 -2 -15 1 1|{\"size\":{\"x\":3,\"y\":0.4}}|"
    "BallStatic1|0 5 0 1 1||"
    "BoardStatic|0 -8 0 1 1|{\"size\":{\"x\":10,\"y\":0.4}}";

void Scribble(benchmark::State& state) {
    const int strokes = int(state.range(0));
    const int pointsPerStroke = int(state.range(1));
    engine::Log::SetQuiet(true);
    if (!engine::Display::IsOpen())
        engine::Display::Open({.headless = true, .width = 540, .height = 960});
    veved::RegisterItemTemplates();
    veved::RegisterDrawingTemplates();

    double worst = 0, total = 0, worstAt = 0, worstStep = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        auto* level = veved::MakeLevelScene("Game", veved::DrawingSpawnInfo());
        auto* dc = engine::Templates::Instantiate(veved::drawing_templates::kDrawController,
                                                  nullptr, level->gameObject()->scene());
        dc->GetComponent<veved::DrawController>()->mergeStraightRuns = state.range(2) != 0;
        level->Deserialize(kLevel);
        // The level's first frames rasterise its art and turn its slanted boards once; that is
        // loading, not drawing.
        engine::Engine::StepFrames(5);
        engine::Camera* cam = engine::Camera::main();
        state.ResumeTiming();

        for (int s = 0; s < strokes; ++s) {
            // A zigzag from the top of the screen to the bottom, shifted per stroke.
            for (int i = 0; i <= pointsPerStroke; ++i) {
                float t = float(i) / float(pointsPerStroke);
                Vec2 w{4.5f * std::sin(t * 40 + float(s)), 8.5f - 17 * t};
                Vec2 px = cam->WorldToScreenPoint(w);
                if (i == 0) engine::Input::InjectPointerDown(px);
                else if (i == pointsPerStroke) engine::Input::InjectPointerUp(px);
                else engine::Input::InjectPointerMove(px);
                auto t0 = std::chrono::steady_clock::now();
                engine::Engine::StepFrames(1);
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                if (ms > worst) worstAt = double(i);
                worst = std::max(worst, ms);
                worstStep =
                    std::max(worstStep, double(engine::Physics::Box2DWorld().GetProfile().step));
                total += ms;
                ++frames;
            }
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    state.counters["worst_at_point"] = worstAt;
    state.counters["worst_step_ms"] = worstStep;
    state.counters["points"] = double(strokes * (pointsPerStroke + 1));
}

}  // namespace

// The third argument merges straight runs of segment boxes into one box each.
BENCHMARK(Scribble)
    ->ArgsProduct({{30}, {150}, {0, 1}})
    ->ArgsProduct({{2, 4}, {1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
