// Whole frames of the first shipped level in the game's own scenes ("Main" under "Game"), on
// the game's 540 x 960 headless screen:
//   BM_LevelFrame500Drops  one frame (physics step, glass tests, pipes, the water camera and
//                          its surface, the level screen, the draw) with 500 live drops, the
//                          stream topped up at the pipe as drops drain away;
//   BM_WholeLevelHeadless  the level played from launch to the smiling glass with its hint as
//                          the stroke; reports how many times faster than real time it ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "app/app_controller.h"
#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/spawner.h"
#include "harness/fresh_run.h"
#include "menus/panel_fade.h"
#include "modes/flows/main_flow.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

using engine::Vec2;
using veved::items::VevedDrop;

namespace {

void Fresh() {
    harness::FreshRun();
    harness::StartGame("main", 1);
}

veved::flows::MainFlow* Flow() {
    return dynamic_cast<veved::flows::MainFlow*>(veved::LevelController::Instance()->Flow());
}

Vec2 Px(Vec2 w) { return engine::Camera::main()->WorldToScreenPoint(w); }

void DrawFirstHint() {
    auto* meta = veved::LevelController::Instance()->Metadata();
    const auto& h = meta->data.hints.front();
    Vec2 a = Vec2{h.position.x, h.position.y} + h.points.front().Rotated(h.rotation);
    Vec2 b = Vec2{h.position.x, h.position.y} + h.points.back().Rotated(h.rotation);
    engine::Input::InjectPointerDown(Px(a));
    engine::Engine::StepFrames(1);
    const int n = int(std::ceil(Vec2::Distance(a, b) / 0.2f));
    for (int i = 1; i <= n; ++i) {
        engine::Input::InjectPointerMove(Px(Vec2::Lerp(a, b, float(i) / float(n))));
        engine::Engine::StepFrames(1);
    }
    engine::Input::InjectPointerUp(Px(b));
    engine::Engine::StepFrames(1);
}

void BM_LevelFrame500Drops(benchmark::State& state) {
    Fresh();
    auto* flow = Flow();
    auto* glass = flow->glasses[0].Get();
    glass->data.manualSmile = true;  // keeps the level going while it is measured
    veved::GameController::Instance()->DisableTimer();
    DrawFirstHint();
    auto* pipe = flow->pipes[0].Get();
    pipe->vevedCount = -1;
    auto* spawner = brisvel::Spawner::Instance();
    auto topUp = [&] {
        for (int i = 0; VevedDrop::Count() < 500 && i < 8; ++i) {
            auto* d = spawner->Spawn(VevedDrop::kPoolId);
            d->SetParent(veved::items::Pipe::VevedContainer());
            d->SetPosition(pipe->gameObject()->position() +
                           Vec2{float(i % 4) * 0.2f - 0.3f, -0.3f - 0.2f * float(i / 4)});
        }
    };
    for (int i = 0; i < 600 && VevedDrop::Count() < 500; ++i) {
        topUp();
        engine::Engine::StepFrames(1);
    }
    double drops = 0;
    for (auto _ : state) {
        topUp();
        engine::Engine::StepFrames(1);
        drops += VevedDrop::Count();
    }
    state.counters["live_drops"] = drops / double(state.iterations());
}
BENCHMARK(BM_LevelFrame500Drops)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_WholeLevelHeadless(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Fresh();
        long long start = engine::Time::frameCount();
        DrawFirstHint();
        auto* gc = veved::GameController::Instance();
        for (int f = 0; f < 1800 && !gc->IsCompleted() && !gc->IsRetrying(); ++f)
            engine::Engine::StepFrames(1);
        if (!gc->IsCompleted()) state.SkipWithError("the hint did not win level 1");
        simulated += double(engine::Time::frameCount() - start) / 60.0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["level_seconds"] = simulated / double(state.iterations());
    state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    if (!engine::Display::Open({.headless = true, .width = 540, .height = 960})) return 1;
    veved::app::RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Engine::Reset();
    return 0;
}
