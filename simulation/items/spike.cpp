/*
 * On contact, looks for a Balloon on the other object and pops it; anything else is left alone.
 */
#include "simulation/items/spike.h"

#include "engine/core/object.h"
#include "simulation/items/balloon.h"

namespace veved::items {

void Spike::OnCollisionEnter(const engine::Contact& contact) {
    if (engine::GameObject* other = contact.otherObject())
        if (auto* balloon = other->GetComponent<Balloon>()) balloon->Pop();
}

}  // namespace veved::items
