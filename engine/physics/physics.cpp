/*
 * Answers the engine's physics queries and forwards its world settings. The settings live in the
 * World singleton and reach Box2D at once if a Box2D world exists. A query collects raw candidates
 * as Found entries in one shared buffer, from Box2D's tree and from the flying particles that are
 * outside it. Unique then reduces them to one per collider in a fixed order, and the first ones
 * that fit go to the caller's span. Positions and lengths are converted to Box2D units on the way
 * in and back to game units on the way out.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/world.h"

namespace engine::Physics {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::FromB2Direction;
using physics_detail::Passes;
using physics_detail::ToB2;
using physics_detail::ToB2Direction;
using physics_detail::ToB2Length;
using physics_detail::World;

namespace {

// Cap on ray length in game units. It stands in for the infinite default distance, which would
// otherwise give an end point that is not finite.
constexpr float kLongestRay = 1e4f;

struct Found {
    Collider* collider;
    b2Vec2 point;
    b2Vec2 normal;
    // Stays 0 for overlap tests and for colliders that hold a ray's origin, so those entries tie
    // and are ordered by collider id.
    float fraction;
};

// Reused between queries: no allocation once they have grown.
std::vector<Found>& Scratch() {
    // There is one buffer for all queries, and every call empties it. A query must be done with
    // its entries before another one starts, so nothing that runs while candidates are gathered
    // may call back into a query.
    static std::vector<Found> v;
    v.clear();
    return v;
}

template <typename Fn>
class AabbQuery : public b2QueryCallback {
public:
    explicit AabbQuery(Fn fn) : fn_(fn) {}
    bool ReportFixture(b2Fixture* f) override {
        fn_(f);
        // True keeps Box2D going to the next fixture; false would end the query at the first one.
        return true;
    }

private:
    Fn fn_;
};

// Particles flying in open air are out of Box2D's tree for the step; queries see them as well.
std::vector<b2Fixture*>& Flying() {
    static std::vector<b2Fixture*> v;
    v.clear();
    World::Get().FlyingFixtures(v);
    return v;
}

template <typename Fn>
void Query(const b2AABB& box, Fn fn) {
    // The tree stores enlarged boxes, so fn may be given fixtures that only come near the box.
    // Callers have to follow up with an exact test of their own.
    AabbQuery<Fn> q(fn);
    World::Get().box2d().QueryAABB(&q, box);
    for (b2Fixture* f : Flying()) {
        b2AABB own;
        f->GetShape()->ComputeAABB(&own, f->GetBody()->GetTransform(), 0);
        if (b2TestOverlap(own, box)) fn(f);
    }
}

// One entry per collider (the nearest), then ordered by fraction and creation.
void Unique(std::vector<Found>& v) {
    // Sorting by id and then fraction puts a collider's entries side by side with its nearest
    // first, and std::unique keeps the first of each run. For example, hits A 0.5, B 0.3, A 0.2
    // become A 0.2, A 0.5, B 0.3, then A 0.2, B 0.3.
    std::sort(v.begin(), v.end(), [](const Found& a, const Found& b) {
        if (a.collider->id() != b.collider->id()) return a.collider->id() < b.collider->id();
        return a.fraction < b.fraction;
    });
    v.erase(std::unique(v.begin(), v.end(),
                        [](const Found& a, const Found& b) { return a.collider == b.collider; }),
            v.end());
    // The id breaks ties, so equal fractions give the same order on each run, whatever order the
    // tree reported them in.
    std::sort(v.begin(), v.end(), [](const Found& a, const Found& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->id() < b.collider->id();
    });
}

int Copy(const std::vector<Found>& v, std::span<Collider*> out) {
    // Results that do not fit are dropped from the end, and the return value is the number
    // written, not the number found.
    size_t n = std::min(v.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = v[i].collider;
    return int(n);
}

void PointCandidates(b2Vec2 p, const QueryFilter& filter, std::vector<Found>& found) {
    b2AABB box;
    // The tree is searched by box, so the point gets a tiny one around it. TestPoint on the exact
    // point then decides.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    Query(box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (Passes(c, filter) && f->TestPoint(p)) found.push_back({c, p, {0, 0}, 0});
    });
}

// Appends to found without clearing it, so several shapes can share one result list. The returned
// count therefore covers earlier calls as well. Only child 0 of a shape is tested.
int ShapeOverlap(const b2Shape& shape, const b2Transform& xf, const Collider* self,
                 const QueryFilter& filter, std::vector<Found>& found) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Query(box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (c == self || !Passes(c, filter)) return;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            found.push_back({c, {0, 0}, {0, 0}, 0});
    });
    return int(found.size());
}

}  // namespace

Vec2 gravity() { return World::Get().gravity; }
void SetGravity(Vec2 g) {
    World& w = World::Get();
    w.gravity = g;
    // Without a Box2D world the value just waits in World. The other setters with this check work
    // the same way.
    if (w.hasWorld()) w.box2d().SetGravity(ToB2(g));
}

bool simulationEnabled() { return World::Get().simulation; }
void SetSimulationEnabled(bool on) { World::Get().simulation = on; }

bool continuousCollision() { return World::Get().continuous; }
void SetContinuousCollision(bool on) {
    World& w = World::Get();
    w.continuous = on;
    if (w.hasWorld()) w.box2d().SetContinuousPhysics(on);
}

bool sleepingAllowed() { return World::Get().sleeping; }
void SetSleepingAllowed(bool on) {
    World& w = World::Get();
    w.sleeping = on;
    if (w.hasWorld()) w.box2d().SetAllowSleeping(on);
}

void SetLayerCollision(int a, int b, bool collide) { Layers::SetCollision(a, b, collide); }
bool GetLayerCollision(int a, int b) { return Layers::GetCollision(a, b); }

void Simulate(float dt) { World::Get().Simulate(dt); }
void SyncTransforms() { World::Get().Sync(); }

int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results,
            const QueryFilter& filter) {
    if (results.empty()) return 0;
    auto& found = Scratch();
    Vec2 dir = direction.Normalized();
    // An infinite or NaN distance becomes the cap, and a longer finite one is cut to it.
    float length = std::min(std::isfinite(distance) ? distance : kLongestRay, kLongestRay);
    b2Vec2 p1 = ToB2(origin);
    b2Vec2 p2 = p1 + ToB2Length(length) * ToB2Direction(dir);
    // Colliders that hold the origin are hit at once. This is also the whole answer for a ray
    // of no length, which Box2D must never see.
    PointCandidates(p1, filter, found);
    // There is no surface point to take a normal from inside a collider, so the hit faces back
    // along the ray.
    for (auto& f : found) f.normal = -ToB2Direction(dir);
    // The second test also catches a direction of zero, and a length too small to move p2 away
    // from p1 in floats.
    if (length > 0 && (p2 - p1).LengthSquared() > 0) {
        struct Cast : b2RayCastCallback {
            const QueryFilter* filter;
            std::vector<Found>* found;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider* c = ColliderOf(f);
                // To Box2D, -1 means ignore this fixture and 1 means go on with the ray
                // unshortened. Returning the fraction would clip the ray and lose the farther hits
                // that the caller may have asked for.
                if (!Passes(c, *filter)) return -1;
                found->push_back({c, point, normal, fraction});
                return 1;
            }
        } cast;
        cast.filter = &filter;
        cast.found = &found;
        World::Get().box2d().RayCast(&cast, p1, p2);
        const b2RayCastInput input{p1, p2, 1};
        for (b2Fixture* f : Flying()) {
            b2RayCastOutput out;
            if (f->RayCast(&out, input, 0))
                cast.ReportFixture(f, p1 + out.fraction * (p2 - p1), out.normal, out.fraction);
        }
    }
    Unique(found);
    size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
        const Found& f = found[i];
        RaycastHit& h = results[i];
        h.collider = f.collider;
        h.rigidbody = f.collider->attachedRigidbody();
        h.point = FromB2(f.point);
        h.normal = FromB2Direction(f.normal);
        h.fraction = f.fraction;
        // The fraction is free of units, so multiplying by the game length gives game units: 0.25
        // of a ray of 20 is 5.
        h.distance = f.fraction * length;
    }
    return int(n);
}

RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    RaycastHit hit;
    // With room for one result the copy stops after the first entry, which Unique has made the
    // nearest. If nothing is hit, the default hit with its null collider comes back.
    Raycast(origin, direction, distance, std::span<RaycastHit>(&hit, 1), filter);
    return hit;
}

int OverlapPoint(Vec2 point, std::span<Collider*> results, const QueryFilter& filter) {
    auto& found = Scratch();
    PointCandidates(ToB2(point), filter, found);
    Unique(found);
    return Copy(found, results);
}

Collider* OverlapPoint(Vec2 point, const QueryFilter& filter) {
    Collider* c = nullptr;
    OverlapPoint(point, std::span<Collider*>(&c, 1), filter);
    return c;
}

int OverlapCircle(Vec2 center, float radius, std::span<Collider*> results,
                  const QueryFilter& filter) {
    // Written as a negation so that NaN takes the point test too, along with zero and negative
    // radii.
    if (!(radius > 0)) return OverlapPoint(center, results, filter);
    b2CircleShape circle;
    circle.m_radius = ToB2Length(radius);
    b2Transform xf(ToB2(center), b2Rot(0));
    auto& found = Scratch();
    ShapeOverlap(circle, xf, nullptr, filter, found);
    Unique(found);
    return Copy(found, results);
}

int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results,
               const QueryFilter& filter) {
    b2PolygonShape box;
    // SetAsBox wants half extents, so a size of (2, -4) becomes 1 by 2. The lower limit keeps a
    // box of no width or height from collapsing into a degenerate polygon.
    box.SetAsBox(ToB2Length(std::max(std::fabs(size.x) * 0.5f, 1e-5f)),
                 ToB2Length(std::max(std::fabs(size.y) * 0.5f, 1e-5f)));
    b2Transform xf(ToB2(center), b2Rot(angleDegrees * kDeg2Rad));
    auto& found = Scratch();
    ShapeOverlap(box, xf, nullptr, filter, found);
    Unique(found);
    return Copy(found, results);
}

int OverlapCollider(const Collider& collider, std::span<Collider*> results,
                    const QueryFilter& filter) {
    auto& found = Scratch();
    // A collider touched by several of these fixtures is pushed several times; Unique brings it
    // back to one entry.
    for (b2Fixture* f : collider.fixtures())
        ShapeOverlap(*f->GetShape(), f->GetBody()->GetTransform(), &collider, filter, found);
    Unique(found);
    return Copy(found, results);
}

b2World& Box2DWorld() { return World::Get().box2d(); }
float unitScale() { return physics_detail::gUnitScale; }
int bodyCount() { return World::Get().bodyCount(); }

int particleLayer() { return World::Get().particleLayer; }
void SetParticleLayer(int layer) { World::Get().SetParticleLayer(layer); }

void ResetSettings() {
    // Goes through the public setters, so a live Box2D world is updated along with the stored
    // values.
    SetGravity(kDefaultGravity);
    SetParticleLayer(-1);
    SetSimulationEnabled(true);
    SetContinuousCollision(true);
    SetSleepingAllowed(true);
    Layers::ResetToDefaults();
}

}  // namespace engine::Physics
