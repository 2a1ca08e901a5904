/*
 * Turns collider settings into convex pieces in object space and answers queries from the Box2D
 * fixtures the physics world holds for them. Enabling registers a collider with the world and
 * disabling removes it. A setter that changes a value goes through ShapeChanged, which raises the
 * version and has the world rebuild a collider that already has a body. Each kind supplies its own
 * BuildPieces, and contact listeners are cached per collider.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/contact.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/surface_effector.h"
#include "engine/physics/world.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::World;

namespace {
// Starts at 1, above the field's default of 0, and rises with each collider made.
uint64_t nextColliderId = 1;

// Setters reshape only on a real change.
template <typename T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Corners run counter-clockwise from the lower left, with y pointing up.
Collider::Piece Box(Vec2 center, Vec2 half) {
    Collider::Piece p;
    p.count = 4;
    p.points[0] = center + Vec2{-half.x, -half.y};
    p.points[1] = center + Vec2{half.x, -half.y};
    p.points[2] = center + Vec2{half.x, half.y};
    p.points[3] = center + Vec2{-half.x, half.y};
    return p;
}

Collider::Piece Circle(Vec2 center, float radius) {
    Collider::Piece p;
    p.circle = true;
    p.center = center;
    p.radius = radius;
    return p;
}
}  // namespace

Collider::Collider() : id_(nextColliderId++) {}

void Collider::OnEnable() {
    auto* effector = gameObject()->GetComponent<SurfaceEffector>();
    // Read before registering, so the collider enters the world with its conveyor speed already
    // set.
    hasSurfaceSpeed_ = effector && effector->isActiveAndEnabled();
    surfaceSpeed_ = hasSurfaceSpeed_ ? effector->speed() : 0;
    World::Get().Mutate([this] { World::Get().AddCollider(this); });
}

void Collider::OnDisable() {
    World::Get().Mutate([this] { World::Get().RemoveCollider(this); });
}

void Collider::OnDestroy() {
    // Covers a collider that is still registered when destroyed; one already removed is not
    // removed twice.
    if (registered_) World::Get().Mutate([this] { World::Get().RemoveCollider(this); });
}

void Collider::ShapeChanged() {
    // Raised even when there is nothing to rebuild yet, so the change still shows in the version.
    ++version_;
    if (registered_ && body_) World::Get().Rebuild(this);
}

void Collider::SetOffset(Vec2 offset) {
    if (Assign(offset_, offset)) ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (Assign(trigger_, trigger)) ShapeChanged();
}

void Collider::SetFriction(float friction) {
    // Friction, bounciness and the trigger flag take the same rebuild path as a change of outline.
    if (Assign(friction_, friction)) ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (Assign(bounciness_, bounciness)) ShapeChanged();
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (auto* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

// Merges the boxes of all fixtures: (0,0)-(1,1) and (2,-1)-(3,0) give (0,-1)-(3,1). With no
// fixtures, min and max are left as the caller had them.
bool Collider::GetBounds(Vec2& min, Vec2& max) const {
    bool any = false;
    for (auto* f : fixtures_) {
        b2AABB box;
        // Child index 0 is enough, since circles and polygons have a single child in Box2D.
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        if (!any) {
            min = FromB2(box.lowerBound);
            max = FromB2(box.upperBound);
            any = true;
        } else {
            min = {std::min(min.x, box.lowerBound.x), std::min(min.y, box.lowerBound.y)};
            max = {std::max(max.x, box.upperBound.x), std::max(max.y, box.upperBound.y)};
        }
    }
    return any;
}

const std::vector<Collider::ListenerEntry>& Collider::Listeners() {
    const GameObject* bodyObject = rigidbody_ ? rigidbody_->gameObject() : nullptr;
    // A body on the collider's own object counts as none, or its listeners would be collected
    // twice and hear each event twice.
    if (bodyObject == gameObject()) bodyObject = nullptr;
    uint64_t epoch = physics_detail::ListenerEpoch();
    // The cache holds while no listener was made or destroyed anywhere and the body's object is
    // the same. The epoch starts at 1 and the cached value at 0, so the first call always
    // collects.
    if (epoch == listenersEpoch_ && bodyObject == listenersBodyObject_) return listeners_;
    listeners_.clear();
    auto collect = [this](const GameObject* o) {
        for (auto& comp : o->components())
            if (!comp->IsDestroyed())
                if (auto* l = dynamic_cast<ContactListener*>(comp.get()))
                    listeners_.push_back({comp.get(), l});
    };
    collect(gameObject());
    if (bodyObject) collect(bodyObject);
    listenersEpoch_ = epoch;
    listenersBodyObject_ = bodyObject;
    return listeners_;
}

// ---- Kinds --------------------------------------------------------------------------------

void BoxCollider::SetSize(Vec2 size) {
    if (Assign(size_, size)) ShapeChanged();
}

void BoxCollider::BuildPieces(std::vector<Piece>& out) const {
    // The sign of the size is dropped: (-2, 1) gives half sizes 1 and 0.5. A zero side yields no
    // piece.
    Vec2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    if (half.x > 0 && half.y > 0) out.push_back(Box(offset(), half));
}

void CircleCollider::SetRadius(float radius) {
    if (Assign(radius_, radius)) ShapeChanged();
}

void CircleCollider::BuildPieces(std::vector<Piece>& out) const {
    if (radius_ > 0) out.push_back(Circle(offset(), radius_));
}

void CapsuleCollider::SetSize(Vec2 size) {
    if (Assign(size_, size)) ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
    if (Assign(direction_, d)) ShapeChanged();
}

void CapsuleCollider::BuildPieces(std::vector<Piece>& out) const {
    bool vertical = direction_ == Direction::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    float along = std::fabs(vertical ? size_.y : size_.x);
    // The radius is half the shorter side. A vertical size of 1 by 3 gives radius 0.5 and half
    // straight length 1: circles at y +1 and -1, and a box 1 wide and 2 high between them, 3 high
    // in all.
    float r = 0.5f * std::min(across, along);
    if (!(r > 0)) return;
    // Shorter than it is wide: only the round ends are left, one circle.
    float halfStraight = std::max(0.5f * along - r, 0.f);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 c = offset();
    // Skips the box when it would be almost flat, along with a second circle in nearly the same
    // place.
    if (halfStraight <= 1e-6f) {
        out.push_back(Circle(c, r));
        return;
    }
    out.push_back(Circle(c + axis * halfStraight, r));
    out.push_back(Circle(c - axis * halfStraight, r));
    Vec2 half = vertical ? Vec2{r, halfStraight} : Vec2{halfStraight, r};
    out.push_back(Box(c, half));
}

void PolygonCollider::SetPath(std::vector<Vec2> points) {
    // Paths are not compared with the old ones, so setting equal points still causes a rebuild.
    paths_.clear();
    paths_.push_back(std::move(points));
    ShapeChanged();
}

void PolygonCollider::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider::BuildPieces(std::vector<Piece>& out) const {
    for (const auto& path : paths_) {
        // The offset goes into a copy, so paths_ keeps the points as given and repeated builds do
        // not add it up.
        std::vector<Vec2> moved(path);
        for (auto& v : moved) v += offset();
        // The limit of 8 matches the size of Piece::points, which the copy below fills without a
        // check of its own.
        for (const auto& poly : DecomposeConvex(moved, 8)) {
            Piece p;
            p.count = int(poly.size());
            std::copy(poly.begin(), poly.end(), p.points);
            out.push_back(p);
        }
    }
}

}  // namespace engine
