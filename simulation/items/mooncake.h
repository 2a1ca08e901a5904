#pragma once
// A cake that falls like any body until it touches a glass; then it leaves the physics and
// flies into the glass's mouth, shrinking as it goes, and is eaten. A cake that drops out of
// the level has fallen. The Mooncake event reads `state`.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "simulation/items/item.h"

namespace veved::items {

class Glass;

class Mooncake : public Item, public engine::ContactListener {
public:
    static constexpr const char* kTemplate = "Items/Mooncake";
    static constexpr float kApproach = 0.09f;    // of the way to the mouth, each frame
    static constexpr float kEatenShare = 0.05f;  // of the start distance still to go
    static constexpr float kFallLine = -8;

    enum class State : int32_t { Idle = 0, Eaten = 1, Fallen = 2 };
    State state = State::Idle;
    engine::Ref<Glass> glass;  // the glass eating it, from the first touch
    float startDistance = 0;   // to the mouth, at that touch
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> collider;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    engine::Vec2 Mouth();
    bool eating_ = false;
    engine::Vec2 lastMouth_{};  // where the mouth was, should the glass go
};

}  // namespace veved::items
