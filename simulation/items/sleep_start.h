#pragma once
// Keeps a dynamic body still (kinematic) until the level's simulation starts.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"

namespace veved::items {

class SleepStart : public engine::Component {
public:
    // Makes the body dynamic. Called before the object first starts, it leaves it dynamic.
    void Simulate();
    engine::Rigidbody* rb() const { return rb_.Get(); }

    void Start() override;

private:
    engine::Ref<engine::Rigidbody> rb_;
    bool looked_ = false;  // rb was looked up (it may be none)
};

}  // namespace veved::items
