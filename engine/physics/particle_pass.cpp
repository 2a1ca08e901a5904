#include "engine/physics/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/grid_cells.h"

namespace engine::physics_detail {

namespace {

// Box2D's own contact solver settings, so particles stack and part as its circles did.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kBaumgarte = b2_baumgarte;
constexpr float kSlop = b2_linearSlop;
constexpr float kMaxCorrection = b2_maxLinearCorrection;
constexpr float kMostCarried = 0.25f;
// A push left with less than half of itself once what holds the particle took its part (within
// 30 degrees of straight into it) is held outright: moving the pair apart through that sliver
// would take a slide many times the closing speed, and shoots particles out of a pile.
constexpr float kLeastFree = 0.5f;

// A pair's key whichever side comes first: its push is the same either way.
std::pair<b2Body*, b2Body*> Key(b2Body* a, b2Body* b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

bool ParticlePass::IsParticle(const b2Fixture* f, uint16_t category) {
    // The shape last: Box2D's pair finding has just read the fixture and its body, not the shape.
    const b2Body* body = f->GetBody();
    return f->GetFilterData().categoryBits == category && !f->IsSensor() &&
           f->GetNext() == nullptr && body->GetFixtureList() == f &&
           body->GetType() == b2_dynamicBody && f->GetType() == b2Shape::e_circle;
}

void ParticlePass::Run(b2World& w, uint16_t category, float dt, bool (*alsoLive)(const b2Body*)) {
    if (category == 0 || dt <= 0) return;
    dt_ = dt;
    Gather(w, category, dt, alsoLive);
    if (particles_.size() < 2) return lastImpulse_.clear();
    FindPairs();
    if (pairs_.empty()) return lastImpulse_.clear();
    SolveVelocities();
    SolvePositions();
    WriteBack();
}

void ParticlePass::Gather(b2World& w, uint16_t category, float dt,
                          bool (*alsoLive)(const b2Body*)) {
    particles_.clear();
    float largest = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        if (!b->IsEnabled() && !(alsoLive && alsoLive(b))) continue;
        b2Fixture* f = b->GetFixtureList();
        if (!f || !IsParticle(f, category)) continue;
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        Particle p;
        p.body = b;
        p.x = b->GetWorldPoint(circle->m_p);
        // Solved as Box2D solves its contacts: on the speed the next step will give it, so a
        // resting particle does not sink by a step's fall into what holds it.
        p.fall = (dt * b->GetGravityScale()) * w.GetGravity();
        p.v = b->GetLinearVelocity() + p.fall;
        p.radius = circle->m_radius;
        p.invMass = b->GetMass() > 0 ? 1 / b->GetMass() : 0;
        p.woken = !b->IsAwake();  // pushed, it wakes
        for (b2ContactEdge* e = b->GetContactList(); e && p.supportCount < 2; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
                c->GetFixtureB()->IsSensor())
                continue;
            b2WorldManifold m;
            c->GetWorldManifold(&m);
            Support& s = p.supports[p.supportCount++];
            // Box2D's normal points from fixture A to fixture B.
            s.normal = c->GetFixtureA() == f ? -m.normal : m.normal;
            s.point = m.points[0];
            b2Body* other = e->other;
            s.body = other->GetType() == b2_dynamicBody ? other : nullptr;
            s.speed = other->GetLinearVelocityFromWorldPoint(s.point);
            if (s.body) s.speed += (dt * other->GetGravityScale()) * w.GetGravity();
        }
        // Box2D's contact will stop the particle closing on what holds it, so the pairs are
        // solved on the speed it will really have.
        for (int k = 0; k < p.supportCount; ++k) {
            const Support& s = p.supports[k];
            const float closing = b2Dot(p.v - s.speed, s.normal);
            if (closing < 0) p.v -= closing * s.normal;
        }
        largest = std::max(largest, p.radius);
        particles_.push_back(p);
    }
    cellSize_ = std::max(2 * largest, 1e-4f);
}

void ParticlePass::FindPairs() {
    pairs_.clear();
    cells_.clear();
    for (size_t i = 0; i < particles_.size(); ++i) {
        const b2Vec2 x = particles_[i].x;
        cells_.push_back(uint64_t(CellKey(CellOf(x.x, cellSize_), CellOf(x.y, cellSize_))) << 32 |
                         uint32_t(i));
    }
    std::sort(cells_.begin(), cells_.end());
    auto range = [this](uint32_t key) {
        auto lo = std::lower_bound(cells_.begin(), cells_.end(), uint64_t(key) << 32);
        auto hi = lo;
        while (hi != cells_.end() && uint32_t(*hi >> 32) == key) ++hi;
        return std::pair{lo, hi};
    };
    auto test = [this](uint32_t i, uint32_t j) {
        const Particle& a = particles_[i];
        const Particle& b = particles_[j];
        if (a.invMass == 0 && b.invMass == 0) return;
        const float reach = a.radius + b.radius;
        if (b2DistanceSquared(a.x, b.x) < reach * reach) pairs_.push_back({int32_t(i), int32_t(j)});
    };
    // Each cell against itself and the four neighbours after it, so a pair is met once.
    for (auto cell = cells_.begin(); cell != cells_.end();) {
        const uint32_t key = uint32_t(*cell >> 32);
        auto end = cell;
        while (end != cells_.end() && uint32_t(*end >> 32) == key) ++end;
        const b2Vec2 x = particles_[uint32_t(*cell)].x;
        const int32_t cx = CellOf(x.x, cellSize_), cy = CellOf(x.y, cellSize_);
        for (auto i = cell; i != end; ++i)
            for (auto j = i + 1; j != end; ++j) test(uint32_t(*i), uint32_t(*j));
        const int32_t next[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : next) {
            const uint32_t other = CellKey(cx + d[0], cy + d[1]);
            if (other == key) continue;
            auto [lo, hi] = range(other);
            for (auto i = cell; i != end; ++i)
                for (auto j = lo; j != hi; ++j) test(uint32_t(*i), uint32_t(*j));
        }
        cell = end;
    }
}

float ParticlePass::LastImpulse(b2Body* a, b2Body* b) const {
    const LastPush key{Key(a, b), 0};
    auto it = std::lower_bound(lastImpulse_.begin(), lastImpulse_.end(), key);
    return it != lastImpulse_.end() && it->bodies == key.bodies ? it->impulse : 0;
}

b2Vec2 ParticlePass::Free(const Particle& p, b2Vec2 dir, int& support) const {
    // A push into what holds the particle loses that part; it slides along the rest.
    support = -1;
    float most = 0;
    for (int k = 0; k < p.supportCount; ++k) {
        const b2Vec2 m = p.supports[k].normal;
        const float into = b2Dot(dir, m);
        if (into >= 0) continue;
        dir -= into * m;
        if (-into > most) {
            most = -into;
            support = k;
        }
    }
    if (b2Dot(dir, dir) < kLeastFree * kLeastFree) return {0, 0};
    return dir;
}

void ParticlePass::SolveVelocities() {
    std::vector<Row>& rows = rows_;
    rows.resize(pairs_.size());
    for (size_t k = 0; k < pairs_.size(); ++k) {
        const Particle& a = particles_[pairs_[k].a];
        const Particle& b = particles_[pairs_[k].b];
        Row& r = rows[k];
        r.n = b.x - a.x;
        if (r.n.Normalize() < b2_epsilon) r.n = {0, 1};
        r.ua = a.invMass * Free(a, -r.n, r.supportA);
        r.ub = b.invMass * Free(b, r.n, r.supportB);
        const float k2 = -b2Dot(r.ua, r.n) + b2Dot(r.ub, r.n);
        r.mass = k2 > b2_epsilon ? 1 / k2 : 0;
        // Warm start from the pair's last push, as Box2D does for its contacts.
        r.impulse = 0;
        if (r.mass > 0 && (r.impulse = LastImpulse(a.body, b.body)) != 0) {
            particles_[pairs_[k].a].v += r.impulse * r.ua;
            particles_[pairs_[k].b].v += r.impulse * r.ub;
        }
    }
    for (int it = 0; it < kVelocityIterations; ++it)
        for (size_t k = 0; k < pairs_.size(); ++k) {
            Row& r = rows[k];
            if (r.mass == 0) continue;
            Particle& a = particles_[pairs_[k].a];
            Particle& b = particles_[pairs_[k].b];
            const float vn = b2Dot(b.v - a.v, r.n);
            const float total = std::max(r.impulse - vn * r.mass, 0.f);
            const float d = total - r.impulse;
            r.impulse = total;
            a.v += d * r.ua;
            b.v += d * r.ub;
        }
    // What a held particle could not take goes into what holds it.
    nextImpulse_.clear();
    for (size_t k = 0; k < pairs_.size(); ++k) {
        const Row& r = rows[k];
        if (r.impulse == 0) continue;
        nextImpulse_.push_back(
            {Key(particles_[pairs_[k].a].body, particles_[pairs_[k].b].body), r.impulse});
        Particle& a = particles_[pairs_[k].a];
        Particle& b = particles_[pairs_[k].b];
        a.changed = b.changed = true;
        // The particle carries it into the body in Box2D's next step, whose contact shares it
        // out by the two masses along with everything else touching that body.
        if (r.supportA >= 0 && a.supports[r.supportA].body && a.invMass > 0)
            a.carried += (r.impulse * a.invMass) * (-r.n) - r.impulse * r.ua;
        if (r.supportB >= 0 && b.supports[r.supportB].body && b.invMass > 0)
            b.carried += (r.impulse * b.invMass) * r.n - r.impulse * r.ub;
    }
    std::sort(nextImpulse_.begin(), nextImpulse_.end());
    std::swap(lastImpulse_, nextImpulse_);
}

void ParticlePass::SolvePositions() {
    for (int it = 0; it < kPositionIterations; ++it)
        for (const Pair& pair : pairs_) {
            Particle& a = particles_[pair.a];
            Particle& b = particles_[pair.b];
            b2Vec2 n = (b.x + b.moved) - (a.x + a.moved);
            const float dist = n.Normalize();
            if (dist < b2_epsilon) n = {0, 1};
            const float c =
                std::min(kBaumgarte * (a.radius + b.radius - dist - kSlop), kMaxCorrection);
            if (c <= 0) continue;
            int unused;
            const b2Vec2 ua = a.invMass * Free(a, -n, unused);
            const b2Vec2 ub = b.invMass * Free(b, n, unused);
            const float k2 = -b2Dot(ua, n) + b2Dot(ub, n);
            if (k2 <= b2_epsilon) continue;
            const float push = c / k2;
            a.moved += push * ua;
            b.moved += push * ub;
            a.changed = b.changed = true;
        }
}

void ParticlePass::WriteBack() {
    for (Particle& p : particles_) {
        if (!p.changed) continue;
        if (p.invMass == 0) continue;
        b2Body* b = p.body;
        if (p.moved.x != 0 || p.moved.y != 0)
            b->SetTransform(b->GetPosition() + p.moved, b->GetAngle());
        // Below Box2D's sleep speed a particle is at rest: a zero keeps its sleep clock running,
        // where any other speed would restart it.
        const float tolerance = b2_linearSleepTolerance;
        // Never more than a quarter radius into the body in a step: Box2D does not sweep one
        // dynamic body against another, so more could take the particle through a thin skin.
        const float most = kMostCarried * p.radius / dt_, carried = p.carried.Length();
        if (carried > most) p.carried *= most / carried;
        const b2Vec2 v = p.v + p.carried - p.fall;
        b->SetLinearVelocity(b2Dot(v, v) < tolerance * tolerance ? b2Vec2(0, 0) : v);
        if (p.woken) b->SetAwake(true);
    }
}

}  // namespace engine::physics_detail
