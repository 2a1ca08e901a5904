#pragma once
// The challenge-mode tutorial popup (scene "TutorialChallenges"). Until it is built, only what
// its opener hands over before the load.
#include <cstdint>

namespace veved {

class TutorialChallengesController {
public:
    enum class ChallengeType { DontSpill = 0, FlippyGlass = 1, Precise = 2 };
    // The mode the next popup presents.
    static inline ChallengeType challengeType = ChallengeType::DontSpill;
};

}  // namespace veved
