#pragma once
// What a rewarded advert looks like in the window: our own full-screen panel with an "Advert"
// caption, a short countdown and a close button. When the countdown ends the reward is earned;
// closing before it ends is an early close. Headless runs show nothing and the local mediation
// service finishes a show at once.
#include "engine/core/component.h"

namespace moxo {

class AdvertPlaceholder : public engine::Component {
public:
    static constexpr float kCountdownSeconds = 3;

    // Hands the local mediation service's shows to the placeholder when a window is open (or
    // headless too, for tests that tap it).
    static void Install(bool headlessToo = false);
    // The panel, open on its own (for the screenshot tool); none when it could not be built.
    static AdvertPlaceholder* Open();
    static bool IsOpen();

    float remaining = kCountdownSeconds;

    void Update() override;
    void Close();

private:
    bool earned_ = false;
};

}  // namespace moxo
