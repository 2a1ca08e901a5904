// The frames of the classic home screen: the menu with its pipe pouring its 40 drops into the
// glass, and the settings and cosmetics screens opened over it. A screen's budget is 5 ms a
// frame.
#include "app/app_controller.h"
#include "bench/level_bench.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "simulation/items/pipe.h"

namespace {

using veved::AppController;
using veved::MainController;

void Settle(MainController* home) {
    for (int i = 0; i < 1200 && (home->IsStarting() || veved::PanelFade::IsFading()); ++i)
        engine::Engine::StepFrames(1);
}

// A returning player's start run to the menu.
MainController* Home() {
    harness::FreshRun();
    MainController::playAtStart = false;
    brisvel::SecurePrefs::SetLong(AppController::PrefsSessionOrder, 4);
    brisvel::SecurePrefs::SetBool("tos_accepted", true);
    brisvel::SecurePrefs::SetInt(AppController::GetLevelPrefsKey("main", "1"), 3);
    engine::SceneManager::LoadScene(veved::scenes::kMain, false);
    engine::Engine::StepFrames(1);
    auto* home = MainController::Instance();
    if (home) Settle(home);
    return home && home->pipe ? home : nullptr;
}

// The menu shown again, its pipe pouring afresh into an empty glass.
void Pour(MainController* home) {
    home->SetMainUIEnabled(false);
    engine::Engine::StepFrames(1);
    home->StartEnumerator();
    Settle(home);
}

// While the 40 drops pour and settle, the pour started again every 4 s.
void BM_HomeFramePouring(benchmark::State& state) {
    MainController* home = Home();
    if (!home) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames > 240) {
            state.PauseTiming();
            Pour(home);
            frames = 0;
            state.ResumeTiming();
        }
        engine::Engine::StepFrames(1);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_HomeFramePouring)->Unit(benchmark::kMillisecond)->MinTime(2);

// A screen opened over the menu (0: settings, 1: cosmetics), once it has come up; 2 and 3: the
// same over a level instead, for comparison.
void BM_ScreenOverHome(benchmark::State& state) {
    if (state.range(0) >= 2) {
        harness::FreshRun();
        harness::StartGame("main", 1);
    } else if (!Home()) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    auto* app = AppController::Instance();
    if (state.range(0) % 2 == 0) app->OpenSettings();
    else app->OpenCosmetic();
    engine::Engine::StepFrames(90);
    for (auto _ : state) engine::Engine::StepFrames(1);
    engine::Engine::Reset();
}
BENCHMARK(BM_ScreenOverHome)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
