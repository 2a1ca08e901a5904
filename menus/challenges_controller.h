#pragma once
// The challenges menu. Until it is built, only what its openers hand over before they load it.
#include <string>

namespace veved {

class ChallengesController {
public:
    // Where the menu goes back to on Home: "Main" or "Game".
    static inline std::string previousScene;
    // The tab the menu opens on (1: the tap-away challenge), set by the screens that open it.
    static inline int tabTarget = 0;
};

}  // namespace veved
