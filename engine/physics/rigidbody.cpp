/*
 * Keeps a rigid body's settings and mirrors them into its Box2D body while it has one. Setters
 * write the field first, so the value outlives the body, and then pass it on if a body exists.
 * Changes that Box2D cannot take in the middle of a step go through World's Mutate, and what runs
 * there looks at the body again, as it may be gone by then. Values that are not finite are refused
 * in the mass, velocity, force and torque calls, with one error line per kind. Angles are degrees
 * here and radians in Box2D.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/world.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::ToB2Torque;
using physics_detail::World;

void Rigidbody::OnEnable() {
    World::Get().Mutate([this] { World::Get().AddBody(this); });
}

void Rigidbody::OnDisable() {
    World::Get().Mutate([this] { World::Get().RemoveBody(this); });
}

void Rigidbody::OnDestroy() {
    // A body that has already been removed needs no second removal.
    if (body_) World::Get().Mutate([this] { World::Get().RemoveBody(this); });
}

// Hands the stored settings to the body. Changing the fixed rotation makes Box2D recompute the
// mass from the fixtures, so ApplyMass has to come after this.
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

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// The caller's flag limits the log to one line, so a bad value set every frame does not flood it.
// Velocity, force, torque and pose problems share poseLogged_, while mass problems use
// massLogged_.
void Refused(const Rigidbody* rb, bool& logged, const std::string& what) {
    if (logged) return;
    logged = true;
    Log::Error("Physics: body \"" + rb->gameObject()->name + "\" " + what + ".");
}
}  // namespace

void Rigidbody::ApplyMass() {
    // Box2D gives mass to dynamic bodies only.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The fixtures carry no density (see World::Build), so the sums Box2D would make from a
    // density of 1 are made here, in its order and in its floats, then scaled to our mass.
    float mass = 0, inertia = 0;
    b2Vec2 center = b2Vec2_zero;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData piece;
        f->GetShape()->ComputeMass(&piece, 1.0f);
        mass += piece.mass;
        center += piece.mass * piece.center;
        inertia += piece.I;
    }
    // Until here center is a sum weighted by mass; dividing by the total makes it the centre of
    // mass.
    if (mass > 0.0f) center *= 1.0f / mass;
    const bool turns = !body_->IsFixedRotation();
    // About the centre, as Box2D keeps it; it asserts when this is not positive.
    const float centred = inertia > 0.0f && turns ? inertia - mass * b2Dot(center, center) : 0.0f;
    b2MassData md;
    md.mass = mass;
    md.center = center;
    // SetMassData expects the inertia about the body's origin and subtracts mass times the squared
    // distance to the centre itself, so that term is added back here.
    md.I = centred + mass * b2Dot(center, center);
    if (md.mass > 0) {
        // Inertia grows in proportion to mass. If the shapes sum to 4 and mass_ is 2, f is 0.5 and
        // the inertia is halved; the centre stays where it is.
        float f = mass_ / md.mass;
        md.mass = mass_;
        md.I *= f;
    } else {
        // With no shape area to go by, the body acts as a point mass at its origin that torque
        // cannot turn.
        md.mass = mass_;
        md.center.SetZero();
        md.I = 0;
    }
    if (md.I > 0.0f && turns) {
        // What SetMassData keeps, in its floats. Lopsided bodies (a small shape far from the
        // body's origin) lose it to rounding; a few ulps of room cover a differently built Box2D.
        const float kept = md.I - md.mass * b2Dot(md.center, md.center);
        // The inertia left after the subtraction must be more than a millionth of the whole, and
        // its inverse must be finite, because Box2D stores and uses that inverse.
        const bool fits = inertia > 0.0f && centred > 0.0f && Finite(md.I) && Finite(md.center) &&
                          kept > 1e-6f * md.I && std::isfinite(1.0f / kept);
        if (!fits) {
            Refused(this, massLogged_,
                    "does not turn: its inertia about its centre (" + Num(kept) +
                        ") would not be finite and positive; its shapes are too small for how "
                        "far from the body they lie");
            // An inertia of 0 makes Box2D skip its own subtraction and the assert with it. The
            // body still moves but does not turn.
            md.I = 0;
        }
    }
    if (!Finite(md.center)) md.center.SetZero();
    body_->SetMassData(&md);
}

void Rigidbody::SetBodyType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (body_)
        World::Get().Mutate([this] {
            if (!body_) return;
            // Reads type_ when it runs, so after several changes during one step the last one
            // counts. SetType also resets the mass data, which is why ApplyMass follows.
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
            World::Get().Land(this);
            body_->SetEnabled(simulated_);
        });
}

void Rigidbody::SetMass(float mass) {
    if (!Finite(mass)) {
        Refused(this, massLogged_, "refused mass " + Num(mass) + "; it keeps " + Num(mass_));
        return;
    }
    // Zero and negative masses become 0.0001, which keeps the divisions by mass_ here and in
    // AddForce defined.
    mass_ = std::max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody::SetGravityScale(float scale) {
    // Stored even without a body, for Apply to pass on later. The dampings and the bullet flag
    // work the same way.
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
        // SetFixedRotation has just made Box2D recompute the mass from fixtures without density,
        // so ours must be set again. This also brings the inertia back after unfreezing.
        ApplyMass();
    }
}

void Rigidbody::SetBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

// While a body exists its own speed is the answer, since steps and collisions change it without
// touching velocity_.
Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec2 v) {
    if (!Finite(v)) return Refused(this, poseLogged_, "refused a velocity that is not finite");
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond))
        return Refused(this, poseLogged_, "refused a turning speed that is not finite");
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody::GetPointVelocity(Vec2 worldPoint) const {
    // Without a body the turning speed is left out, and every point gets the plain velocity.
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
        // SetTransform does not wake a sleeping body, which could otherwise hang in the air at its
        // new place.
        b->SetAwake(true);
        World::Remember(rb);
    });
}
}  // namespace

void Rigidbody::SetPosition(Vec2 p) {
    // The object moves even when the pose does not fit the world; in that case the body stays
    // where it was. Only the position is on trial here, so the angle is passed as 0.
    gameObject()->SetPosition(p);
    if (World::PoseFits(gameObject(), p, 0, poseLogged_)) Teleport(this, p, std::nullopt);
}

void Rigidbody::SetRotation(float degrees) {
    gameObject()->SetRotation(degrees);
    if (World::PoseFits(gameObject(), {}, degrees, poseLogged_))
        Teleport(this, std::nullopt, degrees);
}

void Rigidbody::MovePosition(Vec2 p) {
    if (!body_) {
        gameObject()->SetPosition(p);
        return;
    }
    // The move is queued as a target and not carried out here. A body enters the list with its
    // first target, so a position and a rotation share one entry, and a repeated call just
    // replaces the target.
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
    if (!Finite(force)) return Refused(this, poseLogged_, "refused a force that is not finite");
    if (!body_) {
        // With no body an impulse changes the stored velocity directly: 6 on a mass of 2 adds 3. A
        // lasting force needs steps to act over, so it is dropped.
        if (mode == ForceMode::Impulse && type_ == BodyType::Dynamic) velocity_ += force / mass_;
        return;
    }
    // Marks that a lasting force or torque was applied. An impulse leaves the mark as it was.
    forced_ = forced_ || mode == ForceMode::Force;
    if (mode == ForceMode::Force) body_->ApplyForceToCenter(ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!Finite(force) || !Finite(worldPoint))
        return Refused(this, poseLogged_, "refused a force that is not finite");
    // Without a body the point is ignored, so the push gives no spin.
    if (!body_) return AddForce(force, mode);
    forced_ = forced_ || mode == ForceMode::Force;
    if (mode == ForceMode::Force) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!Finite(torque)) return Refused(this, poseLogged_, "refused a torque that is not finite");
    if (!body_) return;
    forced_ = forced_ || mode == ForceMode::Force;
    if (mode == ForceMode::Force) body_->ApplyTorque(ToB2Torque(torque), true);
    else body_->ApplyAngularImpulse(ToB2Torque(torque), true);
}

// Reports false when there is no body, the same as for a sleeping one.
bool Rigidbody::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
