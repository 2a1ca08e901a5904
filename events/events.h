#pragma once
// The table of seasonal events and its lookups. The table is in code and never changes; the
// progress of each event is in the save store. Index 0, "dummy_event", stands in for any id
// that is not in the table.
#include <string>
#include <vector>

#include "events/event_item.h"

namespace veved {

class Events {
public:
    // Once per run, before the cosmetics catalogue: registers every event's window variables.
    // A second call in the same run logs an error and changes nothing.
    static void Init();
    static bool IsInitialized();

    // The six entries in table order.
    static const std::vector<EventItem>& allEvents();
    // SetupRemoteVars of each entry in list order; the map itself is built with the table.
    static void PutArrayToDictionary(const std::vector<EventItem>& list);

    // The entry with that id; "dummy_event" for an id not in the table.
    static const EventItem& GetEvent(const std::string& id);
    static bool HasEvent(const std::string& id);
    // The entry's progress; 0 (and nothing written) for an id not in the table.
    static float GetProgress(const std::string& id, const std::string& variableName);
    static float IncrementProgress(const std::string& id, const std::string& variableName,
                                   float progress, bool isMainProgress);
    // Nothing for an id not in the table.
    static void CompleteEvent(const std::string& id);
    // False for an id not in the table.
    static bool IsCompleted(const std::string& id);
    // "event_" + id.
    static std::string EventKey(const std::string& id) { return "event_" + id; }

    // Forgets the run's Init (a fresh run).
    static void Reset();
};

}  // namespace veved
