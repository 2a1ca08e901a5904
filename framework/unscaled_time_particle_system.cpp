/*
 * Steps a particle effect by unscaled frame time from a routine that lives between OnEnable and
 * OnDisable.
 */
#include "framework/unscaled_time_particle_system.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace brisvel {

void UnscaledTimeParticleSystem::OnEnable() {
    if (!particles) particles = gameObject()->GetComponent<engine::ParticleSystem>();
    routine_ = StartRoutine(Advance());
}

void UnscaledTimeParticleSystem::OnDisable() {
    StopRoutine(routine_);
    routine_ = 0;
}

engine::Routine UnscaledTimeParticleSystem::Advance() {
    for (;;) {
        // The reference is resolved again each frame; a frame without an effect just passes.
        if (auto* p = particles.Get()) p->Simulate(engine::Time::unscaledDeltaTime(), true, false);
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace brisvel
