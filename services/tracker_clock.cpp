/*
 * Measures play time as differences between clock readings held in one State for the run, with the
 * totals held in SecurePrefs. InitializeSession fills the two in-memory readings if they are unset
 * and records the first session's time. PlayTimeActive banks the time since lastTrackTime, and
 * PlayTimeTotal calls it too, so asking for either moves that reading on.
 * ForceResetInstantiateTime moves both readings to now without banking the time in between.
 */
#include "services/tracker_clock.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "framework/secure_prefs.h"

namespace moxo {

using brisvel::SecurePrefs;

namespace {

struct State {
    std::function<int64_t()> clock;
    std::optional<int64_t> lastTrackTime;
    std::optional<int64_t> instantiateTime;
    bool isFirstSession = false;
    bool sessionInitialized = false;
    std::vector<std::function<bool()>> validation;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int64_t TrackerClock::Now() {
    if (S().clock) return S().clock();
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
               system_clock::now().time_since_epoch())
        .count();
}

void TrackerClock::SetClockForTests(std::function<int64_t()> now) { S().clock = std::move(now); }

void TrackerClock::InitializeSession() {
    State& s = S();
    // Settled once per run, even when a payload read the clocks first.
    if (s.sessionInitialized) return;
    s.sessionInitialized = true;
    const int64_t now = Now();
    if (!s.lastTrackTime) s.lastTrackTime = now;
    if (!s.instantiateTime) s.instantiateTime = now;  // the session's active clock starts here
    // The stored key's absence marks the first session, so it must be tested before SetLong writes
    // that key.
    s.isFirstSession = !SecurePrefs::HasKey(PrefsFirstSessionTime);
    if (s.isFirstSession) {
        SecurePrefs::SetLong(PrefsFirstSessionTime, now);
        SecurePrefs::SetString(PrefsFirstSessionBuildVersion, kBuildVersion);
    }
}

bool TrackerClock::IsFirstSession() { return S().isFirstSession; }

// Both the reading and the stored total move on: with the last reading at 100 and now at 130 it
// adds 30, and a second call at 130 adds 0. A clock that was set back adds 0, not a negative span.
int64_t TrackerClock::PlayTimeActive() {
    State& s = S();
    const int64_t now = Now();
    // An unset last reading counts as now: nothing played before the session began.
    const int64_t since = s.lastTrackTime ? std::max<int64_t>(now - *s.lastTrackTime, 0) : 0;
    s.lastTrackTime = now;
    return SecurePrefs::AddLong(PrefsActiveTime, since);
}

int64_t TrackerClock::PlayTimeTotal() {
    const int64_t first = SecurePrefs::HasKey(PrefsFirstSessionTime)
                              ? SecurePrefs::GetLong(PrefsFirstSessionTime)
                              : Now();
    return std::max(Now() - first, PlayTimeActive());
}

int64_t TrackerClock::CurrentPlayTimeActive() {
    State& s = S();
    const int64_t now = Now();
    if (!s.instantiateTime) s.instantiateTime = now;
    return now - *s.instantiateTime;
}

void TrackerClock::ForceResetInstantiateTime() {
    State& s = S();
    const int64_t now = Now();
    s.instantiateTime = now;
    s.lastTrackTime = now;
}

std::vector<std::function<bool()>>& TrackerClock::IsReadyValidation() { return S().validation; }

void TrackerClock::ResetRunState() { S() = State{}; }

}  // namespace moxo
