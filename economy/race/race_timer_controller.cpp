/*
 * OnEnable starts a routine that writes the race's time left into the label every second and ends
 * by itself once the label is gone or hidden, so a later OnEnable starts a fresh one.
 */
#include "economy/race/race_timer_controller.h"

#include "economy/race/race_controller.h"
#include "engine/core/object.h"

namespace veved {

std::string RaceTimerController::Format(int64_t t) {
    if (t < 0) t = 0;
    const int64_t minutes = t / 60, seconds = t % 60;
    // Both parts are padded to two digits: 65 gives "01:05".
    return (t <= 599 ? "0" : "") + std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") +
           std::to_string(seconds);
}

void RaceTimerController::OnEnable() { StartRoutine(Countdown()); }

engine::Routine RaceTimerController::Countdown() {
    for (;;) {
        auto* label = timerText.Get();
        if (!label || !label->gameObject()->activeInHierarchy()) co_return;
        if (!RaceController::Instance() || !RaceController::HasBeenSetup()) {
            // Until the race is set up it polls each frame, not each second.
            co_await engine::Wait::NextFrame();
            continue;
        }
        label->text = Format(RaceController::TimeLeft());
        co_await engine::Wait::For(1);
    }
}

}  // namespace veved
