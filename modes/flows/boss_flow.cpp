/*
 * Wraps the main levels' fill rule with mission reports and counts the lost attempts. The counter
 * belongs to the boss screen rather than the flow, so it carries over when a new flow is made for
 * the replay. ReportMission is shared with the challenge flow, which passes its own type, name and
 * attempt.
 */
#include "modes/flows/boss_flow.h"

#include "app/app_controller.h"
#include "modes/flows/glass_fill.h"
#include "modes/views/boss_flow_view.h"
#include "modes/views/lives_flow_view.h"
#include "platform/sdk/sdk.h"
#include "simulation/items/pipe.h"

namespace veved::flows {

void ReportMission(platform::sdk::MissionStep step, const std::string& missionType,
                   const std::optional<std::string>& missionName, int32_t attempt,
                   std::optional<int32_t> score,
                   std::optional<platform::sdk::RewardRecord> reward) {
    auto* app = AppController::Instance();
    if (!app) return;
    app->UpdateOAPlayerData();
    platform::sdk::MissionReport report;
    report.isTutorial = false;
    report.missionType = missionType;
    report.missionName = missionName;
    report.missionId = std::to_string(LivesFlowView::Level());
    report.attempt = attempt;
    report.score = score;
    report.reward = std::move(reward);
    report.additionalData = AppController::LoadoutPayload();
    platform::sdk::Publisher().Mission(step, report);
}

platform::sdk::RewardRecord LevelCompleteReward(int64_t coins) {
    return {"level_complete", {{"coin", "coin", int32_t(coins)}}};
}

namespace {
void ReportStep(platform::sdk::MissionStep step, std::optional<int32_t> score = {}) {
    // The counter holds earlier losses, so the first try is attempt 1 and the try after two losses
    // is attempt 3.
    ReportMission(step, "Boss", std::nullopt, BossFlowView::lives.retryCount + 1, score);
}
}  // namespace

void BossFlow::OnSimulationStarted() {
    StartPouring(pipes, glasses.size(), lastGlassesVolume);
    ReportStep(platform::sdk::MissionStep::Started);
}

BaseFlow::State BossFlow::OnUpdate() {
    const State state = FillRule();
    if (state == State::Failed) {
        // The report goes out before the count rises, so the loss belongs to the attempt just
        // played. A caller that kept updating a lost level would report and count it again.
        ReportStep(platform::sdk::MissionStep::Failed, 0);
        BossFlowView::lives.retryCount += 1;
    }
    return state;
}

void BossFlow::OnAbandoned() {
    // The report reads the attempt from the counter, so it has to come before the reset.
    ReportStep(platform::sdk::MissionStep::Abandoned, 0);
    BossFlowView::ResetRetryCounter();
}

}  // namespace veved::flows
