/*
 * Moves a highlight back and forth along a row, one step every kStepSeconds, by switching off the
 * overlay at the current index.
 */
#include "modes/views/roulette_controller.h"

namespace veved::flows {

void RouletteController::Start() { routine = StartRoutine(Run()); }

void RouletteController::Stop() {
    if (routine) StopRoutine(*routine);
    routine.reset();
}

// With three overlays the index runs 0, 1, 2, 1, 0, 1. Listeners are told after the overlays have
// changed.
void RouletteController::Step() {
    const int32_t n = int32_t(overlays.size());
    const int32_t c = currentIndex;
    if (c >= n - 1) direction = -1;
    if (c != 0) {
        currentIndex = c + direction;
    } else {
        direction = 1;
        currentIndex = 1;
    }
    for (int32_t i = 0; i < n; ++i)
        if (auto* o = overlays[size_t(i)].Get()) o->SetActive(i != currentIndex);
    onIndexChanged.Raise(currentIndex);
}

engine::Routine RouletteController::Run() {
    for (;;) {
        if (!gameObject()->activeInHierarchy()) co_return;
        Step();
        co_await engine::Wait::For(kStepSeconds);
    }
}

}  // namespace veved::flows
