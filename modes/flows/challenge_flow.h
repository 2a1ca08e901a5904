#pragma once
// The rules of a challenge level: the main levels' glass fill rule with the challenge reports,
// no stars of its own (the screen records the win), no thumbnail, and the level id prefix "80".
#include <string>

#include "modes/flows/main_flow.h"

namespace veved::flows {

class ChallengeFlow : public MainFlow {
public:
    void OnDeserialized() override {}  // no tutorial hint
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override { return 0; }
    void OnAbandoned() override;
    std::string GetThumbnailPrefix() override { return ""; }
    std::string GetLevelIDPrefix() override { return "80"; }
};

}  // namespace veved::flows
