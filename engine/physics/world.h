#pragma once
// Internal to engine/physics: the Box2D world behind the components, its registries, the step
// and the contact event buffer.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/physics/free_flight.h"
#include "engine/physics/particle_pass.h"
#include "engine/physics/physics.h"

namespace engine::physics_detail {

inline Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}
// Box2D units per game unit, fixed for the life of a world. Box2D's tolerances are compiled in
// for bodies about a unit across (its fat-box margin, 0.1, is as wide as a drop); above 1 they
// fit the game's small drops, at the price of a lower top speed (its 2 units a step). Points,
// lengths, speeds, forces and impulses go in times it, torques times its square, angles and
// directions as they are. At 1 every value goes through unchanged, bit for bit.
inline float gUnitScale = 1;
inline b2Vec2 ToB2(Vec2 v) { return {v.x * gUnitScale, v.y * gUnitScale}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x / gUnitScale, v.y / gUnitScale}; }
inline float ToB2Length(float l) { return l * gUnitScale; }
inline float ToB2Torque(float t) { return t * gUnitScale * gUnitScale; }
inline b2Vec2 ToB2Direction(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2Direction(b2Vec2 v) { return {v.x, v.y}; }
inline b2BodyType ToB2(BodyType t) {
    return t == BodyType::Dynamic     ? b2_dynamicBody
           : t == BodyType::Kinematic ? b2_kinematicBody
                                      : b2_staticBody;
}
// Whether a query with this filter sees the collider.
bool Passes(const Collider* c, const QueryFilter& filter);

class World final : public System,
                    public b2ContactListener,
                    public b2ContactFilter,
                    public b2DestructionListener {
public:
    static World& Get();
    b2World& box2d();
    bool hasWorld() const { return world_ != nullptr; }
    bool locked() const { return world_ && world_->IsLocked(); }
    // Runs fn now, or right after the step when Box2D is busy.
    void Mutate(std::function<void()> fn);

    void OnFixedStep() override;
    void OnReset() override;

    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void Rebuild(Collider* c);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    b2Body* Ground();

    // Whether a body may be put at this pose: finite and within Physics::kWorldBound. When it
    // may not, one error line naming the object, the first time `logged` is false.
    static bool PoseFits(const GameObject* o, Vec2 p, float degrees, bool& logged);
    // The pose a body is made at: the object's own, or the nearest the world can take.
    static Vec2 Fitted(Vec2 p);
    static float Fitted(float degrees) { return std::isfinite(degrees) ? degrees : 0; }

    // Notes the pose the object has now as the body's own, so Sync does not take it for a move.
    static void Remember(Rigidbody* rb, const Affine& parentWorld);
    static void Remember(Rigidbody* rb);

    void Simulate(float dt);
    void Sync();
    int bodyCount() const { return int(bodies_.size()); }
    std::vector<Rigidbody*> moved_;  // bodies with a move target for the next step

    Vec2 gravity = Physics::kDefaultGravity;
    // The unit scale the next world is made with (see gUnitScale); 1 unless the environment's
    // VEVED_PHYSICS_SCALE names another, for measuring. It changes the course of every level.
    float unitScale = DefaultUnitScale();
    static float DefaultUnitScale();
    bool simulation = true;
    bool continuous = true;
    bool sleeping = true;
    // With continuous collision on, Box2D sweeps only in steps where some body moves fast.
    // Off by default: it saves a third of a resting pile's step, but it changes the course of
    // close plays, and with it the outcome of a few shipped levels' hints drawn off by a little.
    bool selectiveContinuous = false;
    bool box2dContinuous = true;  // whether Box2D swept in the last step
    // Contact events only for pairs where a side listens (false: for every pair, as before;
    // for benchmarks).
    bool skipSilentPairs = true;
    // Colliders on this layer that are particles (see ParticlePass) push one another through
    // the particle pass instead of Box2D's contacts; -1: none.
    int particleLayer = -1;
    // Whether the particle pass runs: on unless the environment's VEVED_PARTICLES is 0 (Box2D's
    // own contacts between the particles, as the game had them first; for comparing).
    bool particlesAllowed = DefaultParticlesAllowed();
    static bool DefaultParticlesAllowed();
    void SetParticleLayer(int layer);
    const ParticlePass& particles() const { return particles_; }
    // Whether particles in open air leave Box2D for the step (see FreeFlight): on unless the
    // environment's VEVED_FREE_FLIGHT is 0, and only with the particle pass.
    bool freeFlightAllowed = DefaultFreeFlightAllowed();
    static bool DefaultFreeFlightAllowed();
    int flyingCount() const { return int(flying_.size()); }
    // Hands a flying body back to Box2D, simulated or not as its component says.
    void Land(Rigidbody* rb);
    // The fixture of every flying particle: queries must see them too, though Box2D's tree
    // does not hold them.
    void FlyingFixtures(std::vector<b2Fixture*>& out) const;

    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    World() = default;
    struct Event {
        enum Kind : uint8_t { Enter, Stay, Exit };
        // A sensor on either side makes it a trigger event.
        Event(Kind k, b2Contact* contact, Collider* ca, Collider* cb)
            : kind(k),
              trigger(contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()),
              a(ca),
              b(cb) {}
        Kind kind = Enter;
        bool trigger = false;
        Ref<Collider> a, b;
        int pointCount = 0;
        b2Vec2 points[2];
        b2Vec2 normal{0, 0};    // from a towards b
        b2Vec2 relative{0, 0};  // velocity of b minus a
    };

    void Attach(Collider* c);
    void Detach(Collider* c);
    void Build(Collider* c);
    void DestroyFixtures(Collider* c);
    Rigidbody* NearestBody(const GameObject* o) const;
    Affine Relative(const Collider* c) const;
    void ReattachBelow(Rigidbody* rb);
    void FillContact(b2Contact* contact, Event& e) const;
    bool NeedsBox2DContinuous(float dt) const;
    void Dispatch();
    void Deliver(const Event& e, Collider* self, Collider* other, bool sideA);
    void WriteBack();

    b2World* world_ = nullptr;
    b2Body* ground_ = nullptr;
    bool stepping_ = false;
    std::vector<std::function<void()>> deferred_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Event> pending_;
    std::vector<Event> dispatching_;
    std::unordered_map<uint64_t, int> pairs_;  // touching fixture pairs per collider pair
    std::unordered_set<uint64_t> enteredThisStep_;
    std::unordered_set<uint64_t> stayedThisStep_;
    // While a collider's shapes are remade its contacts are held, not ended: a pair that
    // touches again in the next step goes on without Exit and Enter.
    Collider* remaking_ = nullptr;
    std::vector<std::pair<uint64_t, Event>> held_;
    ParticlePass particles_;
    FreeFlight freeFlight_;
    std::vector<Rigidbody*> flying_;
    void ChooseFlying(float dt);
    static bool Flying(const b2Body* b);
    uint16_t ParticleCategory() const;
};

}  // namespace engine::physics_detail
