#pragma once
// The base of every behaviour attached to a GameObject. The frame loop calls the hooks in a
// fixed order: Awake (creation) and OnEnable when the object first becomes active, Start before
// the first FixedUpdate or Update, then each frame FixedUpdate (per physics step), Update,
// LateUpdate; OnDisable and OnDestroy at deactivation and at the deferred destruction.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;

class Component : public Entity {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Run only for a component whose class does not override them: the frame loop then stops
    // calling that hook on it (most of a level's thousands of components have none). An
    // override must not call these, then; calling a base class's own override is fine.
    virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void Update() { idle_ |= kIdleUpdate; }
    virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Lifecycle bookkeeping for the frame loop.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    enum IdleHook : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
    bool idle(IdleHook hook) const { return idle_ & hook; }

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    uint8_t idle_ = 0;           // IdleHook bits: per-frame hooks found not overridden
};

}  // namespace engine
