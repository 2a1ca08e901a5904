#pragma once
// The rules of a Winter event level: the main levels' glass fill rule, no stars to earn (every
// win counts as three), no level picture, and the level id prefix "63".
#include <string>

#include "modes/flows/event_level_flow.h"

namespace veved::flows {

class WinterFlow : public EventLevelFlow {
public:
    static constexpr const char* kLevelClass = "winter2019";

    WinterFlow();
    std::string GetLevelIDPrefix() override { return "63"; }
};

}  // namespace veved::flows
