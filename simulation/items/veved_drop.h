#pragma once
// One drop of water: a pooled object ("drop") with a dynamic body, a circle collider, the tag
// "Drop" and the layer "Veved". The water camera sees the drops; nothing draws them one by one.
// Count is the number of drops in play, which the modes read to tell whether water still moves.
#include <cstdint>

#include "engine/core/component.h"

namespace veved::items {

class VevedDrop : public engine::Component {
public:
    static constexpr const char* kTemplate = "Items/VevedDrop";
    static constexpr const char* kPoolId = "drop";
    static constexpr const char* kTag = "Drop";
    static constexpr const char* kLayer = "Veved";
    // Radius 0.1 keeps 500 drops near 1-3 ms of physics per step and merges well in the water
    // surface; the mass is that of water at this size, so a pour cannot shove a glass away.
    static constexpr float kRadius = 0.1f;
    static constexpr float kMass = 0.03f;
    // Enough for the longest pour of a level with room to spare; the pool grows past it.
    static constexpr int32_t kPoolCapacity = 600;
    // Pipes wait while this many drops are in play, so no level can flood the world: shipped
    // levels pour at most 320 in all.
    static constexpr int32_t kMaxInPlay = 1000;

    float minScale = 1;
    float maxScale = 1;

    static int32_t Count() { return count; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline int32_t count = 0;
};

}  // namespace veved::items
