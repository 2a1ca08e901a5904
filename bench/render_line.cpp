// One long stroke drawn every frame, headless at 540 x 960 (54 px per unit), with the ink's
// settings (round caps, round corners). Arguments: points, growing (one point added per frame),
// translucent. Reports the mean frame and the worst one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace {

// A zigzag down the screen, about as dense as a fast scribble.
Vec2 ScribblePoint(int i, int count) {
    float t = float(i) / float(count);
    return {4.5f * std::sin(t * 40), 8.5f - 17 * t};
}

void Line(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool growing = state.range(1) != 0;
    const bool translucent = state.range(2) != 0;
    Log::SetQuiet(true);
    if (!Display::IsOpen()) Display::Open({.headless = true, .width = 540, .height = 960});
    Engine::Reset();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench", false);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 8.9f;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetWidth(0.12f, 0.12f);
    line->numCapVertices = 4;
    line->numCornerVertices = 2;
    line->colorGradient = Gradient::Solid({0.1f, 0.1f, 0.2f, translucent ? 0.5f : 1.f});
    // A growing stroke runs from count to twice count points, then starts over.
    const int total = growing ? 2 * count : count;
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) points.push_back(ScribblePoint(i, total));
    line->SetPositions(points);
    Engine::StepFrames(1);

    double worst = 0, sum = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (growing) {
            if (line->positionCount() >= total) line->SetPositions(points);
            line->AddPosition(ScribblePoint(line->positionCount(), total));
        }
        RenderSystem::DrawFrame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        worst = std::max(worst, ms);
        sum += ms;
        ++frames;
    }
    state.counters["mean_ms"] = frames ? sum / double(frames) : 0;
    state.counters["worst_ms"] = worst;
    Engine::Reset();
}

}  // namespace

BENCHMARK(Line)
    ->ArgNames({"points", "growing", "translucent"})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({4000, 0, 0})
    ->Args({4000, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({4000, 1, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
