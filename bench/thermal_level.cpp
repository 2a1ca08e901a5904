// Whole frames of the hot and freezing main levels in the game's own scenes, on the game's
// 540 x 960 headless screen, with 500 live drops (the stream topped up at the pipe as drops
// drain away, the hint drawn, the glass kept from finishing):
//   BM_SteamLevelFrame500Drops  level 39, and 4 more drops a frame falling onto its hot ball;
//                               what floods over the slope boils on the hot floor (its freezing
//                               board is switched off, or the flood would freeze onto it until
//                               nothing is left): many puffs made every frame;
//   BM_IceLevelFrame500Drops    level 40, and 2 more drops a frame thrown at the ice on its
//                               freezing board from either side: the ice grows from none to
//                               400 pieces in the first 200 frames, then stays.
// Besides the mean, each reports its slowest frame ("max_ms").
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include "engine/physics/physics.h"

#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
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
        if (getenv("BENCH_DIAG") && frame % 50 == 0) {
            std::set<b2Body*> iceBodies;
            for (auto* go : veved::items::FreezeItem::IceContainer()->children())
                for (auto* c : go->GetComponents<engine::Collider>())
                    for (auto* f : c->fixtures()) iceBodies.insert(f->GetBody());
            int all = 0, ice = 0, iceTouch = 0, toi = 0;
            for (b2Contact* k = engine::Physics::Box2DWorld().GetContactList(); k;
                 k = k->GetNext()) {
                ++all;
                bool isIce = iceBodies.count(k->GetFixtureA()->GetBody()) ||
                             iceBodies.count(k->GetFixtureB()->GetBody());
                if (isIce) {
                    ++ice;
                    if (k->IsTouching()) ++iceTouch;
                }
                if ((k->GetFixtureA()->GetBody()->GetType() == b2_staticBody ||
                     k->GetFixtureB()->GetBody()->GetType() == b2_staticBody))
                    ++toi;
            }
            fprintf(stderr,
                    "f %d contacts %d ice %d touching %d withStatic %d iceBodies %zu bodies %d\n",
                    frame, all, ice, iceTouch, toi, iceBodies.size(),
                    engine::Physics::Box2DWorld().GetBodyCount());
        }
        if (getenv("BENCH_SHOTS") && frame % 100 == 0)
            engine::Screenshot::SavePng("/tmp/bench_" + std::to_string(n) + "_" +
                                        std::to_string(frame) + ".png");
        engine::Engine::StepFrames(1);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count());
        drops += VevedDrop::Count();
        static double acc = 0;
        acc += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                   .count();
        if (getenv("BENCH_DIAG") && frame % 50 == 0) {
            fprintf(stderr, "  avg %.2f ms\n", acc / 50);
            acc = 0;
        }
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
        // Thrown at the ice from either side below the board (at the board's ends at first),
        // so the ice grows sideways, away from the stream above it, as drops freeze onto it in
        // turn; up to kIce pieces.
        constexpr size_t kIce = 400;
        engine::GameObject* ice = veved::items::FreezeItem::IceContainer();
        if (ice->childCount() >= kIce) return;
        float left = board.x - 1.0f, right = board.x + 1.0f;
        for (auto* piece : ice->children()) {
            left = std::min(left, piece->position().x);
            right = std::max(right, piece->position().x);
        }
        for (int side = 0; side < 2; ++side) {
            const float y = board.y - 0.1f - 0.2f * float((frame * 7 + side * 3) % 8);
            const float x = side ? right + 0.5f : left - 0.5f;
            auto* drop = SpawnDrop({x, y});
            drop->GetComponent<engine::Rigidbody>()->SetVelocity({side ? -4.0f : 4.0f, 1.0f});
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
