/*
 * Counts live contact listeners and moves an epoch whenever one is made or destroyed, which lets
 * colliders spot an outdated listener cache.
 */
#include "engine/physics/contact.h"

#include "engine/physics/collider.h"

namespace engine {

namespace {
uint64_t epoch = 1;
int live = 0;
}  // namespace

GameObject* Contact::otherObject() const {
    return otherCollider ? otherCollider->gameObject() : nullptr;
}

ContactListener::ContactListener() {
    ++epoch;
    ++live;
}
// A copy must count itself too, as its destructor will lower the live count.
ContactListener::ContactListener(const ContactListener&) : ContactListener() {}
ContactListener::~ContactListener() {
    ++epoch;
    --live;
}

namespace physics_detail {
uint64_t ListenerEpoch() { return epoch; }
int LiveListenerCount() { return live; }
}  // namespace physics_detail

}  // namespace engine
