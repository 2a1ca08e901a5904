#pragma once
// Lets a particle effect run on real time, so it keeps moving while the game is paused by the
// time scale: every frame the effect on this object (children included) is advanced by the
// frame's real time, without restarting it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"

namespace brisvel {

class UnscaledTimeParticleSystem : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;  // found on first use

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Advance();
    engine::RoutineId routine_ = 0;
};

}  // namespace brisvel
