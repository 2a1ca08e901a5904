#pragma once
// Physics layers: up to 16 named layers (Box2D's filter bits), a symmetric collision matrix and
// masks for queries. An object's layer is GameObject::layer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

constexpr int kMaxPhysicsLayers = 16;

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kMaxPhysicsLayers ? LayerMask(1u << layer) : LayerMask();
    }
    // Unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);

    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value & 0xFFFFu); }
    constexpr bool operator==(const LayerMask&) const = default;
};

namespace Layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
// Names the game uses; slots without a name are free for SetName.
constexpr const char* kDefaultNames[kMaxPhysicsLayers] = {"Default",   "Line",  "Ignore Raycast",
                                                          "Obstacles", "Veved", "Glass",
                                                          "",          "",      "",
                                                          "",          "",      "",
                                                          "",          "",      "",
                                                          ""};

void SetName(int layer, std::string name);
// Whether colliders on the two layers touch; the matrix is symmetric, everything collides at
// first.
void SetCollision(int a, int b, bool collide);
bool GetCollision(int a, int b);
// The mask a layer's colliders collide with.
LayerMask CollisionMask(int layer);
// Every layer but "Ignore Raycast": what queries see when no mask is given.
constexpr LayerMask DefaultRaycastLayers() { return ~LayerMask::Of(kIgnoreRaycast); }
// Back to the built-in names and an all-colliding matrix.
void ResetToDefaults();
// Bumped whenever the matrix changes, so the world can refresh its filters.
uint32_t MatrixVersion();
}  // namespace Layers

}  // namespace engine
