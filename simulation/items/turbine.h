#pragma once
// A wheel that turns by itself at a fixed speed, with an arrow over it that shows which way
// and stays upright. The wheel is a kinematic body given the speed as its turning velocity, so
// water and bodies touching it are carried along as by a moving wheel, not shoved by a
// teleported one.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "simulation/items/item.h"

namespace veved::items {

class Turbine1 : public Item {
public:
    static constexpr const char* kTemplate = "Items/Turbine1";

    // Set on the template; the item data is empty text, as for the base Item.
    struct Data {
        float speed = 0;  // degrees per second, counter-clockwise
    };
    Data data;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Rigidbody> rb;  // kinematic

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace veved::items
