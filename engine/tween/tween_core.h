#pragma once
// Internal to the tween layer: the state behind a Tween handle, and the value tweener that the
// typed tweens build on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::tween::detail {

struct Core : std::enable_shared_from_this<Core> {
    virtual ~Core() = default;

    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool killed = false;
    bool started = false;    // start values taken
    bool completed = false;  // reached its end (OnComplete ran)
    bool nested = false;     // driven by a sequence
    float elapsed = 0;       // delay included
    int lastLoop = -1;

    bool hasTarget = false;
    const Entity* target = nullptr;
    uint32_t targetSlot = 0, targetGen = 0;

    std::function<void()> onComplete, onUpdate, onKill;

    void BindTarget(const Entity* t);
    bool TargetAlive() const;
    // False when this tween or anything it drives lost its target.
    virtual bool TargetsAlive() const { return TargetAlive(); }
    virtual void Startup() {}
    // Shows one loop at progress p (0..1, not eased) of loop number loop.
    virtual void Render(float p, int loop) = 0;
    // Shows the start values again (a restart or a sequence rewinding its items).
    virtual void Rewind();

    float Total() const { return loops < 0 ? -1.f : delay + duration * float(loops); }
    // Puts the tween at time t (delay included); true when it reached its end now.
    bool GotoTime(float t);
    void FireComplete();
    void DoKill();
};

// Runs a callback, turning an exception into an error line so one bad listener cannot stop
// every other tween of the frame.
void SafeCall(const std::function<void()>& fn, const char* what);

// Adds a new top-level tween to the runner and gives its handle.
Tween Register(std::shared_ptr<Core> core);

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
// Unclamped, so out-back and elastic curves overshoot colours as they do positions.
inline Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

template <typename T>
struct ValueTweener : Core {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{}, end{};
    void Startup() override { start = getter(); }
    void Render(float p, int) override { setter(LerpValue(start, end, Evaluate(ease, p))); }
};

}  // namespace engine::tween::detail
