#pragma once
// Home from a challenge level (tap-away, flip, precise): behind a cover the level goes, and the
// challenges menu opens again on the mode's tab when the level was started from it; otherwise
// the home screen starts over. The screen abandons its level and keeps its own flags first.
#include <cstdint>

namespace veved::flows {

void LeaveChallengeLevel(int32_t challengesTab);

}  // namespace veved::flows
