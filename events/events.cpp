/*
 * Holds the fixed table of events with an index by id, and forwards calls made by id to the
 * matching entry. Lookups go through Find, which builds the table on first use and gives null for
 * an unknown id; its callers turn that into a neutral answer. Init only registers the entries'
 * time windows, and the initialized flag guards that step, not the lookups.
 */
#include "events/events.h"

#include <unordered_map>

#include "engine/core/log.h"

namespace veved {

namespace {

struct Table {
    std::vector<EventItem> all;
    std::unordered_map<std::string, size_t> byId;

    Table() {
        // This entry has to stay first, because GetEvent falls back to front(). It has no
        // collection, so SetupRemoteVars does nothing for it.
        all.emplace_back().id = "dummy_event";
        all.emplace_back("valentine2020", 14, 1580515200, 1582934400, "valentine");
        all.emplace_back("easter2019", 14, 1555459200, 1556582400, "easter");
        all.emplace_back("mooncake2019", 75, 1568246400, 1570838400, "mooncake");
        all.emplace_back("halloween2019", 0, 1571961600, 1572739200, "halloween");
        all.emplace_back("winter2019", 10, 1575936000, 1578614400, "winter");
        // Filled once the vector is complete. Positions are stored, and emplace would keep the
        // first entry if an id were repeated.
        for (size_t i = 0; i < all.size(); ++i) byId.emplace(all[i].id, i);
    }
};

// Built from code on first use, so a lookup before start-up still finds the full table.
Table& Tab() {
    static Table table;
    return table;
}

bool initialized = false;

const EventItem* Find(const std::string& id) {
    const Table& t = Tab();
    auto it = t.byId.find(id);
    return it == t.byId.end() ? nullptr : &t.all[it->second];
}

}  // namespace

void Events::Init() {
    if (initialized) {
        engine::Log::Error("Events.Init runs once per run; the second call changes nothing.");
        return;
    }
    initialized = true;
    PutArrayToDictionary(allEvents());
}

bool Events::IsInitialized() { return initialized; }
// Only the flag is dropped; the table stays, and the next Init registers the same entries again.
void Events::Reset() { initialized = false; }

const std::vector<EventItem>& Events::allEvents() { return Tab().all; }

void Events::PutArrayToDictionary(const std::vector<EventItem>& list) {
    for (const EventItem& e : list) e.SetupRemoteVars();
}

const EventItem& Events::GetEvent(const std::string& id) {
    const EventItem* e = Find(id);
    return e ? *e : Tab().all.front();
}

bool Events::HasEvent(const std::string& id) { return Find(id) != nullptr; }

float Events::GetProgress(const std::string& id, const std::string& variableName) {
    const EventItem* e = Find(id);
    return e ? e->GetProgress(variableName) : 0.f;
}

float Events::IncrementProgress(const std::string& id, const std::string& variableName,
                                float progress, bool isMainProgress) {
    const EventItem* e = Find(id);
    return e ? e->IncrementProgress(variableName, progress, isMainProgress) : 0.f;
}

void Events::CompleteEvent(const std::string& id) {
    if (const EventItem* e = Find(id)) e->Complete();
}

bool Events::IsCompleted(const std::string& id) {
    const EventItem* e = Find(id);
    return e && e->IsCompleted();
}

}  // namespace veved
