#pragma once
// The pinwheel generator: a wheel on a hinge that the water turns. Its power is the number of
// degrees the wheel has turned, either way.
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "simulation/items/power_generator.h"

namespace veved::items {

class PinwheelPower1 : public PowerGenerator {
public:
    static constexpr const char* kTemplate = "Items/PinwheelPower1";

    engine::Ref<engine::Rigidbody> rb;  // the wheel's body
    float lastRotation = 0;             // degrees, at the last change

    // The turn from one rotation to another folded into (-180, 180] degrees: a frame's turn
    // of more than half a circle counts as the shorter turn the other way.
    static float FoldedTurn(float from, float to);

    void Start() override;
    void Update() override;
};

}  // namespace veved::items
