#pragma once
// The physics world: settings, stepping and queries. World units are metres; the world steps a
// fixed 1/60 s inside the engine's fixed step, with gravity (0, -9.81).
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/surface_effector.h"

class b2World;

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // of the cast length
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

struct QueryFilter {
    LayerMask layers = Layers::DefaultRaycastLayers();
    bool includeTriggers = true;
};

namespace Physics {

constexpr Vec2 kDefaultGravity{0, -9.81f};
// How far from the origin (either way, in metres) anything may be put into the world. Past it
// floats grow too coarse for contacts, and far past it Box2D's sums overflow and it asserts: a
// shape reaching beyond it is left out, and a body is not moved there, each with an error line.
constexpr float kWorldBound = 1e5f;
// The least area of a shape (square metres): smaller ones weld into nothing in Box2D.
constexpr float kMinShapeArea = 5e-6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Vec2 gravity();
void SetGravity(Vec2 g);
// Off: the fixed step leaves the world as it is.
bool simulationEnabled();
void SetSimulationEnabled(bool on);
// Sweeping of fast bodies against static ones (and bullets against everything).
bool continuousCollision();
void SetContinuousCollision(bool on);
bool sleepingAllowed();
void SetSleepingAllowed(bool on);

// Particles: colliders on this layer that are one circle on a dynamic body. They meet one
// another in the engine's own particle pass, which stacks and parts them as Box2D would at a
// fraction of its cost, and meet everything else through Box2D as any body does. -1 (the
// default): none.
int particleLayer();
void SetParticleLayer(int layer);

void SetLayerCollision(int layerA, int layerB, bool collide);
bool GetLayerCollision(int layerA, int layerB);
inline int NameToLayer(std::string_view name) { return LayerMask::NameToLayer(name); }

// One step of dt seconds: object moves are taken in, the world steps, objects follow their
// bodies and the step's contact events are delivered. The engine calls it every fixed step.
void Simulate(float dt);
// Takes in object moves, collider changes and pending joints without stepping.
void SyncTransforms();

// Hits along the ray, nearest first, one per collider, at most results.size(). Colliders that
// hold the origin are hit at distance 0. A ray of no length is a point test.
int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results,
            const QueryFilter& filter = {});
// The nearest hit, or a hit without collider.
RaycastHit Raycast(Vec2 origin, Vec2 direction,
                   float distance = std::numeric_limits<float>::infinity(),
                   const QueryFilter& filter = {});

// Overlap tests; results in collider creation order, at most results.size().
int OverlapPoint(Vec2 point, std::span<Collider*> results, const QueryFilter& filter = {});
Collider* OverlapPoint(Vec2 point, const QueryFilter& filter = {});
int OverlapCircle(Vec2 center, float radius, std::span<Collider*> results,
                  const QueryFilter& filter = {});
int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results,
               const QueryFilter& filter = {});
// Colliders overlapping the given one's shapes, itself left out.
int OverlapCollider(const Collider& collider, std::span<Collider*> results,
                    const QueryFilter& filter = {});

// For tools and benchmarks.
b2World& Box2DWorld();
// Box2D units per game unit in the world alive (1 unless the environment's VEVED_PHYSICS_SCALE
// names another): what reads Box2D's own values turns them into the game's with it.
float unitScale();
int bodyCount();
// Settings back to their defaults (gravity, simulation, continuous collision, layers).
void ResetSettings();

}  // namespace Physics
}  // namespace engine
