#pragma once
// Contact events. A component that also derives from ContactListener hears the contacts of the
// colliders on its object and, for a body, of every collider attached to that body. Events of a
// physics step are gathered while Box2D works and delivered after the step; a side that was
// destroyed or switched off in the meantime is left out.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One side's view of a contact: `collider` is the listener's own collider.
struct Contact {
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    Rigidbody* rigidbody = nullptr;  // none for a collider without a body
    Rigidbody* otherRigidbody = nullptr;
    // World points where the two touch: up to two for solids; for triggers one point that lies
    // in both shapes. Exit events carry none.
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;            // from this side towards the other (solids only)
    Vec2 relativeVelocity;  // the other's velocity minus ours at the first point

    GameObject* otherObject() const;
    Vec2 point() const { return points[0]; }
};

class ContactListener {
public:
    ContactListener();
    virtual ~ContactListener();
    ContactListener(const ContactListener&);
    ContactListener& operator=(const ContactListener&) = default;

    virtual void OnCollisionEnter(const Contact& contact) {}
    virtual void OnCollisionStay(const Contact& contact) {}
    virtual void OnCollisionExit(const Contact& contact) {}
    virtual void OnTriggerEnter(const Contact& contact) {}
    virtual void OnTriggerStay(const Contact& contact) {}
    virtual void OnTriggerExit(const Contact& contact) {}
};

namespace physics_detail {
// Changes whenever a listener is made or goes, so colliders know when to look again.
uint64_t ListenerEpoch();
int LiveListenerCount();
}  // namespace physics_detail

}  // namespace engine
