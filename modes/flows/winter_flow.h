#pragma once
// The rules of a Winter event level: the main levels' glass fill rule, no stars to earn (every
// win counts as three), no level picture, and the level id prefix "63".
#include <string>

#include "modes/flows/main_flow.h"

namespace veved::flows {

class WinterFlow : public MainFlow {
public:
    static constexpr const char* kLevelClass = "winter2019";

    void OnInitialized() override;
    void OnDeserialized() override {}  // no tutorial hint
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override { return 3; }
    void OnAbandoned() override {}
    std::string GetThumbnailPrefix() override { return ""; }
    std::string GetLevelIDPrefix() override { return "63"; }
};

}  // namespace veved::flows
