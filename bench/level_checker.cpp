// The level checker's speed over the whole shipped sequence of classic levels, every check it
// makes in CI (the tap, the exact hint merged and unmerged, the eight plays by hand): game
// seconds played per wall second, which must stay at 5 or more (the counter "x_real_time").
// Once in one process at a time, for the speed of one core, and once with a process a core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/resources.h"
#include "tools/level_tools/check_run.h"

namespace {

void BM_CheckSequence(benchmark::State& state) {
    setenv("VEVED_LOG_QUIET", "1", 1);
    level_check::Prepare(false);
    std::string error;
    const auto files = level_check::LevelFiles(engine::Resources::FullPath("Levels/main"), &error);
    if (files.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<int64_t> levels;
    for (size_t i = 1; i <= files.size(); ++i) levels.push_back(int64_t(i));
    level_check::Options options;
    options.robust = true;
    const int jobs = state.range(0) ? int(state.range(0))
                                    : int(std::max(1u, std::thread::hardware_concurrency()));
    long long frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& s : level_check::CheckAll(files, levels, options, jobs))
            frames += s.frames;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["levels"] = double(files.size());
    state.counters["jobs"] = jobs;
    state.counters["game_s"] = double(frames) / 60;
    state.counters["x_real_time"] = wall > 0 ? double(frames) / 60 / wall : 0;
}
// 1: one process at a time; 0: one a core.
BENCHMARK(BM_CheckSequence)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
