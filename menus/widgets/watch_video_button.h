#pragma once
// A button that keeps pulsing: it grows from its size at start to targetScale and back, one leg
// taking 1 / speed seconds of game time, so it stands still while the game is paused.
#include <cstdint>

#include "engine/core/component.h"

namespace veved {

class WatchVideoButton : public engine::Component {
public:
    float targetScale = 1.1f;
    float speed = 1;  // phase per second

    int32_t direction = 1;
    float lerp = 0;  // 0 at the start size, 1 at the target
    float startScale = 1;

    void Start() override;
    void Update() override;
};

}  // namespace veved
