#pragma once
// The frame loop. One frame: input, physics steps at a fixed 1/60 s of game time (FixedUpdate
// hooks, then each system's step, then routines waiting for the step), Start of new components,
// Update, routines, LateUpdate, drawing, end-of-frame routines, deferred destruction.
#include <vector>

namespace engine {

// Engine-wide services (physics, drawing) plug into the loop through this.
class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}      // after the frame's input was read, before any step
    virtual void OnFixedStep() {}  // after the FixedUpdate hooks of a step
    virtual void OnUpdate() {}     // after Update and its routines, before LateUpdate
    virtual void OnRender() {}     // after LateUpdate
    virtual void OnFrameEnd() {}   // after deferred destruction
    virtual void OnReset() {}      // Engine::Reset
};

namespace Engine {
void AddSystem(System* system);
void RemoveSystem(System* system);
// One frame that took realDelta seconds of real time (clamped to maximumDeltaTime).
void RunFrame(double realDelta);
// n frames of exactly 1/60 s each: one physics step per frame at time scale 1.
void StepFrames(int n);
// Runs frames until the predicate holds or maxFrames ran; true when it held.
bool StepUntil(bool (*predicate)(), int maxFrames);
void SetPaused(bool paused);
void SetFocused(bool focused);
// Tears down every scene, object and routine; templates and scene builders stay registered.
void Reset();
constexpr double kMaximumDeltaTime = 0.1;
constexpr int kMaxStepsPerFrame = 6;
}  // namespace Engine

}  // namespace engine
