#pragma once
// The challenges menu. Until it is built, only what its openers hand over before they load it.
#include <string>

namespace veved {

class ChallengesController {
public:
    // Where the menu goes back to on Home: "Main" or "Game".
    static inline std::string previousScene;
};

}  // namespace veved
