#include "simulation/items/reactive.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/spawner.h"

namespace veved::items {

void Rigidbody2DStopper::OnEnable() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (auto* body = rb.Get()) body->SetSimulated(true);
}

void Rigidbody2DStopper::Update() {
    auto* body = rb.Get();
    if (!body || !enabled() || body->position().y >= kFallLine) return;
    body->SetSimulated(false);
    SetEnabled(false);
    onDisabled.Raise();
    engine::GameObject* go = gameObject();
    if (destroyOnDisabled) {
        engine::GameObject::Destroy(go);
    } else if (unSpawnOnDisabled) {
        if (auto* spawner = brisvel::Spawner::Instance()) spawner->UnSpawn(go);
    }
}

void RemoveOnTouch::Update() {
    if (!engine::Input::GetPointerDown()) return;
    // One tap, one test: the point is tested once per frame for every switch, so removing the
    // first object found does not let the tap reach the one beneath it in the same frame.
    // Keyed on the point too: the frame count starts again after an engine reset, and a tap of
    // a later run on the same frame number must not reuse the earlier run's answer.
    static long long testedFrame = -1;
    static engine::Vec2 testedAt{};
    static engine::Ref<engine::GameObject> firstHit;
    const engine::Vec2 at = engine::Input::pointerPosition();
    if (testedFrame != engine::Time::frameCount() || testedAt != at) {
        testedFrame = engine::Time::frameCount();
        testedAt = at;
        firstHit.Reset();
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        engine::Vec2 world = cam->ScreenToWorldPoint(at);
        if (engine::Collider* first = engine::Physics::OverlapPoint(world))
            firstHit = first->gameObject();
    }
    engine::GameObject* hit = firstHit.Get();
    if (!hit || (hit != gameObject() && !hit->IsChildOf(gameObject()))) return;
    onRemoved.Raise();
    engine::GameObject::Destroy(gameObject());
}

void ParticleTimer::Update() {
    currentDuration -= engine::Time::deltaTime();
    if (currentDuration > 0) return;
    if (auto* spawner = brisvel::Spawner::Instance()) spawner->UnSpawn(gameObject());
}

}  // namespace veved::items
