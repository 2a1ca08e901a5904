#pragma once
// Small components that templates and modes attach to level objects; they hold no level data.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"

namespace veved::items {

// The fall guard: a body that drops below the level stops and says so, once.
class Rigidbody2DStopper : public engine::Component {
public:
    static constexpr float kFallLine = -9;

    engine::Ref<engine::Rigidbody> rb;
    bool destroyOnDisabled = false;
    bool unSpawnOnDisabled = false;  // used when destroyOnDisabled is off
    engine::Event<> onDisabled;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { onDisabled.Clear(); }
};

// Removes its object when a tap lands on it first.
class RemoveOnTouch : public engine::Component {
public:
    engine::Event<> onRemoved;

    void Update() override;
    void OnDestroy() override { onRemoved.Clear(); }
};

// Returns a pooled effect to its pool after duration seconds of game time.
class ParticleTimer : public engine::Component {
public:
    float duration = 1;
    float currentDuration = 0;

    void OnEnable() override { currentDuration = duration; }
    void Update() override;
};

}  // namespace veved::items
