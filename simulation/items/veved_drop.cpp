#include "simulation/items/veved_drop.h"

#include <random>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace veved::items {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng(20240611u);
    return rng;
}
}  // namespace

void VevedDrop::OnEnable() {
    float s = minScale;
    if (maxScale > minScale) s = std::uniform_real_distribution<float>(minScale, maxScale)(Rng());
    gameObject()->SetLocalScale({s, s});
    // A drop back from the pool would otherwise fly off with the speed it had when returned.
    if (auto* rb = gameObject()->GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    ++count;
}

void VevedDrop::OnDisable() { --count; }

}  // namespace veved::items
