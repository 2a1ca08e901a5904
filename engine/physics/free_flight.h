#pragma once
// Internal to engine/physics: particles in open air. A particle that cannot reach any wall, body
// or sensor in its next two steps is taken out of Box2D for the step (its body disabled, so it
// has no proxy in the broad phase) and moved here exactly as Box2D moves a body that touches
// nothing. With thousands of drops in the air, finding their pairs with one another, only to
// throw them away, was most of Box2D's step; the particle pass still pushes them apart.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class FreeFlight {
public:
    // Notes where everything but the particles can be in the next two steps: each shape's box,
    // grown by how far its body can carry it.
    void IndexSolids(b2World& w, uint16_t particleCategory, float dt, float cellSize);
    // Whether the particle on this body stays clear of all of it that it could collide with, in
    // its next two steps.
    bool InOpenAir(const b2Body& b, float dt) const;
    // Whether Box2D's step would leave the body's sleep clock at zero: it moves faster than
    // Box2D's rest speed after the step's fall.
    static bool KeepsMoving(const b2Body& b, float dt);
    // One step of a dynamic body that touches nothing, as Box2D's island solve takes it: its
    // fall, its damping, its top speed, then its move.
    static void Move(b2Body& b, float dt);

private:
    struct Solid {
        b2AABB box;
        b2Filter filter;  // what it collides with: drops it cannot meet do not keep one here
    };
    std::vector<Solid> boxes_;
    std::vector<uint64_t> cells_;  // cell key << 32 | box index, sorted
    std::vector<uint32_t> big_;    // boxes over too many cells to file
    float cellSize_ = 1;
};

}  // namespace engine::physics_detail
