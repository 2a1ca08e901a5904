#pragma once
// A body in the physics world. Colliders on its object and on child objects (down to the next
// body) become its fixtures. After each step the object's world pose follows the body; moving
// the object by its transform teleports the body at the next step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;

namespace engine {

class Collider;
class Joint;
namespace physics_detail {
class World;
}

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
public:
    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    }

    // A body that is not simulated keeps its colliders but takes no part in contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    // The mass stays what the caller set, whatever colliders come and go; the colliders only
    // give the centre of mass and how the mass spreads. Values below 0.0001 are raised to it; a
    // mass that is not finite is refused with an error line. A body whose shapes would give it
    // an inertia about its centre that floats cannot hold as positive (shapes too small for how
    // far they lie from the body) does not turn, and says so once.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies (static ones are always swept while the
    // world's continuous collision is on).
    bool bullet() const { return bullet_; }
    void SetBullet(bool on);

    // Velocities, forces and torques that are not finite are refused with an error line.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    Vec2 worldCenterOfMass() const;

    // The body's pose (world position, rotation in degrees).
    Vec2 position() const;
    float rotation() const;
    // Teleports the body and its object now.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    // Moves the body there during the next step, sweeping what is in the way (for kinematic
    // bodies); the velocity it had is given back after the step.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // The colliders whose fixtures this body holds.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }
    b2Body* box2dBody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::World;
    void ApplyMass();
    void Apply();  // pushes every stored setting onto body_

    BodyType type_ = BodyType::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    Vec2 velocity_{};  // kept while there is no Box2D body
    float angularVelocity_ = 0;

    b2Body* body_ = nullptr;
    bool poseLogged_ = false;  // a pose of it was refused and said so
    bool massLogged_ = false;  // its mass or inertia was refused and said so
    std::vector<Collider*> colliders_;
    size_t index_ = 0;  // in the world's list
    // What the world last wrote into the object, to tell our writes from the game's moves.
    Vec2 writtenLocalPosition_{};
    float writtenLocalRotation_ = 0;
    const GameObject* writtenParent_ = nullptr;
    Affine writtenParentWorld_{};  // a moved parent moves the body too
    bool wasAwake_ = false;
    bool flying_ = false;  // out of Box2D for the step, in open air (see FreeFlight)
    bool forced_ = false;  // a force was added for the coming step, which only Box2D applies
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;
    Vec2 moveTarget_{};
    float rotateTarget_ = 0;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
};

}  // namespace engine
