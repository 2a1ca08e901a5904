#pragma once
// The rules of a boss level: the main levels' glass fill rule, with the boss's own reports, no
// stars, no thumbnail, and a failure counted on the boss screen's attempts.
#include <optional>
#include <string>

#include "modes/flows/main_flow.h"
#include "platform/sdk/publisher_analytics.h"

namespace veved::flows {

class BossFlow : public MainFlow {
public:
    void OnDeserialized() override {}  // no tutorial hint
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override { return 0; }
    void OnAbandoned() override;
    std::string GetThumbnailPrefix() override { return ""; }
    std::string GetLevelIDPrefix() override { return "10"; }
};

// A mission report of a glass mode with hearts: the player data first, then the report with
// the mode's type and name, the level as its id, the attempt and the loadout.
void ReportMission(platform::sdk::MissionStep step, const std::string& missionType,
                   const std::optional<std::string>& missionName, int32_t attempt,
                   std::optional<int32_t> score = {},
                   std::optional<platform::sdk::RewardRecord> reward = {});

// The "level_complete" reward of a mission-completed report: that many coins.
platform::sdk::RewardRecord LevelCompleteReward(int64_t coins);

}  // namespace veved::flows
