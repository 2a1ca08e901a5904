#include "simulation/drawing/pencil_animator.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace veved {

void PencilAnimator::Update() {
    phase += speed * kSwingsPerSecond * engine::Time::deltaTime();
    phase -= std::floor(phase);
    gameObject()->SetLocalRotation(kSwingDegrees * std::sin(phase * 2 * engine::kPi));
}

}  // namespace veved
