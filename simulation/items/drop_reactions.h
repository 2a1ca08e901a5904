#pragma once
// Reactions of the hot and freezing items and the ice to the collisions that begin in a physics
// step. Their contact hooks only note each collision here; once every contact of the step has
// been delivered, the notes are handled in the order they came. So every item hears every
// collision that began, even with a drop another item has just taken, and a drop touched by two
// items in one step is taken once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace veved::items {

class DropReactor {
public:
    virtual ~DropReactor() = default;
    // After the step: a collision with `other` began at the world point `point`.
    virtual void OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) = 0;
};

namespace drop_reactions {

// Makes sure the queue is handled after every physics step; reactors call it when they wake,
// so the first step that touches them is handled in time.
void Attach();
// Notes a collision for `reactor`, the component `owner`; dropped if either is gone by then.
void Post(engine::Component* owner, DropReactor* reactor, engine::GameObject* other,
          engine::Vec2 point);
// Handles what was noted. Run after each step; tests that step the world by hand call it.
void Flush();
// Whether `drop` can still be taken: not taken by a reaction of this step, and, when it is
// inactive, still handed out by the spawner (not idle in its pool).
bool Takeable(engine::GameObject* drop);
// Returns `drop` to its pool (destroys it without a spawner) and notes it as taken this step.
void Take(engine::GameObject* drop);
// Collisions waiting to be handled.
size_t Pending();

}  // namespace drop_reactions

}  // namespace veved::items
