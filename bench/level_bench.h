#pragma once
// What the level-frame benchmarks share: the game started on a main level, its first hint drawn
// through the pointer at a hand's pace, drops put under the pipe's container, and a main that
// opens the game's 540 x 960 headless screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "framework/spawner.h"
#include "modes/flows/main_flow.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

namespace level_bench {

using engine::Vec2;
using veved::items::VevedDrop;

inline veved::flows::MainFlow* Flow() {
    return dynamic_cast<veved::flows::MainFlow*>(veved::LevelController::Instance()->Flow());
}

inline Vec2 Px(Vec2 w) { return engine::Camera::main()->WorldToScreenPoint(w); }

// The level's first hint, point by point, 0.2 units a frame.
inline void DrawFirstHint() {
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

// None once the level has ended (its spawner went with its scene).
inline engine::GameObject* SpawnDrop(Vec2 at) {
    auto* spawner = brisvel::Spawner::Instance();
    auto* d = spawner ? spawner->Spawn(VevedDrop::kPoolId) : nullptr;
    if (!d) return nullptr;
    d->SetParent(veved::items::Pipe::VevedContainer());
    d->SetPosition(at);
    return d;
}

// Up to eight drops a frame just under the pipe's mouth until `target` drops are live.
inline void TopUp(Vec2 mouth, int target) {
    for (int i = 0; VevedDrop::Count() < target && i < 8; ++i)
        if (!SpawnDrop(mouth + Vec2{float(i % 4) * 0.2f - 0.3f, -0.3f - 0.2f * float(i / 4)}))
            return;
}

// Each frame's wall time, given as mean, 95th and 99th percentile and slowest (ms): a frame
// budget is missed by the slow frames, which a mean hides.
class FrameTimes {
public:
    void Start() { t0_ = std::chrono::steady_clock::now(); }
    void Stop() {
        ms_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_)
                .count());
    }
    void Report(benchmark::State& state, const std::string& name = "frame") const {
        if (ms_.empty()) return;
        std::vector<double> s = ms_;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double x : s) sum += x;
        auto pct = [&](double p) {
            return s[std::min(s.size() - 1, size_t(p * double(s.size())))];
        };
        state.counters[name + "_mean"] = sum / double(s.size());
        state.counters[name + "_p95"] = pct(0.95);
        state.counters[name + "_p99"] = pct(0.99);
        state.counters[name + "_max"] = s.back();
    }

private:
    std::chrono::steady_clock::time_point t0_;
    std::vector<double> ms_;
};

inline int Main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    if (!engine::Display::Open({.headless = true, .width = 540, .height = 960})) return 1;
    veved::app::RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Engine::Reset();
    return 0;
}

}  // namespace level_bench
