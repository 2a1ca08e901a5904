/*
 * Runs the main levels' fill rule with challenge reports, sent through the ReportMission of the
 * boss flow. Losses are counted on the challenge screen, apart from the boss attempts.
 */
#include "modes/flows/challenge_flow.h"

#include "modes/flows/boss_flow.h"
#include "modes/flows/glass_fill.h"
#include "modes/views/challenge_flow_view.h"
#include "simulation/items/pipe.h"

namespace veved::flows {

namespace {
void ReportStep(platform::sdk::MissionStep step, std::optional<int32_t> score = {}) {
    ReportMission(step, "Challenge", std::string("Challenge"),
                  ChallengeFlowView::lives.retryCount + 1, score);
}
}  // namespace

void ChallengeFlow::OnSimulationStarted() {
    StartPouring(pipes, glasses.size(), lastGlassesVolume);
    ReportStep(platform::sdk::MissionStep::Started);
}

BaseFlow::State ChallengeFlow::OnUpdate() {
    const State state = FillRule();
    if (state == State::Failed) {
        // Report first, then count: with a counter of 0 the loss is sent as attempt 1, and the
        // replay starts as attempt 2.
        ReportStep(platform::sdk::MissionStep::Failed, 0);
        ChallengeFlowView::lives.retryCount += 1;
    }
    return state;
}

void ChallengeFlow::OnAbandoned() {
    ReportStep(platform::sdk::MissionStep::Abandoned, 0);
    ChallengeFlowView::ResetRetryCounter();
}

}  // namespace veved::flows
