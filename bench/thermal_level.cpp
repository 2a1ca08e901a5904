// Whole frames of the hot and freezing main levels in the game's own scenes, on the game's
// 540 x 960 headless screen, with 500 live drops (the stream topped up at the pipe as drops
// drain away, the hint drawn, the glass kept from finishing):
//   BM_SteamLevelFrame500Drops  level_39 (wherever the sequence has it), and 4 more drops a frame
//   falling onto its hot ball;
//                               what floods over the slope boils on the hot floor (its freezing
//                               board is switched off, or the flood would freeze onto it until
//                               nothing is left): many puffs made every frame;
//   BM_IceLevelFrame500Drops    level_40, and 2 more drops a frame falling onto its freezing
//                               board: ice stacks up from the board, 30 pieces in ten columns,
//                               well short of the slope that carries the stream.
// Besides the mean, each reports its frames' 95th and 99th percentile and slowest.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_controller.h"
#include "bench/level_bench.h"
#include "engine/physics/collider.h"
#include "harness/fresh_run.h"
#include "simulation/game_controller.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/glass.h"
#include "simulation/items/hot_item.h"

namespace {

using namespace level_bench;

// Where a level stands in the main sequence as a fresh game plays it (ordered by difficulty,
// less the boss and challenge levels); 0 when it is not in it.
int64_t PlayOrderOf(const std::string& name) {
    harness::FreshRun();
    auto* app = harness::StartGame("main", 1) ? veved::AppController::Instance() : nullptr;
    if (!app) return 0;
    const auto& names = app->mainLevelList.levelNames;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : int64_t(it - names.begin()) + 1;
}

// The level played with its hint, the pipe pouring for ever and the stream topped up to 500
// drops; `extra` puts further drops each frame over the item under test.
template <typename Item, typename Extra>
void LevelFrames(benchmark::State& state, const std::string& level, Extra extra,
                 bool freezing = true) {
    const int64_t n = PlayOrderOf(level);
    harness::FreshRun();
    if (n == 0 || !harness::StartGame("main", n)) {
        state.SkipWithError("the level did not start");
        return;
    }
    auto* flow = Flow();
    auto* glass = flow->glasses[0].Get();
    glass->data.manualSmile = true;  // keeps the level going while it is measured
    // 500 drops spilling over it would in time push it off the level, which ends the level.
    glass->rb->SetKinematic(true);
    veved::GameController::Instance()->DisableTimer();
    DrawFirstHint();
    if (!freezing)
        for (auto* f : engine::FindAll<veved::items::FreezeItem>())
            for (auto* c : f->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
    auto* pipe = flow->pipes[0].Get();
    // Water left in the pipe keeps the level from ending when the drops run low.
    pipe->vevedCount = 1 << 30;
    engine::Ref<Item> item = engine::FindFirst<Item>();
    if (!item) {
        state.SkipWithError("the level has no such item");
        return;
    }
    const Vec2 mouth = pipe->gameObject()->position();
    auto topUp = [&] { TopUp(mouth, 500); };
    for (int i = 0; i < 600 && VevedDrop::Count() < 500; ++i) {
        topUp();
        engine::Engine::StepFrames(1);
    }
    double drops = 0;
    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        if (!item) {
            state.SkipWithError("the level went away while it was measured");
            break;
        }
        times.Start();
        extra(item->gameObject()->position(), frame++);
        topUp();
        engine::Engine::StepFrames(1);
        times.Stop();
        drops += VevedDrop::Count();
    }
    if (!item) return;
    state.counters["live_drops"] = drops / double(state.iterations());
    times.Report(state);
    state.counters["ice"] = double(veved::items::FreezeItem::IceContainer()->childCount());
    size_t steam = 0;
    for (auto* go : brisvel::Spawner::Instance()->ActiveObjects()) steam += go->name == "Steam";
    state.counters["steam_puffs"] = double(steam);
}

void BM_SteamLevelFrame500Drops(benchmark::State& state) {
    LevelFrames<veved::items::HotItem>(
        state, "level_39",
        [](Vec2 ball, int frame) {
            for (int i = 0; i < 4; ++i) SpawnDrop(ball + Vec2{0.3f * float(i) - 0.45f, 0.75f});
        },
        false);
}
BENCHMARK(BM_SteamLevelFrame500Drops)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_IceLevelFrame500Drops(benchmark::State& state) {
    LevelFrames<veved::items::FreezeBoardStatic>(state, "level_40", [](Vec2 board, int frame) {
        // Dropped onto the board, one column of it after another, each from a little above the
        // top of the ice already in its column, so the ice stacks up from the board in ten
        // columns; three pieces high, well short of the stream's slope above it.
        constexpr int kColumns = 10, kHigh = 3;
        engine::GameObject* ice = veved::items::FreezeItem::IceContainer();
        int height[kColumns] = {};
        for (auto* piece : ice->children()) {
            const int col = int(std::floor((piece->position().x - board.x + 1.0f) / 0.2f));
            if (col >= 0 && col < kColumns) ++height[col];
        }
        for (int i = 0; i < 2; ++i) {
            const int col = (frame * 2 + i) % kColumns;
            if (height[col] >= kHigh) continue;
            const float above = 0.2f * float(height[col]) + 0.4f;
            SpawnDrop(board + Vec2{0.2f * float(col) - 0.9f, above});
        }
    });
}
BENCHMARK(BM_IceLevelFrame500Drops)->Unit(benchmark::kMillisecond)->Iterations(450);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
