#pragma once
// The device's haptic feedback and vibrator; nothing to feel on a desktop.
namespace platform::sdk {

class Haptics {
public:
    virtual ~Haptics() = default;
    // The platform's constant for a virtual key press.
    virtual int HapticFeedbackKey() const = 0;
    // True when the platform performed it.
    virtual bool PerformHapticFeedback(int key) = 0;
    virtual void Vibrate() = 0;
};

}  // namespace platform::sdk
