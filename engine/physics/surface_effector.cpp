/*
 * Copies one speed into the colliders on the object while the effector is enabled and zeroes it on
 * disable; PreSolve in the world reads it there.
 */
#include "engine/physics/surface_effector.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace engine {

void SurfaceEffector::SetSpeed(float speed) {
    speed_ = speed;
    if (isActiveAndEnabled()) Apply(true);
}

void SurfaceEffector::OnEnable() { Apply(true); }
void SurfaceEffector::OnDisable() { Apply(false); }

void SurfaceEffector::Apply(bool on) {
    for (auto* c : gameObject()->GetComponents<Collider>()) {
        c->hasSurfaceSpeed_ = on;
        c->surfaceSpeed_ = on ? speed_ : 0;
    }
}

}  // namespace engine
