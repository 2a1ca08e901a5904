#include "engine/physics/free_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/grid_cells.h"
#include "engine/physics/particle_pass.h"

namespace engine::physics_detail {

namespace {

// Steps looked ahead: the one to come, and the one after it, so Box2D has the particle back a
// whole step before it could touch anything and finds the pair in its own time.
constexpr int kStepsAhead = 2;
// A box over more cells a side than this is kept apart and tested against every particle.
constexpr int kMostCellsASide = 64;

// Box2D's own rule (b2ContactFilter's) for whether two fixtures' filters let them collide.
bool Collide(const b2Filter& a, const b2Filter& b) {
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

bool Overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

// The step's fall and damping, as Box2D's island solve applies them to a dynamic body.
b2Vec2 Fallen(const b2Body& b, b2Vec2 v, float h, b2Vec2 gravity) {
    const float mass = b.GetMass();
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    v += h * invMass * (b.GetGravityScale() * mass * gravity);
    v *= 1.0f / (1.0f + h * b.GetLinearDamping());
    return v;
}

}  // namespace

void FreeFlight::IndexSolids(b2World& w, uint16_t particleCategory, float dt, float cellSize) {
    boxes_.clear();
    cells_.clear();
    big_.clear();
    cellSize_ = std::max(cellSize, 1e-3f);
    const float ahead = kStepsAhead * dt;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        const bool moves = b->GetType() != b2_staticBody;
        const b2Vec2 c = b->GetWorldCenter();
        const float speed = b->GetLinearVelocity().Length(),
                    turn = std::abs(b->GetAngularVelocity());
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (ParticlePass::IsParticle(f, particleCategory)) continue;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box = f->GetAABB(i);
                if (moves) {
                    const b2Vec2 far = b2Max(b2Abs(box.upperBound - c), b2Abs(box.lowerBound - c));
                    const float reach = ahead * (speed + turn * far.Length());
                    box.lowerBound -= b2Vec2(reach, reach);
                    box.upperBound += b2Vec2(reach, reach);
                }
                const int32_t x0 = CellOf(box.lowerBound.x, cellSize_),
                              x1 = CellOf(box.upperBound.x, cellSize_),
                              y0 = CellOf(box.lowerBound.y, cellSize_),
                              y1 = CellOf(box.upperBound.y, cellSize_);
                const uint32_t index = uint32_t(boxes_.size());
                boxes_.push_back({box, f->GetFilterData()});
                if (x1 - x0 >= kMostCellsASide || y1 - y0 >= kMostCellsASide) {
                    big_.push_back(index);
                    continue;
                }
                for (int32_t y = y0; y <= y1; ++y)
                    for (int32_t x = x0; x <= x1; ++x)
                        cells_.push_back(uint64_t(CellKey(x, y)) << 32 | index);
            }
        }
    }
    std::sort(cells_.begin(), cells_.end());
}

bool FreeFlight::InOpenAir(const b2Body& b, float dt) const {
    const b2Fixture* f = b.GetFixtureList();
    if (!f) return false;
    const float radius = f->GetShape()->m_radius;
    const b2Vec2 gravity = b.GetWorld()->GetGravity();
    // Where it is and where it will be: a box over its path, grown by its size and a margin as
    // wide as Box2D's own around each of the two.
    b2Vec2 p = b.GetWorldCenter(), v = b.GetLinearVelocity();
    b2AABB box{p, p};
    for (int k = 0; k < kStepsAhead; ++k) {
        v = Fallen(b, v, dt, gravity);
        p += dt * v;
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    const float reach = 2 * radius + 2 * b2_aabbExtension;
    box.lowerBound -= b2Vec2(reach, reach);
    box.upperBound += b2Vec2(reach, reach);
    const b2Filter& filter = f->GetFilterData();
    auto meets = [&](const Solid& s) { return Overlap(box, s.box) && Collide(filter, s.filter); };
    for (uint32_t i : big_)
        if (meets(boxes_[i])) return false;
    const int32_t x0 = CellOf(box.lowerBound.x, cellSize_),
                  x1 = CellOf(box.upperBound.x, cellSize_),
                  y0 = CellOf(box.lowerBound.y, cellSize_),
                  y1 = CellOf(box.upperBound.y, cellSize_);
    // A path longer than the grid is wide wraps its keys; such a particle stays with Box2D.
    if (x1 - x0 >= kMostCellsASide || y1 - y0 >= kMostCellsASide) return false;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const uint64_t key = uint64_t(CellKey(x, y)) << 32;
            for (auto it = std::lower_bound(cells_.begin(), cells_.end(), key);
                 it != cells_.end() && (*it >> 32) == (key >> 32); ++it)
                if (meets(boxes_[uint32_t(*it)])) return false;
        }
    return true;
}

bool FreeFlight::KeepsMoving(const b2Body& b, float dt) {
    const b2Vec2 v = Fallen(b, b.GetLinearVelocity(), dt, b.GetWorld()->GetGravity());
    return b2Dot(v, v) > b2_linearSleepTolerance * b2_linearSleepTolerance;
}

void FreeFlight::Move(b2Body& b, float dt) {
    const float h = dt;
    b2Vec2 v = Fallen(b, b.GetLinearVelocity(), h, b.GetWorld()->GetGravity());
    float w = b.GetAngularVelocity();
    w *= 1.0f / (1.0f + h * b.GetAngularDamping());
    // Box2D's top speeds.
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        const float ratio = b2_maxTranslation / translation.Length();
        v *= ratio;
    }
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
        const float ratio = b2_maxRotation / b2Abs(rotation);
        w *= ratio;
    }
    b2Vec2 c = b.GetWorldCenter();
    float a = b.GetAngle();
    c += h * v;
    a += h * w;
    b.SetLinearVelocity(v);
    b.SetAngularVelocity(w);
    // Only particles centred on their body fly, so the centre is the body's position.
    b.SetTransform(c, a);
}

}  // namespace engine::physics_detail
