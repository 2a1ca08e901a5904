#include "simulation/items/turbine.h"

#include "engine/core/time.h"

namespace veved::items {

void Turbine1::Update() {
    if (auto* body = rb.Get()) {
        // The physics steps turn it by speed x the frame time, and what it touches feels it.
        body->SetAngularVelocity(data.speed);
    } else {
        gameObject()->SetRotation(gameObject()->rotation() +
                                  data.speed * engine::Time::deltaTime());
    }
    // The arrow is drawn turning clockwise; mirrored, it shows the counter-clockwise turn.
    if (auto* a = arrow.Get()) a->SetLocalScale({data.speed >= 0 ? -1.f : 1.f, 1});
}

void Turbine1::LateUpdate() {
    if (auto* a = arrow.Get()) a->SetRotation(0);
}

void Turbine1::OnDisable() {
    if (auto* body = rb.Get()) body->SetAngularVelocity(0);
}

}  // namespace veved::items
