// The frame of the reward popups over a running level: the prize wheel turning at full speed
// with its seven prize labels, the pointer, the counters and the ticks, the level behind it;
// and the daily reward's gift box over its glow. A screen's budget is 5 ms a frame.
#include "app/app_controller.h"
#include "bench/level_bench.h"
#include "economy/daily_reward/daily_reward_controller.h"
#include "economy/prize_wheel/gacha_controller.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"

namespace {

// A fresh wheel, spun and stepped into the fast middle of its turn.
veved::GachaController* SpinningWheel() {
    veved::AppController::Instance()->NewGacha();
    engine::Engine::StepFrames(2);
    veved::GachaController* wheel = nullptr;
    for (auto* c : engine::FindAll<veved::GachaController>())
        if (!c->gameObject()->IsDestroyed()) wheel = c;
    if (!wheel) return nullptr;
    wheel->Spin();
    engine::Engine::StepFrames(90);
    return wheel;
}

void BM_PrizeWheelSpinning(benchmark::State& state) {
    harness::FreshRun();
    harness::StartGame("main", 1);
    veved::GachaController* wheel = SpinningWheel();
    int frames = 0;
    for (auto _ : state) {
        if (!wheel || ++frames > 150) {
            state.PauseTiming();
            wheel = SpinningWheel();
            frames = 0;
            state.ResumeTiming();
        }
        engine::Engine::StepFrames(1);
    }
}
BENCHMARK(BM_PrizeWheelSpinning)->Unit(benchmark::kMillisecond)->MinTime(2);

// The wheel before its spin (1), and the level alone under it (0), for comparison.
void BM_PrizeWheelWaiting(benchmark::State& state) {
    harness::FreshRun();
    harness::StartGame("main", 1);
    if (state.range(0)) {
        veved::AppController::Instance()->NewGacha();
        engine::Engine::StepFrames(30);
    }
    for (auto _ : state) engine::Engine::StepFrames(1);
}
BENCHMARK(BM_PrizeWheelWaiting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

// A gift box waiting to be opened, grown in over its glow.
void BM_DailyGiftWaiting(benchmark::State& state) {
    harness::FreshRun();
    harness::StartGame("main", 1);
    brisvel::SecurePrefs::SetBool(veved::DailyRewardController::PrefsPendingGift, true);
    veved::Steps().load(veved::scenes::kDailyReward);
    engine::Engine::StepFrames(150);
    for (auto _ : state) engine::Engine::StepFrames(1);
}
BENCHMARK(BM_DailyGiftWaiting)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
