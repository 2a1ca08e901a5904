#include "modes/flows/winter_flow.h"

#include "app/app_controller.h"
#include "modes/views/winter_flow_view.h"
#include "simulation/items/pipe.h"

namespace veved::flows {

void WinterFlow::OnInitialized() {
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
}

void WinterFlow::OnSimulationStarted() {
    for (auto& p : pipes)
        if (auto* pipe = p.Get()) pipe->Open();
    lastGlassesVolume.assign(glasses.size(), 0.0f);
}

BaseFlow::State WinterFlow::OnUpdate() {
    const State state = FillRule();
    if (state == State::Failed) WinterFlowView::retryCount += 1;
    return state;
}

}  // namespace veved::flows
