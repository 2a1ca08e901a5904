#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <optional>

#include "engine/core/object.h"
#include "engine/physics/world.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::World;

void Rigidbody::OnEnable() {
    World::Get().Mutate([this] { World::Get().AddBody(this); });
}

void Rigidbody::OnDisable() {
    World::Get().Mutate([this] { World::Get().RemoveBody(this); });
}

void Rigidbody::OnDestroy() {
    if (body_) World::Get().Mutate([this] { World::Get().RemoveBody(this); });
}

void Rigidbody::Apply() {
    if (!body_) return;
    body_->SetLinearVelocity(ToB2(velocity_));
    body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    body_->SetBullet(bullet_);
    body_->SetFixedRotation(freezeRotation_);
}

void Rigidbody::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives the mass from density; keep the shapes' spread and scale it to our mass.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        float f = mass_ / md.mass;
        md.mass = mass_;
        md.I *= f;
    } else {
        md.mass = mass_;
        md.center.SetZero();
        md.I = 0;
    }
    body_->SetMassData(&md);
}

void Rigidbody::SetBodyType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (body_)
        World::Get().Mutate([this] {
            if (!body_) return;
            body_->SetType(ToB2(type_));
            ApplyMass();
        });
}

void Rigidbody::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (body_)
        World::Get().Mutate([this] {
            if (!body_) return;
            body_->SetEnabled(simulated_);
        });
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::SetLinearDamping(float d) {
    linearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody::SetAngularDamping(float d) {
    angularDamping_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        ApplyMass();
    }
}

void Rigidbody::SetBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

Vec2 Rigidbody::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

Vec2 Rigidbody::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject()->position();
}

float Rigidbody::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->rotation();
}

namespace {
// Puts the body where its object now is, at once or right after a step in progress; what is not
// given stays the body's own.
void Teleport(Rigidbody* rb, std::optional<Vec2> position, std::optional<float> degrees) {
    if (!rb->box2dBody()) return;
    World::Get().Mutate([rb, position, degrees] {
        b2Body* b = rb->box2dBody();
        if (!b) return;
        b->SetTransform(position ? ToB2(*position) : b->GetPosition(),
                        degrees ? *degrees * kDeg2Rad : b->GetAngle());
        b->SetAwake(true);
        World::Remember(rb);
    });
}
}  // namespace

void Rigidbody::SetPosition(Vec2 p) {
    gameObject()->SetPosition(p);
    Teleport(this, p, std::nullopt);
}

void Rigidbody::SetRotation(float degrees) {
    gameObject()->SetRotation(degrees);
    Teleport(this, std::nullopt, degrees);
}

void Rigidbody::MovePosition(Vec2 p) {
    if (!body_) {
        gameObject()->SetPosition(p);
        return;
    }
    auto& moved = World::Get().moved_;
    if (!hasMoveTarget_ && !hasRotateTarget_) moved.push_back(this);
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody::MoveRotation(float degrees) {
    if (!body_) {
        gameObject()->SetRotation(degrees);
        return;
    }
    auto& moved = World::Get().moved_;
    if (!hasMoveTarget_ && !hasRotateTarget_) moved.push_back(this);
    hasRotateTarget_ = true;
    rotateTarget_ = degrees;
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_) {
        if (mode == ForceMode::Impulse && type_ == BodyType::Dynamic) velocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode::Force) body_->ApplyForceToCenter(ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return AddForce(force, mode);
    if (mode == ForceMode::Force) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
