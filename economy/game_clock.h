#pragma once
// The UTC clock of the event windows, timed cosmetic unlocks and the race: Unix seconds, and
// tick seconds (whole seconds since 0001-01-01 00:00 UTC), of which only differences are used.
#include <cstdint>
#include <functional>

namespace veved {

class GameClock {
public:
    // Seconds from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTickSeconds = 62'135'596'800;

    // Now in whole Unix seconds (remainder dropped), from the system clock or the test's.
    static int64_t UnixNow();
    // Now in tick seconds.
    static int64_t TickSecondsNow() { return UnixNow() + kUnixEpochTickSeconds; }

    // A test's clock (Unix seconds); none puts the system clock back.
    static void SetForTests(std::function<int64_t()> unixNow);
};

}  // namespace veved
