#include "simulation/items/pinwheel_power.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace veved::items {

float PinwheelPower1::FoldedTurn(float from, float to) {
    // In double: a wheel that has spun for long holds a large angle, and the fold of a small
    // turn must not lose it.
    const double turn = double(to) - double(from);
    double d = turn - std::floor(turn / 360) * 360;
    if (d < 0 || d >= 360) d = 0;
    if (d > 180) d -= 360;
    return float(d);
}

void PinwheelPower1::Start() {
    // The level text has turned the item since its body was made; read the body once it knows.
    engine::Physics::SyncTransforms();
    if (auto* body = rb.Get()) lastRotation = body->rotation();
}

void PinwheelPower1::Update() {
    auto* body = rb.Get();
    if (!body) return;
    const float r = body->rotation();
    if (r == lastRotation) return;
    power += std::abs(FoldedTurn(lastRotation, r));
    lastRotation = r;
}

}  // namespace veved::items
