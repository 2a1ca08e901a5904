/*
 * Holds moving bodies to a speed the game chooses. The first Get or Set creates one engine system
 * and registers it; Set changes the limit that system reads on each fixed step.
 */
#include "modes/flows/speed_limit.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace veved::flows::SpeedLimit {

namespace {

class Clamp : public engine::System {
public:
    float limit = kDefault;

    void OnFixedStep() override {
        // At the default Box2D's own limit already does the work, so the walk over the bodies is
        // skipped.
        if (limit >= kDefault) return;
        for (b2Body* b = engine::Physics::Box2DWorld().GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody) continue;
            const b2Vec2 v = b->GetLinearVelocity();
            const float speed = v.Length(), cap = limit * engine::Physics::unitScale();
            // Scaling the whole vector lowers the speed and keeps the direction. The cap is above
            // zero, so a speed past it can't be zero in the division.
            if (speed > cap) b->SetLinearVelocity((cap / speed) * v);
        }
    }
    void OnReset() override { limit = kDefault; }
};

// The static makes sure the system is created and added once.
Clamp& System() {
    static Clamp* clamp = [] {
        auto* c = new Clamp;  // lives as long as the engine's list of systems
        engine::Engine::AddSystem(c);
        return c;
    }();
    return *clamp;
}

}  // namespace

float Get() { return System().limit; }

void Set(float unitsPerSecond) {
    System().limit =
        std::isfinite(unitsPerSecond) && unitsPerSecond > 0 ? unitsPerSecond : kDefault;
}

}  // namespace veved::flows::SpeedLimit
