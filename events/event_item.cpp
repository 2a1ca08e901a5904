/*
 * Keeps an event's progress and completion in SecurePrefs under keys built from its id, and its
 * time window in RemoteVars under its collection name. SetupRemoteVars puts the built-in window
 * there, and the date getters read it back on each call. The progress writers also set the
 * completion flag when the caller marks the variable as the main one and the value reaches
 * targetValue.
 */
#include "events/event_item.h"

#include "economy/game_clock.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"

namespace veved {

namespace {
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

EventItem::Date Now() { return EventItem::Date(std::chrono::seconds(GameClock::UnixNow())); }
}  // namespace

// The blank is part of the stored key, so "easter2019" and "x" give "cosmetic_v_easter2019 _x";
// changing it would lose touch with progress already saved.
std::string EventItem::EventProgressKey(const std::string& id, const std::string& variableName) {
    return "cosmetic_v_" + id + " _" + variableName;
}

std::string EventItem::EventCompletedKey(const std::string& id) {
    return "cosmetic_completed_" + id;
}

void EventItem::SetupRemoteVars() const {
    if (remoteVarsCollection.empty()) return;
    RemoteVars::Add(remoteVarsCollection, "start", startTimestamp);
    RemoteVars::Add(remoteVarsCollection, "finish", finishTimestamp);
    RemoteVars::ForceSet(remoteVarsCollection, "start", startTimestamp);
    RemoteVars::ForceSet(remoteVarsCollection, "finish", finishTimestamp);
}

float EventItem::IncrementProgress(const std::string& variableName, float progress,
                                   bool isMainProgress) const {
    const float total = SecurePrefs::AddFloat(EventProgressKey(id, variableName), progress);
    // The running total is tested, not the step: with a target of 14 and 12 stored, adding 2
    // completes the event.
    if (isMainProgress && total >= targetValue) Complete();
    return total;
}

float EventItem::GetProgress(const std::string& variableName) const {
    return SecurePrefs::GetFloat(EventProgressKey(id, variableName));
}

int64_t EventItem::GetProgressLong(const std::string& variableName) const {
    return SecurePrefs::GetLong(EventProgressKey(id, variableName));
}

float EventItem::SetProgress(const std::string& variableName, float progress,
                             bool isMainProgress) const {
    SecurePrefs::SetFloat(EventProgressKey(id, variableName), progress);
    if (isMainProgress && progress >= targetValue) Complete();
    return progress;
}

float EventItem::SetProgressLong(const std::string& variableName, int64_t progress,
                                 bool isMainProgress) const {
    SecurePrefs::SetLong(EventProgressKey(id, variableName), progress);
    // A float holds every whole number only up to 16777216, so beyond that the comparison and the
    // returned value may be rounded, while SetLong gets the exact number.
    if (isMainProgress && targetValue <= float(progress)) Complete();
    return float(progress);
}

bool EventItem::IsCompleted() const { return SecurePrefs::GetInt(EventCompletedKey(id)) == 1; }

void EventItem::Complete() const { SecurePrefs::SetInt(EventCompletedKey(id), 1); }

EventItem::Date EventItem::GetStartDate() const {
    if (remoteVarsCollection.empty()) return ZeroDate;
    return UnixDate + std::chrono::seconds(RemoteVars::Get<int64_t>(remoteVarsCollection, "start"));
}

EventItem::Date EventItem::GetExpiredDate() const {
    if (remoteVarsCollection.empty()) return ZeroDate;
    return UnixDate +
           std::chrono::seconds(RemoteVars::Get<int64_t>(remoteVarsCollection, "finish"));
}

// Without a window the start is ZeroDate, so such an event counts as started.
bool EventItem::IsEventStarted() const { return Now() >= GetStartDate(); }

// Without a window the finish is ZeroDate, which makes this hugely negative rather than endless.
std::chrono::seconds EventItem::GetEventDuration() const { return GetExpiredDate() - Now(); }

}  // namespace veved
