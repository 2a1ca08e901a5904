#include "simulation/drawing/line.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/spawner.h"
#include "simulation/drawing/rainbow_controller.h"

namespace veved {

void Line::Awake() {
    if (!rb) rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!lineRenderer) lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    rainbow_ = gameObject()->GetComponent<RainbowController>();
    colliders.reserve(kColliderCapacity);
}

RainbowController* Line::rainbow() const { return rainbow_.Get(); }

void Line::OnEnable() {
    if (auto* lr = lineRenderer.Get()) lr->sortingLayerName = "Line";
}

void Line::Init(bool gradient) {
    gameObject()->SetPosition({0, 0});
    gameObject()->SetRotation(0);
    if (auto* body = rb.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    if (gradient)
        if (auto* r = rainbow()) r->Init();
}

void Line::SetInkColor(engine::Color color) {
    if (auto* lr = lineRenderer.Get())
        lr->colorGradient = engine::Gradient({{color, 1.f}}, {{1.f, 1.f}});
}

void Line::ClearColliders() {
    auto* spawner = brisvel::Spawner::Instance();
    if (!spawner) return;
    // A dynamic body works its mass out again for every shape it loses; a kinematic one has
    // none to work out, so a long line lets go of its segments in linear time.
    if (auto* body = rb.Get(); body && !colliders.empty())
        body->SetBodyType(engine::BodyType::Kinematic);
    for (auto& c : colliders)
        if (engine::BoxCollider* box = c.Get()) {
            // Idle segment colliders wait switched off, as the next stroke wants them.
            box->SetEnabled(false);
            spawner->UnSpawn(box->gameObject());
        }
    colliders.clear();
}

void Line::OnDisable() {
    // A scene going away takes its lines with their colliders; only a return to the pool must
    // have cleared them first.
    if (!gameObject()->IsDestroyed() && (!colliders.empty() || gameObject()->childCount() > 0))
        engine::Log::Error("ClearColliders must be called before destroying lines");
    if (auto* lr = lineRenderer.Get()) lr->SetPositionCount(0);
}

void Line::Update() {
    if (gameObject()->position().y >= kFallLimit) return;
    ClearColliders();
    if (auto* spawner = brisvel::Spawner::Instance()) spawner->UnSpawn(gameObject());
}

}  // namespace veved
