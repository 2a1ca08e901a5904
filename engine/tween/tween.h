#pragma once
// Tweens: values driven over time with an easing curve, on game time or real time, stepped once
// a frame after Update. A Tween is a handle; it stays safe to use after the tween ended or was
// killed (its calls then do nothing). A tween bound to a target object or component is killed
// when that target is destroyed.
//
//   tween::Scale(window, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

namespace detail {
struct Core;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}

    // Settings; each returns the handle so calls chain.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True runs on real time, so a paused game (time scale 0) does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    // Killed when the target is destroyed; Kill(target) and IsTweening(target) find it.
    Tween& SetTarget(const Entity* target);
    // When false the tween stays alive (and can be restarted) after it completes.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops the tween where it is; with complete, it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete; a tween that loops for ever is left alone.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing again (also after completion, with auto-kill off).
    void Restart();

    bool IsActive() const;  // not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, or delay plus every loop (negative for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    detail::Core* core() const { return core_.get(); }
    const std::shared_ptr<detail::Core>& shared() const { return core_; }

protected:
    std::shared_ptr<detail::Core> core_;
};

// A timeline of tweens and callbacks played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::Core> core) : Tween(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& t);
    // At the start of the last appended item.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

Sequence NewSequence();

// Kills the running tweens bound to target (nested ones go with their sequence). Returns how many.
int Kill(const Entity* target, bool complete = false);
int Complete(const Entity* target);
bool IsTweening(const Entity* target);
void KillAll(bool complete = false);
// Running (not killed) top-level tweens.
size_t ActiveCount();

}  // namespace engine::tween
