/*
 * Filters haptic ticks by power and elapsed time, then hands them to the platform with the key
 * read at construction.
 */
#include "services/haptic_manager.h"

#include "engine/core/time.h"
#include "platform/sdk/sdk.h"

namespace moxo {

HapticManager::HapticManager()
    : hapticFeedbackKey(platform::sdk::HapticsService().HapticFeedbackKey()) {}

bool HapticManager::Execute(float power) {
    // Negated so that NaN is dropped too.
    if (!(power > 0)) return false;
    const float now = float(engine::Time::unscaledTime());
    if (now - lastTaptic < kMinInterval) return false;
    // Stored before the device answers, so a failed tick also holds back the next.
    lastTaptic = now;
    return platform::sdk::HapticsService().PerformHapticFeedback(hapticFeedbackKey);
}

}  // namespace moxo
