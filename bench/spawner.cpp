// Cost of handing pooled objects out and back with a level's worth of drops in play.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/spawner.h"

namespace {

brisvel::Spawner* LoadLevel(int capacity) {
    engine::Engine::Reset();
    engine::Templates::Register("Bench/Drop", [](engine::GameObject&) {});
    engine::SceneManager::Register("BenchLevel", [capacity](engine::Scene&) {
        auto* s = engine::GameObject::Create("spawner")->AddComponent<brisvel::Spawner>();
        s->spawnInfo = {{"drop", "Bench/Drop", capacity}};
    });
    engine::SceneManager::LoadScene("BenchLevel");
    return brisvel::Spawner::Instance();
}

// Spawn then return the oldest drop while n stay in play: UnSpawn's list search is the worst case.
void BM_SpawnUnSpawnOldest(benchmark::State& state) {
    const int n = int(state.range(0));
    brisvel::Spawner* s = LoadLevel(n + 1);
    std::vector<engine::GameObject*> live;
    for (int i = 0; i < n; ++i) live.push_back(s->Spawn("drop"));
    size_t head = 0;
    for (auto _ : state) {
        live.push_back(s->Spawn("drop"));
        s->UnSpawn(live[head++]);
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_SpawnUnSpawnOldest)->Arg(100)->Arg(500)->Arg(2000);

// Pre-filling a level's pool when the scene loads.
void BM_LoadLevelPool(benchmark::State& state) {
    for (auto _ : state) LoadLevel(int(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadLevelPool)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
