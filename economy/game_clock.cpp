/*
 * Gives the current Unix time in whole seconds, from a replaceable function when one is set and
 * otherwise from the system clock.
 */
#include "economy/game_clock.h"

#include <chrono>
#include <utility>

namespace veved {

namespace {
std::function<int64_t()>& TestClock() {
    // Being local, it is constructed on first use, whatever order other statics start in.
    static std::function<int64_t()> clock;
    return clock;
}
}  // namespace

int64_t GameClock::UnixNow() {
    if (const auto& clock = TestClock()) return clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void GameClock::SetForTests(std::function<int64_t()> unixNow) { TestClock() = std::move(unixNow); }

}  // namespace veved
