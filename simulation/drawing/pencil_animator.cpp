#include "simulation/drawing/pencil_animator.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace veved {

void PencilAnimator::Update() {
    phase += speed * kSwingsPerSecond * engine::Time::deltaTime();
    phase -= std::floor(phase);
    // Half-degree steps: the same few angles come back every swing, so the renderer turns the
    // picture once per angle instead of every frame, and nobody sees the steps.
    float angle = kSwingDegrees * std::sin(phase * 2 * engine::kPi);
    gameObject()->SetLocalRotation(std::round(angle * 2) / 2);
}

}  // namespace veved
