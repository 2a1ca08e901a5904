/*
 * Keeps the table that tells whether a handle's target still exists. An entity takes a slot, the
 * last freed one first, and remembers the slot's generation; destroying it raises the generation,
 * so handles to the former occupant do not match the next one.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    uint32_t gen = 1;
    bool live = false;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Entity::Entity() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[slot_].live = true;
    gen_ = slots[slot_].gen;
}

Entity::~Entity() {
    auto& s = Slots()[slot_];
    // MarkDestroyed may have raised it already; the test keeps it to one raise per occupant.
    if (s.gen == gen_) ++s.gen;
    s.live = false;
    FreeSlots().push_back(slot_);
}

void Entity::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    auto& s = Slots()[slot_];
    if (s.gen == gen_) ++s.gen;
}

bool HandleAlive(uint32_t slot, uint32_t gen) {
    auto& slots = Slots();
    return slot < slots.size() && slots[slot].live && slots[slot].gen == gen;
}

}  // namespace engine
