/*
 * Formats numbers and durations as text, rounds time points to whole Unix seconds, sets the layer
 * of an object and its descendants, and tests for not-a-number values. The functions keep no state
 * of their own.
 */
#include "framework/extensions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "platform/culture.h"

namespace brisvel::Extensions {

std::string Format(int32_t value) { return platform::FormatGrouped(value); }
std::string Format(int64_t value) { return platform::FormatGrouped(value); }

std::string Format(float value) {
    // These values have no digits to group and cannot be converted to int64_t, so they are
    // answered first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    double whole = std::round(double(value));
    if (whole == 0) return "0";  // no "-0" for small negatives
    // The limit lies below the largest int64_t, about 9.22e18, so the cast cannot overflow.
    if (std::fabs(whole) < 9e18) return platform::FormatGrouped(int64_t(whole));
    // Beyond 64 bits: group the exact digits ourselves.
    std::string digits = fmt::format("{:.0f}", std::fabs(whole));
    const std::string& sep = platform::Culture::Device().groupSeparator;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // Counts the digits still to come: of 19 digits, the first is followed by a separator
        // because 18 are left.
        size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return whole < 0 ? "-" + out : out;
}

std::string ToTimer(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t hours = seconds % 86400 / 3600;
    int64_t minutes = seconds % 3600 / 60;
    int64_t secs = seconds % 60;
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second; from a day up the seconds are
    // dropped.
    if (seconds >= 86400) return fmt::format("{}d {}h {}m", days, hours, minutes);
    return fmt::format("{}h {}m {}s", hours, minutes, secs);
}

int64_t UnixSeconds(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const int64_t ns = duration_cast<nanoseconds>(when.time_since_epoch()).count();
    constexpr int64_t kSec = 1'000'000'000;
    int64_t q = ns / kSec, r = ns % kSec;
    // Division truncates toward zero, so times before 1970 leave a negative remainder. Minus 1.5 s
    // gives q -1 and r -0.5 s, which becomes q -2 and r 0.5 s; that tie stays at the even -2.
    if (r < 0) {
        r += kSec;
        --q;
    }
    if (r > kSec / 2 || (r == kSec / 2 && (q & 1))) ++q;
    return q;
}

void SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->layer = layer;
    for (engine::GameObject* ch : obj->children()) SetLayerRecursively(ch, layer);
}

void SetLayerRecursively(engine::GameObject* obj, int layer, int excludeLayer) {
    if (!obj) return;
    if (obj->layer != excludeLayer) obj->layer = layer;
    for (engine::GameObject* ch : obj->children()) SetLayerRecursively(ch, layer, excludeLayer);
}

bool IsNan(engine::Vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
bool IsNan(float rotationDegrees) { return std::isnan(rotationDegrees); }

}  // namespace brisvel::Extensions
