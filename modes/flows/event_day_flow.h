#pragma once
// The rules of the two one-level-a-day events, Valentine and Easter: the main levels' glass
// fill rule, every win worth three stars, no level picture. The twins differ only in the rows
// of their EventDayTwin; everything else is shared.
#include <array>
#include <cstdint>
#include <string>

#include "modes/flows/event_level_flow.h"

namespace veved::flows {

// What sets one event of the pair apart from the other.
struct EventDayTwin {
    const char* levelClass;     // "valentine2019"
    const char* eventId;        // the event table's id the screen carries: "valentine2020"
    const char* levelIDPrefix;  // "60"
    const char* viewName;       // "ValentineFlowView": the advert placement rows' caller
    const char* hintPurchaseName;
    const char* missionName;                // of the hint spent from stock
    std::array<const char*, 3> grandPrize;  // glass, water, pencil
    const char* rewardName;                 // of payments and unlocks
    const char* interstitialMediation;
    int32_t* retryCount;  // the screen class's failure counter
};

const EventDayTwin& ValentineTwin();
const EventDayTwin& EasterTwin();

class EventDayFlow : public EventLevelFlow {
public:
    explicit EventDayFlow(const EventDayTwin& twin)
        : EventLevelFlow(twin.retryCount), twin_(twin) {}
    const EventDayTwin& Twin() const { return twin_; }

    std::string GetLevelIDPrefix() override { return twin_.levelIDPrefix; }

private:
    const EventDayTwin& twin_;
};

class ValentineFlow : public EventDayFlow {
public:
    static constexpr const char* kLevelClass = "valentine2019";
    ValentineFlow() : EventDayFlow(ValentineTwin()) {}
};

class EasterFlow : public EventDayFlow {
public:
    static constexpr const char* kLevelClass = "easter2019";
    EasterFlow() : EventDayFlow(EasterTwin()) {}
};

}  // namespace veved::flows
