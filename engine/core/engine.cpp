/*
 * Runs a frame by calling component hooks, registered systems and waiting routines in a fixed
 * order. Real time goes into an accumulator and is spent in fixed steps, so the physics rate does
 * not follow the display's. The passes share Lifecycle's list of components, and destroyed ones
 * are removed from it only near the frame's end, after the last routines, so pointers stay valid
 * through the passes.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/lifecycle.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine::Engine {

namespace {
// Built on first use, so a system can register from another file's static initialiser.
std::vector<System*>& Systems() {
    static std::vector<System*> s;
    return s;
}
// Game time not yet spent on fixed steps, in seconds; it carries over to the next frame.
double accumulator = 0;

template <typename Fn>
void ForEachLive(Component::IdleHook hook, Fn&& fn) {
    auto& all = Lifecycle::All();
    size_t n = all.size();  // components made during this pass wait for the next frame
    // Walks by index because a hook may add components, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        Component* c = all[i];
        if (!c->idle(hook) && c->started() && c->isActiveAndEnabled()) fn(c);
    }
}
}  // namespace

void AddSystem(System* system) {
    auto& s = Systems();
    if (std::find(s.begin(), s.end(), system) == s.end()) s.push_back(system);
}
void RemoveSystem(System* system) { std::erase(Systems(), system); }

void RunFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    {
        // Walks a copy so that a system may add or remove systems from its hook. One removed
        // during the walk can still be called in it, so it must outlive the walk.
        auto systems = Systems();
        for (auto* s : systems) s->OnInput();
    }
    Lifecycle::StartPending();

    accumulator += realDelta * Time::timeScale();
    int steps = 0;
    // The small slack keeps rounding from costing a step. At time scale 1 a 0.05 s frame gives
    // three steps, and the longest allowed frame of 0.1 s gives six.
    while (accumulator >= Time::kFixedDeltaTime - 1e-9 && steps < kMaxStepsPerFrame) {
        accumulator -= Time::kFixedDeltaTime;
        ++steps;
        Time::BeginFixedStep();
        ForEachLive(Component::kIdleFixedUpdate,
                    [](Component* c) { Lifecycle::CallHook(c, &Component::FixedUpdate); });
        auto systems = Systems();
        for (auto* s : systems) s->OnFixedStep();
        Routines::Step(Routines::Phase::FixedUpdate);
        Time::EndFixedStep();
    }
    // Drops the backlog beyond one step, so a slow spell is not caught up in later frames. At time
    // scale 2 a 0.1 s frame adds 0.2 s; six steps use 0.1 s, and 1/60 s of the rest is kept.
    if (steps == kMaxStepsPerFrame) accumulator = std::min(accumulator, Time::kFixedDeltaTime);

    // Looks again, so components that woke during the fixed steps get Start before their first
    // Update.
    Lifecycle::StartPending();
    ForEachLive(Component::kIdleUpdate,
                [](Component* c) { Lifecycle::CallHook(c, &Component::Update); });
    Routines::Step(Routines::Phase::Update);
    {
        auto systems = Systems();
        for (auto* s : systems) s->OnUpdate();
    }
    ForEachLive(Component::kIdleLateUpdate,
                [](Component* c) { Lifecycle::CallHook(c, &Component::LateUpdate); });
    {
        auto systems = Systems();
        for (auto* s : systems) s->OnRender();
    }
    Routines::Step(Routines::Phase::EndOfFrame);
    Lifecycle::FlushDestroyed();
    auto systems = Systems();
    for (auto* s : systems) s->OnFrameEnd();
}

void StepFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame(Time::kFixedDeltaTime);
}

// Tests before a frame and once more after the last one, so with maxFrames at 0 it only tests.
bool StepUntil(bool (*predicate)(), int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        RunFrame(Time::kFixedDeltaTime);
    }
    return predicate();
}

void SetPaused(bool paused) {
    for (Component* c : AllLiveComponents())
        if (c->awoken()) {
            Lifecycle::CallHook(c, [paused](Component* x) { x->OnApplicationPause(paused); });
        }
}

void SetFocused(bool focused) {
    for (Component* c : AllLiveComponents())
        if (c->awoken()) {
            Lifecycle::CallHook(c, [focused](Component* x) { x->OnApplicationFocus(focused); });
        }
}

void Reset() {
    SceneManager::Reset();
    Routines::Clear();
    Input::Reset();
    Time::Reset();
    accumulator = 0;
    // Systems stay registered and hear of the reset last, once scenes, routines, input and time
    // are cleared.
    auto systems = Systems();
    for (auto* s : systems) s->OnReset();
}

}  // namespace engine::Engine
