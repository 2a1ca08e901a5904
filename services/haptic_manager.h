#pragma once
// Haptic ticks through the device's haptic feedback. Ticks closer together than 0.05 s of real
// time are dropped, not delayed; the power only decides whether a tick happens at all.
namespace moxo {

class HapticManager {
public:
    static constexpr float kMinInterval = 0.05f;

    // Reads the device's feedback constant once.
    HapticManager();
    // True when the device performed the tick.
    bool Execute(float power);

    int hapticFeedbackKey = 0;
    float lastTaptic = 0;  // unscaled time of the last tick
};

}  // namespace moxo
