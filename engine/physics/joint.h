#pragma once
// Joints between the body on this object and a connected body (or the world when none). The
// anchor is in this object's local space; the connected anchor in the connected body's object
// space, or in world space without a connected body. Box2D drops a joint with either body, so
// the joint is made again whenever both bodies exist.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody;
namespace physics_detail {
class World;
}

class Joint : public Component {
public:
    Rigidbody* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    // Setting it turns the automatic connected anchor off.
    void SetConnectedAnchor(Vec2 a);
    // When on, the connected anchor is taken where the anchor lies as the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return collide_; }
    void SetEnableCollision(bool on);

    Rigidbody* attachedRigidbody() const;
    b2Joint* box2dJoint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Frame {
        b2Body* bodyA;                                 // the connected body or the world
        b2Body* bodyB;                                 // this object's body
        float anchorAX, anchorAY, anchorBX, anchorBY;  // body-local anchors
    };
    virtual b2Joint* Create(b2World& world, const Frame& frame) = 0;
    // Rebuilds the joint with new settings.
    void Changed();

private:
    friend class physics_detail::World;
    bool TryCreate();
    void DestroyNow();

    Ref<Rigidbody> connected_;
    bool hasConnected_ = false;  // a connected body was given (it may be gone since)
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool collide_ = false;
    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    size_t index_ = 0;
};

// Holds the two bodies together at their relative pose when the joint was made. A frequency
// above 0 makes the hold springy.
class FixedJoint : public Joint {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return damping_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;

private:
    float frequency_ = 0;
    float damping_ = 0;
};

// Lets the body turn about the anchor. Angles in degrees, positive counter-clockwise, measured
// from the pose when the joint was made.
class HingeJoint : public Joint {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxTorque_; }
    void SetMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;

private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxTorque_ = 10000;
    bool useLimits_ = false;
    float lower_ = 0;
    float upper_ = 0;
};

}  // namespace engine
