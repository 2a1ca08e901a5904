#pragma once
// Colliders: the shapes of an object. On an object with a body, or under one, they become that
// body's fixtures with the object's offset, rotation and scale (negative too) baked in; without
// a body anywhere above them they are static. Switching a collider off removes its shapes.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Fixture;

namespace engine {

class ContactListener;
class Rigidbody;
namespace physics_detail {
class World;
}

class Collider : public Component {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // A trigger senses overlaps and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body holding this collider's shapes; none for a static collider.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // Whether the world point lies inside one of the collider's shapes.
    bool OverlapPoint(Vec2 worldPoint) const;
    // World-space box around the shapes; false when the collider has none.
    bool GetBounds(Vec2& min, Vec2& max) const;
    // Conveyor speed along the surface, set by a SurfaceEffector on the object.
    float surfaceSpeed() const { return surfaceSpeed_; }
    bool hasSurfaceSpeed() const { return hasSurfaceSpeed_; }
    // Creation order; queries and events order by it.
    uint64_t id() const { return id_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One convex part in the object's local space: a circle, or a polygon of 3 to 8 points.
    struct Piece {
        bool circle = false;
        Vec2 center{};
        float radius = 0;
        int count = 0;
        Vec2 points[8];
    };

protected:
    Collider();
    // The shapes, offset included, in the object's local space.
    virtual void BuildPieces(std::vector<Piece>& out) const = 0;
    // Call when a field that shapes the collider changed.
    void ShapeChanged();

private:
    friend class physics_detail::World;
    friend class SurfaceEffector;
    struct ListenerEntry {
        Component* component;
        ContactListener* listener;
    };
    const std::vector<ListenerEntry>& Listeners();

    Vec2 offset_{};
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float surfaceSpeed_ = 0;
    bool hasSurfaceSpeed_ = false;
    uint64_t id_ = 0;

    // Where the shapes live now.
    bool registered_ = false;
    size_t index_ = 0;
    Rigidbody* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    b2Body* ownStatic_ = nullptr;  // a body of its own when no rigid body holds it
    std::vector<b2Fixture*> fixtures_;
    bool refusalLogged_ = false;  // a shape or pose of it was refused and said so
    // What the shapes were built from.
    Affine builtRelative_{};
    int builtLayer_ = -1;
    uint32_t builtMatrix_ = 0;
    uint32_t version_ = 1;
    uint32_t builtVersion_ = 0;
    Vec2 staticPosition_{};
    float staticRotation_ = 0;
    std::vector<Piece> pieces_;
    uint32_t piecesVersion_ = 0;
    // Listener components on the object and the body's object.
    std::vector<ListenerEntry> listeners_;
    uint64_t listenersEpoch_ = 0;
    const GameObject* listenersBodyObject_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    float radius_ = 0.5f;
};

// A box with round ends: two circles and the box between them. The size is the whole outline,
// ends included.
class CapsuleCollider : public Collider {
public:
    enum class Direction { Vertical, Horizontal };
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    Vec2 size_{0.5f, 1};
    Direction direction_ = Direction::Vertical;
};

// Closed outlines, convex or not: each path is split into convex pieces of at most 8 points.
class PolygonCollider : public Collider {
public:
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void SetPath(std::vector<Vec2> points);  // one outline
    void SetPaths(std::vector<std::vector<Vec2>> paths);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
