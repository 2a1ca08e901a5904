// Whole frames of the first shipped level in the game's own scenes ("Main" under "Game"), on
// the game's 540 x 960 headless screen:
//   BM_LevelFrame500Drops  one frame (physics step, glass tests, pipes, the water camera and
//                          its surface, the level screen, the draw) with 500 live drops, the
//                          stream topped up at the pipe as drops drain away;
//   BM_WholeLevelHeadless  the level played from launch to the smiling glass with its hint as
//                          the stroke; reports how many times faster than real time it ran.
#include <chrono>

#include "bench/level_bench.h"
#include "engine/core/time.h"
#include "harness/fresh_run.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"

namespace {

using namespace level_bench;

void Fresh() {
    harness::FreshRun();
    harness::StartGame("main", 1);
}

void BM_LevelFrame500Drops(benchmark::State& state) {
    Fresh();
    auto* flow = Flow();
    auto* glass = flow->glasses[0].Get();
    glass->data.manualSmile = true;  // keeps the level going while it is measured
    // 500 drops spilling over it would in time push it off the level, which ends the level.
    glass->rb->SetKinematic(true);
    veved::GameController::Instance()->DisableTimer();
    DrawFirstHint();
    auto* pipe = flow->pipes[0].Get();
    pipe->vevedCount = -1;
    const Vec2 mouth = pipe->gameObject()->position();
    auto topUp = [&] { TopUp(mouth, 500); };
    for (int i = 0; i < 600 && VevedDrop::Count() < 500; ++i) {
        topUp();
        engine::Engine::StepFrames(1);
    }
    double drops = 0;
    FrameTimes times;
    for (auto _ : state) {
        if (!brisvel::Spawner::Instance()) {
            state.SkipWithError("the level ended while it was measured");
            break;
        }
        times.Start();
        topUp();
        engine::Engine::StepFrames(1);
        times.Stop();
        drops += VevedDrop::Count();
    }
    state.counters["live_drops"] = drops / double(state.iterations());
    times.Report(state);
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

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
