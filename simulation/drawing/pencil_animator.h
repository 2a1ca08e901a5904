#pragma once
// The pencil's drawing animation: the pencil picture rocks on its tip, faster as the finger
// moves faster; speed 0 holds it still.
#include "engine/core/component.h"

namespace veved {

class PencilAnimator : public engine::Component {
public:
    static constexpr float kSwingDegrees = 7;
    static constexpr float kSwingsPerSecond = 2.5f;  // at speed 1

    float speed = 0;
    float phase = 0;  // swings done, for the look only

    void Update() override;
};

}  // namespace veved
