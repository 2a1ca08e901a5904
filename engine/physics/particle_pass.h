#pragma once
// Internal to engine/physics: how particles (one circle on a dynamic body, on the particle layer)
// push one another. Box2D leaves particle pairs alone; after each step this pass finds the
// touching pairs on a grid and solves them the way Box2D would, in its own units: their closing
// speeds taken out, then their overlap pushed apart. A particle resting on a wall or a body
// cannot be pushed into it, and what it cannot pass on it hands to a dynamic body under it, so
// water still weighs on what holds it. Particles keep their bodies, so walls, bodies, sensors
// and queries see them as before.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

class ParticlePass {
public:
    // Solves the touching particle pairs in w, whose particles have this filter category.
    // Bodies Box2D leaves out for the step are solved too when `alsoLive` says so.
    void Run(b2World& w, uint16_t category, float dt, bool (*alsoLive)(const b2Body*) = nullptr);

    // For benchmarks: what the last run saw.
    int particleCount() const { return int(particles_.size()); }
    int pairCount() const { return int(pairs_.size()); }

    // Whether the fixture is a particle: one circle, not a sensor, on a dynamic body.
    static bool IsParticle(const b2Fixture* f, uint16_t category);

private:
    struct Support {
        b2Vec2 normal{0, 0};  // out of what holds the particle, into the particle
        b2Vec2 point{0, 0};
        b2Body* body = nullptr;  // null for what cannot be pushed (static, kinematic)
        b2Vec2 speed{0, 0};      // of its point, in the next step
    };
    struct Particle {
        b2Body* body = nullptr;
        b2Vec2 x{0, 0};        // centre
        b2Vec2 v{0, 0};        // with the next step's fall
        b2Vec2 fall{0, 0};     // what gravity adds to its speed in a step
        b2Vec2 moved{0, 0};    // by the position pass
        b2Vec2 carried{0, 0};  // speed into a dynamic body holding it, for Box2D to pass on
        float radius = 0;
        float invMass = 0;
        bool changed = false;
        bool woken = false;  // asleep: woken once pushed
        int supportCount = 0;
        Support supports[2];
    };
    struct Pair {
        int32_t a, b;
    };
    // A pair's contact in the velocity pass.
    struct Row {
        b2Vec2 n;       // from a to b
        b2Vec2 ua, ub;  // each side's change of speed for a unit push apart
        float mass;     // the pair's mass along n, 0 when neither can move
        float impulse;  // accumulated, never pulling
        int supportA, supportB;
    };

    void Gather(b2World& w, uint16_t category, float dt, bool (*alsoLive)(const b2Body*));
    void FindPairs();
    // What is left of a push along dir once the particle's supports have taken their part
    // (the push itself when nothing holds it that way), and the support that took most.
    b2Vec2 Free(const Particle& p, b2Vec2 dir, int& support) const;
    void SolveVelocities();
    void SolvePositions();
    void WriteBack();

    std::vector<Particle> particles_;
    std::vector<uint64_t> cells_;  // cell key << 32 | particle index, sorted
    std::vector<Pair> pairs_;
    std::vector<Row> rows_;
    // Each pair's push in the last step, sorted by its bodies, to warm-start the next.
    struct LastPush {
        std::pair<b2Body*, b2Body*> bodies;
        float impulse;
        bool operator<(const LastPush& o) const { return bodies < o.bodies; }
    };
    std::vector<LastPush> lastImpulse_, nextImpulse_;
    float LastImpulse(b2Body* a, b2Body* b) const;
    float cellSize_ = 1;
    float dt_ = 0;
};

}  // namespace engine::physics_detail
