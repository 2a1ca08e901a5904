// The result screen's frame while the fill-bonus bottle pours: the level screen behind, the
// bottle half full (71 drops laid), this level's drops falling in, the water camera, the
// bottle drawn over the interface. The level screen's budget is 5 ms a frame.
#include "bench/level_bench.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "modes/views/fill_bonus_bottle.h"
#include "modes/views/main_flow_view.h"

namespace {

using namespace level_bench;
using veved::flows::FillBonusBottle;

// A run of the bottle from a stored fill of 50 %, started again once it has poured.
FillBonusBottle* StartPour() {
    auto* view = engine::FindAll<veved::flows::MainFlowView>().front();
    brisvel::SecurePrefs::SetInt(veved::fill_bonus::kPrefsFill, 50);
    view->StopAllRoutines();
    if (auto* b = view->gameObject()->GetComponent<FillBonusBottle>()) b->HidePanelFillBonus();
    engine::Engine::StepFrames(30);
    view->StartRoutine(veved::flows::RunFillBonusBottle(*view, 98));
    engine::Engine::StepFrames(15);  // past the 0.2 s before the pour
    return view->gameObject()->GetComponent<FillBonusBottle>();
}

void BM_ResultBottlePouring(benchmark::State& state) {
    harness::FreshRun();
    harness::StartGame("main", 1);
    FillBonusBottle* bottle = StartPour();
    double drops = 0;
    for (auto _ : state) {
        if (bottle->dropsPoured >= veved::fill_bonus::PouredDrops(6)) {
            state.PauseTiming();
            bottle = StartPour();
            state.ResumeTiming();
        }
        engine::Engine::StepFrames(1);
        drops += VevedDrop::Count();
    }
    state.counters["live_drops"] = drops / double(state.iterations());
}
BENCHMARK(BM_ResultBottlePouring)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
