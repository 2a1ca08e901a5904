#pragma once
// Makes the colliders on its object carry what touches them along their surface, like a belt:
// a positive speed moves things on top to the right (the surface runs clockwise around the
// shape). Friction decides how firmly things are carried.
#include "engine/core/component.h"

namespace engine {

class SurfaceEffector : public Component {
public:
    float speed() const { return speed_; }
    void SetSpeed(float speed);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool on);
    float speed_ = 0;
};

}  // namespace engine
