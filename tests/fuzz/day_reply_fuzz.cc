// Arbitrary bytes as the day service's reply: the reader refuses with a reason or accepts a day
// whose next-day countdown fits the clock, and what it accepts reads the same when written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/app_controller.h"
#include "services/tracker_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using veved::AppController;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto day = AppController::ParseSubscriptionInfo(text, &why);
    if (!day) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // Now plus the countdown in ticks, the sum the clock takes, stays inside 64 bits.
    constexpr int64_t kYear3000 = 32'503'680'000LL * moxo::TrackerClock::kTicksPerSecond;
    if (day->r <= 0 || day->r > (std::numeric_limits<int64_t>::max() - kYear3000) /
                                    moxo::TrackerClock::kTicksPerSecond)
        std::abort();
    const auto back = AppController::ParseSubscriptionInfo(
        nlohmann::json{{"d", day->d}, {"r", day->r}}.dump(), nullptr);
    if (!back || back->d != day->d || back->r != day->r) std::abort();
    return 0;
}
