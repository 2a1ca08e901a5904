/*
 * Judges a one-off event level by MainFlow's glass fill rule, but calls FillRule directly, so a
 * failure raises only the event's own counter and sends no failure report.
 */
#include "modes/flows/event_level_flow.h"

#include "app/app_controller.h"
#include "modes/flows/glass_fill.h"
#include "simulation/items/pipe.h"

namespace veved::flows {

void EventLevelFlow::OnInitialized() {
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
}

void EventLevelFlow::OnSimulationStarted() {
    StartPouring(pipes, glasses.size(), lastGlassesVolume);
}

BaseFlow::State EventLevelFlow::OnUpdate() {
    const State state = FillRule();
    if (state == State::Failed && retryCount_) *retryCount_ += 1;
    return state;
}

}  // namespace veved::flows
