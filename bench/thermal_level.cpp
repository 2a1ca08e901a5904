// Whole frames of the hot and freezing main levels in the game's own scenes, on the game's
// 540 x 960 headless screen, with 500 live drops (the stream topped up at the pipe as drops
// drain away, the hint drawn, the glass kept from finishing):
//   BM_SteamLevelFrame500Drops  level 39, and 4 more drops a frame falling onto its hot ball;
//                               what floods over the slope boils on the hot floor (its freezing
//                               board is switched off, or the flood would freeze onto it until
//                               nothing is left): many puffs made every frame;
//   BM_IceLevelFrame500Drops    level 40, and 2 more drops a frame falling onto its freezing
//                               board: ice stacks up from the board, 30 pieces in ten columns,
//                               well short of the slope that carries the stream.
// Besides the mean, each reports its slowest frame ("max_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "framework/spawner.h"
#include "harness/fresh_run.h"
#include "modes/flows/main_flow.h"
#include "simulation/game_controller.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/glass.h"
#include "simulation/items/hot_item.h"
#include "simulation/items/ice.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

using engine::Vec2;
using veved::items::VevedDrop;

namespace {

veved::flows::MainFlow* Flow() {
    return dynamic_cast<veved::flows::MainFlow*>(veved::LevelController::Instance()->Flow());
}

Vec2 Px(Vec2 w) { return engine::Camera::main()->WorldToScreenPoint(w); }

void DrawFirstHint() {
    auto* meta = veved::LevelController::Instance()->Metadata();
    const auto& h = meta->data.hints.front();
    std::vector<Vec2> pts;
    for (Vec2 p : h.points) pts.push_back(Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    engine::Input::InjectPointerDown(Px(pts.front()));
    engine::Engine::StepFrames(1);
    for (size_t k = 1; k < pts.size(); ++k) {
        const int n = int(std::ceil(Vec2::Distance(pts[k - 1], pts[k]) / 0.2f));
        for (int i = 1; i <= n; ++i) {
            engine::Input::InjectPointerMove(
                Px(Vec2::Lerp(pts[k - 1], pts[k], float(i) / float(n))));
            engine::Engine::StepFrames(1);
        }
    }
    engine::Input::InjectPointerUp(Px(pts.back()));
    engine::Engine::StepFrames(1);
}

engine::GameObject* SpawnDrop(Vec2 at) {
    auto* d = brisvel::Spawner::Instance()->Spawn(VevedDrop::kPoolId);
    d->SetParent(veved::items::Pipe::VevedContainer());
    d->SetPosition(at);
    return d;
}

// Level n played with its hint, the pipe pouring for ever and the stream topped up to 500
// drops; `extra` puts further drops each frame over the item under test.
template <typename Item, typename Extra>
void LevelFrames(benchmark::State& state, int64_t n, Extra extra, bool freezing = true) {
    harness::FreshRun();
    if (!harness::StartGame("main", n)) {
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
    auto topUp = [&] {
        for (int i = 0; VevedDrop::Count() < 500 && i < 8; ++i)
            SpawnDrop(mouth + Vec2{float(i % 4) * 0.2f - 0.3f, -0.3f - 0.2f * float(i / 4)});
    };
    for (int i = 0; i < 600 && VevedDrop::Count() < 500; ++i) {
        topUp();
        engine::Engine::StepFrames(1);
    }
    double drops = 0, slowest = 0;
    int frame = 0;
    for (auto _ : state) {
        if (!item) {
            state.SkipWithError("the level went away while it was measured");
            break;
        }
        auto t0 = std::chrono::steady_clock::now();
        extra(item->gameObject()->position(), frame++);
        topUp();
        engine::Engine::StepFrames(1);
        const auto took = std::chrono::steady_clock::now() - t0;
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(took).count());
        drops += VevedDrop::Count();
    }
    if (!item) return;
    state.counters["live_drops"] = drops / double(state.iterations());
    state.counters["max_ms"] = slowest;
    state.counters["ice"] = double(veved::items::FreezeItem::IceContainer()->childCount());
    size_t steam = 0;
    for (auto* go : brisvel::Spawner::Instance()->ActiveObjects()) steam += go->name == "Steam";
    state.counters["steam_puffs"] = double(steam);
}

void BM_SteamLevelFrame500Drops(benchmark::State& state) {
    LevelFrames<veved::items::HotItem>(
        state, 39,
        [](Vec2 ball, int frame) {
            for (int i = 0; i < 4; ++i) SpawnDrop(ball + Vec2{0.3f * float(i) - 0.45f, 0.75f});
        },
        false);
}
BENCHMARK(BM_SteamLevelFrame500Drops)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_IceLevelFrame500Drops(benchmark::State& state) {
    LevelFrames<veved::items::FreezeBoardStatic>(state, 40, [](Vec2 board, int frame) {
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
