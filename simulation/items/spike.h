#pragma once
// A spike pops any balloon whose collider touches it.
#include "engine/physics/contact.h"
#include "simulation/items/item.h"

namespace veved::items {

class Spike : public Item, public engine::ContactListener {
public:
    void OnCollisionEnter(const engine::Contact& contact) override;
};

}  // namespace veved::items
