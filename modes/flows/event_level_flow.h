#pragma once
// The rules every one-off event's levels share: the main levels' glass fill rule, every win
// worth three stars, no level picture or tutorial hint, and a failure counted on the event
// screen's own retry counter.
#include <cstdint>
#include <string>

#include "modes/flows/main_flow.h"

namespace veved::flows {

class EventLevelFlow : public MainFlow {
public:
    // retryCount: the screen class's failure counter; null counts nothing.
    explicit EventLevelFlow(int32_t* retryCount) : retryCount_(retryCount) {}

    void OnInitialized() override;
    void OnDeserialized() override {}  // no tutorial hint
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override { return 3; }
    void OnAbandoned() override {}
    std::string GetThumbnailPrefix() override { return ""; }

private:
    int32_t* retryCount_;
};

}  // namespace veved::flows
