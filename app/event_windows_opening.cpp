/*
 * Turns one live-operations value into forced start and finish times for events. The value is
 * first resolved to a list of ids, then each id is checked against the event table and its window
 * overwritten in the remote variables. An unreadable value stops the whole call, a bad id only its
 * own entry.
 */
#include "app/event_windows_opening.h"

#include "economy/game_clock.h"
#include "engine/core/log.h"
#include "events/events.h"
#include "framework/remote_vars.h"
#include "services/live_ops.h"

namespace veved::event_windows {

std::vector<std::string> ApplyLiveOpsOpening() {
    std::vector<std::string> opened;
    if (!moxo::LiveOps::Has(kLiveOpsKey)) return opened;
    std::vector<std::string> ids{"all"};
    // The plain text "all" keeps the default list set above; other values must parse as a list.
    if (moxo::LiveOps::Get(kLiveOpsKey, "") != "all") {
        std::string error;
        ids = moxo::LiveOps::GetTextList(kLiveOpsKey, &error);
        if (!error.empty()) {
            engine::Log::Error(std::string("The live-operations value ") + kLiveOpsKey +
                               " is neither \"all\" nor a list of event ids: " + error + ".");
            return opened;
        }
    }
    // A list holding just "all" counts too. Beside other ids, "all" is looked up as an event id.
    if (ids.size() == 1 && ids.front() == "all") {
        ids.clear();
        for (const EventItem& e : Events::allEvents())
            if (!e.remoteVarsCollection.empty()) ids.push_back(e.id);
    }
    // Read once, so all windows opened by one call share the same times.
    const int64_t now = GameClock::UnixNow();
    for (const std::string& id : ids) {
        // The existence test comes first, so GetEvent is asked only for known ids.
        if (!Events::HasEvent(id) || Events::GetEvent(id).remoteVarsCollection.empty()) {
            engine::Log::Error(std::string("The live-operations value ") + kLiveOpsKey + " names " +
                               id + ", which is no event with a time window.");
            continue;
        }
        const std::string& collection = Events::GetEvent(id).remoteVarsCollection;
        brisvel::RemoteVars::ForceSet(collection, "start", now - kOpenedBefore);
        brisvel::RemoteVars::ForceSet(collection, "finish", now + kOpenedFor);
        engine::Log::Info("The " + id + " event is open now, by the live-operations value " +
                          kLiveOpsKey + ".");
        opened.push_back(id);
    }
    return opened;
}

}  // namespace veved::event_windows
