#pragma once
// The four event popups, one scene each, laid out from one table of settings.
#include <cstdint>
#include <string>
#include <vector>

namespace veved::event_popup {

struct PopupSettings {
    const char* sceneName;
    const char* eventId;
    const char* gameClass;
    const char* titleId;       // the popup's title in the language table
    const char* emblem;        // the event's picture beside its progress
    const char* mainVariable;  // empty: "level"
    const char* objectiveId;
    int64_t levelCount;
    int starsPerDay;  // star images of a day's cell
    bool dailyWait;   // the next level waits a day: the next-level panel and skip offers
};

const std::vector<PopupSettings>& Popups();
void RegisterScenes();

}  // namespace veved::event_popup
