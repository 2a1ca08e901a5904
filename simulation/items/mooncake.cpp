#include "simulation/items/mooncake.h"

#include "engine/core/object.h"
#include "simulation/items/glass.h"

namespace veved::items {

namespace {
// Below this start distance the cake is already in the mouth.
constexpr float kMinDistance = 1e-4f;
}  // namespace

void Mooncake::Start() { state = State::Idle; }

engine::Vec2 Mooncake::Mouth() {
    if (Glass* g = glass.Get()) {
        engine::GameObject* m = g->mouthMarker.Get();
        lastMouth_ = m ? m->position() : g->gameObject()->position();
    }
    return lastMouth_;
}

// Contacts arrive after the physics step, so the body may be changed here.
void Mooncake::OnCollisionEnter(const engine::Contact& contact) {
    if (eating_ || state != State::Idle) return;
    engine::GameObject* other = contact.otherObject();
    if (!other || other->name != "Glass") return;
    Glass* g = other->GetComponentInParent<Glass>();
    if (!g) return;
    eating_ = true;
    glass = g;
    g->ForceEating();
    startDistance = (Mouth() - gameObject()->position()).Length();
    if (auto* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetSimulated(false);
    }
    if (auto* c = collider.Get()) c->SetEnabled(false);
}

void Mooncake::Update() {
    if (state != State::Idle) return;
    engine::GameObject* go = gameObject();
    if (eating_) {
        // A resting body woken by the level's start must not fall back into the physics.
        if (auto* body = rb.Get(); body && !body->isKinematic()) body->SetKinematic(true);
        const engine::Vec2 p = go->position();
        const engine::Vec2 m = Mouth();
        const float left = (m - p).Length();
        // A cake touching the glass right at its mouth is eaten at once, with no 0 / 0.
        const float ratio = startDistance > kMinDistance ? left / startDistance : 0;
        go->SetPosition(p + (m - p) * kApproach);
        go->SetLocalScale({ratio, ratio});
        if (ratio < kEatenShare) {
            state = State::Eaten;
            go->SetActive(false);
            return;
        }
    }
    if (go->position().y < kFallLine) {
        state = State::Fallen;
        go->SetActive(false);
    }
}

}  // namespace veved::items
