/*
 * Returns each tagged drop that enters the trigger to the spawner, or destroys it when there is
 * none; other objects are left alone.
 */
#include "simulation/veved_destroyer.h"

#include "engine/core/object.h"
#include "framework/spawner.h"
#include "simulation/items/veved_drop.h"

namespace veved {

void VevedDestroyer::SetEnabled(bool enabled) {
    // Colliders are switched, so the component itself stays enabled.
    for (auto* c : gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(enabled);
}

void VevedDestroyer::OnTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* other = contact.otherObject();
    if (!other || !other->CompareTag(items::VevedDrop::kTag)) return;
    if (auto* spawner = brisvel::Spawner::Instance()) spawner->UnSpawn(other);
    else engine::GameObject::Destroy(other);
}

}  // namespace veved
