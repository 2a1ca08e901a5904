// Building a level from its text and writing it back: the level with every item kind.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "simulation/items/item_templates.h"
#include "simulation/level_scene.h"
#include "simulation/level_text.h"

namespace {

// The file is read on the first call and kept for the whole process, so later calls cost only a
// returned reference. Text that can't be read becomes an empty string, not an error.
const std::string& AllKinds() {
    static const std::string text =
        engine::Resources::ReadText("Levels/Test/AllKinds").value_or("");
    return text;
}

void BM_SplitAndParseTransforms(benchmark::State& state) {
    for (auto _ : state) {
        auto triples = veved::level_text::Split(AllKinds());
        // Summing one field gives every parsed transform a use, so the compiler can't drop the
        // parsing as dead work.
        float sum = 0;
        for (const auto& t : triples) sum += veved::level_text::ParseTransform(t.transform).x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SplitAndParseTransforms);

void BM_BuildLevel(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    veved::RegisterItemTemplates();
    for (auto _ : state) {
        // The reset, the new scene and one frame are all inside the timed loop, so the figure
        // covers them as well as Deserialize.
        engine::Engine::Reset();
        auto* level = veved::MakeLevelScene();
        level->Deserialize(AllKinds(), "bench");
        engine::Engine::StepFrames(1);
        benchmark::DoNotOptimize(level);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_WriteLevel(benchmark::State& state) {
    veved::RegisterItemTemplates();
    engine::Engine::Reset();
    auto* level = veved::MakeLevelScene();
    level->Deserialize(AllKinds(), "bench");
    engine::Engine::StepFrames(1);
    // The level is built and stepped once before the loop, which leaves Serialize alone in the
    // timing.
    for (auto _ : state) benchmark::DoNotOptimize(level->Serialize());
    engine::Engine::Reset();
}
BENCHMARK(BM_WriteLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
