#pragma once
// The announcement of a newly opened Roz'u Dovaz part (scene "DontSpillPart2Unlocked"). Until
// it is built, only what its opener hands over before the load.
#include <cstdint>

namespace veved {

class DontSpillPart2UnlockedController {
public:
    // The range of levels the announcement shows.
    static inline int64_t LevelStart = 0;
    static inline int64_t LevelEnd = 0;
};

}  // namespace veved
