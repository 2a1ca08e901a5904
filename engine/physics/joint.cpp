/*
 * Builds Box2D joints from the settings held by the components and rebuilds them when those
 * settings change. The shared setters store a value and call Changed, which for a registered joint
 * runs DestroyNow and then TryCreate inside World::Mutate. TryCreate works out the two bodies and
 * their local anchors, and the subclass's Create turns that Frame into a Box2D definition. Hinge
 * settings take another path: they go straight into the live joint, and the stored copies serve
 * the next Create.
 */
#include "engine/physics/joint.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::World;

namespace {
// Box2D bodies have no scale, so an anchor in object space is multiplied out before it becomes
// body-local.
Vec2 Scaled(const GameObject* o, Vec2 v) {
    Vec2 s = o->lossyScale();
    return {v.x * s.x, v.y * s.y};
}
// An axis scaled to 0 gives 0 instead of a division by zero: scale (2, 0) turns (3, 5) into (1.5,
// 0).
Vec2 Unscaled(const GameObject* o, Vec2 v) {
    Vec2 s = o->lossyScale();
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0};
}

// What every kind of joint takes from its frame: the bodies, their anchors and the pose between
// them as it is now.
template <typename Def, typename Frame>
void FillFrame(Def& d, const Frame& f, bool collide) {
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA.Set(f.anchorAX, f.anchorAY);
    d.localAnchorB.Set(f.anchorBX, f.anchorBY);
    // The present angle between the bodies becomes the joint's zero: with A at 30 degrees and B at
    // 90, a difference of 60 reads as 0. Each rebuild takes a new zero.
    d.referenceAngle = f.bodyB->GetAngle() - f.bodyA->GetAngle();
    d.collideConnected = collide;
}
}  // namespace

Rigidbody* Joint::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_.Reset(body);
    // Remembered apart from the handle, so that TryCreate can tell a lost body from none given and
    // does not pin the joint to the ground instead.
    hasConnected_ = body != nullptr;
    Changed();
}

void Joint::SetAnchor(Vec2 a) {
    anchor_ = a;
    Changed();
}

void Joint::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    // Must be off before Changed, or TryCreate would overwrite the anchor just given.
    autoConfigure_ = false;
    Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Changed();
}

void Joint::SetEnableCollision(bool on) {
    collide_ = on;
    Changed();
}

void Joint::OnEnable() {
    World::Get().Mutate([this] { World::Get().AddJoint(this); });
}

void Joint::OnDisable() {
    World::Get().Mutate([this] { World::Get().RemoveJoint(this); });
}

void Joint::OnDestroy() {
    if (registered_) World::Get().Mutate([this] { World::Get().RemoveJoint(this); });
}

void Joint::Changed() {
    // An unregistered joint only keeps the new values; TryCreate reads them when it next runs.
    if (!registered_) return;
    World::Get().Mutate([this] {
        // The old joint goes first, because TryCreate returns at once while joint_ is set.
        DestroyNow();
        TryCreate();
    });
}

void Joint::DestroyNow() {
    if (!joint_) return;
    World::Get().box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Returns whether the joint exists afterwards. False leaves the component unchanged when a body is
// missing, so the call can be repeated later.
bool Joint::TryCreate() {
    if (joint_) return true;
    Rigidbody* rb = attachedRigidbody();
    if (!rb || !rb->box2dBody()) return false;
    World& w = World::Get();
    b2Body* a = nullptr;
    Rigidbody* other = nullptr;
    if (hasConnected_) {
        other = connected_.Get();
        if (!other || !other->box2dBody()) return false;
        a = other->box2dBody();
    } else {
        a = w.Ground();
    }
    b2Body* b = rb->box2dBody();
    // Box2D requires two different bodies for a joint.
    if (a == b) return false;
    b2Vec2 localB = ToB2(Scaled(gameObject(), anchor_));
    b2Vec2 localA;
    if (autoConfigure_) {
        // Both anchors are put on the same world point, so the joint starts with nothing to pull
        // together. The result is also stored, in the connected object's space or in world space,
        // and stays as the anchor if automatic mode is turned off.
        b2Vec2 world = b->GetWorldPoint(localB);
        localA = a->GetLocalPoint(world);
        connectedAnchor_ = other ? Unscaled(other->gameObject(), FromB2(localA)) : FromB2(world);
    } else {
        localA = other ? ToB2(Scaled(other->gameObject(), connectedAnchor_))
                       : a->GetLocalPoint(ToB2(connectedAnchor_));
    }
    Frame f{a, b, localA.x, localA.y, localB.x, localB.y};
    joint_ = Create(w.box2d(), f);
    // This is the address of the Joint base, so it must be read back as a Joint*.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return joint_ != nullptr;
}

// ---- Fixed --------------------------------------------------------------------------------

void FixedJoint::SetFrequency(float hz) {
    frequency_ = hz;
    Changed();
}

void FixedJoint::SetDampingRatio(float ratio) {
    damping_ = ratio;
    Changed();
}

b2Joint* FixedJoint::Create(b2World& world, const Frame& f) {
    b2WeldJointDef d;
    FillFrame(d, f, enableCollision());
    // At 0 the stiffness stays 0, which Box2D's weld treats as rigid. Above 0 only the turning is
    // springy; the anchors are still held together.
    if (frequency_ > 0)
        b2AngularStiffness(d.stiffness, d.damping, frequency_, damping_, f.bodyA, f.bodyB);
    return world.CreateJoint(&d);
}

// ---- Hinge --------------------------------------------------------------------------------

namespace {
// The unchecked cast holds because a hinge's joint comes only from HingeJoint::Create, which makes
// a revolute joint.
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    // Changed in place, not rebuilt, so the hinge keeps its zero angle.
    if (box2dJoint()) Revolute(box2dJoint())->EnableMotor(on);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (box2dJoint()) Revolute(box2dJoint())->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
}

void HingeJoint::SetMaxMotorTorque(float torque) {
    maxTorque_ = torque;
    if (box2dJoint()) Revolute(box2dJoint())->SetMaxMotorTorque(physics_detail::ToB2Torque(torque));
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    if (box2dJoint()) Revolute(box2dJoint())->EnableLimit(on);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Sorted because Box2D requires lower <= upper: (30, -45) is kept as -45 and 30.
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    if (box2dJoint()) Revolute(box2dJoint())->SetLimits(lower_ * kDeg2Rad, upper_ * kDeg2Rad);
}

float HingeJoint::jointAngle() const {
    return box2dJoint() ? Revolute(box2dJoint())->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint::jointSpeed() const {
    return box2dJoint() ? Revolute(box2dJoint())->GetJointSpeed() * kRad2Deg : 0;
}

b2Joint* HingeJoint::Create(b2World& world, const Frame& f) {
    b2RevoluteJointDef d;
    FillFrame(d, f, enableCollision());
    // Settings made before the joint existed, or before a rebuild, take effect here.
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_ * kDeg2Rad;
    d.maxMotorTorque = physics_detail::ToB2Torque(maxTorque_);
    d.enableLimit = useLimits_;
    d.lowerAngle = lower_ * kDeg2Rad;
    d.upperAngle = upper_ * kDeg2Rad;
    return world.CreateJoint(&d);
}

}  // namespace engine
