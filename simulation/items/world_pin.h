#pragma once
// Joints to the world on this object hold it where the level put it. They were made when the
// object woke, at the template's pose; on its first frame they are made again from the pose
// the level text gave.
#include "engine/core/component.h"

namespace veved::items {

class WorldPin : public engine::Component {
public:
    void Start() override;
};

}  // namespace veved::items
