#pragma once
// The analytics hub's session and play-time clocks, which the services controller's sessions
// and retention days are counted by. Times are UTC ticks of 100 ns since 1970. The first
// session's start and the active play time are kept in the secure store, so they add up
// across runs.
#include <cstdint>
#include <functional>
#include <vector>

namespace moxo {

class TrackerClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    static constexpr const char* PrefsFirstSessionTime = "TRB_FirstSessionTime";
    static constexpr const char* PrefsFirstSessionBuildVersion = "TRB_FirstSessionBuildVersion";
    static constexpr const char* PrefsActiveTime = "TRB_PlayActiveTime";
    static constexpr const char* kBuildVersion = "1.0";

    // Now, from the system clock or the clock a test set.
    static int64_t Now();
    static void SetClockForTests(std::function<int64_t()> now);

    // Once per run: the first session's time and build are stored on the first run ever, and
    // whether this run is that first session is settled.
    static void InitializeSession();
    static bool IsFirstSession();

    // Adds the time since the previous reading to the stored active time and answers it.
    static int64_t PlayTimeActive();
    // Since the first session began; at least the active time.
    static int64_t PlayTimeTotal();
    // Since the current session began.
    static int64_t CurrentPlayTimeActive();
    // A new session begins now: both clocks restart from here.
    static void ForceResetInstantiateTime();

    // Tests the hub runs before it calls itself ready; the services controller adds one.
    static std::vector<std::function<bool()>>& IsReadyValidation();

    static void ResetRunState();
};

}  // namespace moxo
