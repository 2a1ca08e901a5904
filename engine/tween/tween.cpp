/*
 * Steps tweens once a frame, keeps their clocks and plays sequences as tweens that drive other
 * tweens. Register puts a Core in the runner's active list; each frame Step adds the frame time,
 * GotoTime turns the sum into a loop number and a progress, and Render shows it before the
 * callbacks run. A sequence turns its own progress into a timeline position and calls GotoTime on
 * its items, which have left the active list. A kill only sets a flag, and the runner drops
 * flagged tweens once the frame's stepping is over.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {

namespace detail {

namespace {

// Frame times summed in floats land a hair short of round marks; within this counts as there.
constexpr float kEpsilon = 1e-5f;

// Steps every top-level tween once a frame, after Update.
class Runner : public System {
public:
    // Shared ownership keeps a tween running after its last handle is gone.
    std::vector<std::shared_ptr<Core>> active;
    bool registered = false;

    void Ensure() {
        if (!registered) {
            Engine::AddSystem(this);
            registered = true;
        }
    }
    void OnUpdate() override {
        // The copy also keeps each tween alive while it is stepped, whatever a callback does to
        // active.
        auto snapshot = active;  // tweens made by callbacks start next frame
        for (auto& c : snapshot) Step(*c);
        std::erase_if(active, [](const std::shared_ptr<Core>& c) { return c->killed; });
    }
    void OnReset() override {
        // Teardown between runs: drop everything without running callbacks.
        for (auto& c : active) c->killed = true;
        // The flags are set first, so handles still held elsewhere report their tweens as
        // inactive.
        active.clear();
    }
    // The order is position, OnUpdate, OnComplete, then the kill or stop. The killed flag is read
    // again after GotoTime and after OnUpdate, because a setter or callback may have killed the
    // tween.
    void Step(Core& c) {
        if (c.killed || !c.playing) return;
        // Has to come before GotoTime, which would otherwise let a setter write to a destroyed
        // object.
        if (!c.TargetsAlive()) {
            c.DoKill();
            return;
        }
        float dt = c.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        bool done = c.GotoTime(c.elapsed + dt);
        if (c.killed) return;
        // During the delay started is still false, so OnUpdate stays silent.
        if (c.started && c.onUpdate) SafeCall(c.onUpdate, "OnUpdate");
        if (done && !c.killed) {
            c.FireComplete();
            // Without auto-kill the tween stays in the list, stopped, so that Restart can run it
            // again.
            if (c.autoKill) c.DoKill();
            else c.playing = false;
        }
    }
};

Runner& TheRunner() {
    static Runner r;
    return r;
}

}  // namespace

void SafeCall(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        // Log::CurrentException has to be called inside the catch block, where the exception is
        // still current.
        std::string context = std::string("Tween ") + what + " callback failed";
        Log::CurrentException(context, context + ".");
    }
}

// Stores the handle's slot and generation beside the pointer, so TargetAlive can test the target
// without reading an object that may be gone. Null unbinds the tween, which then counts as alive.
void Core::BindTarget(const Entity* t) {
    hasTarget = t != nullptr;
    target = t;
    if (t) {
        targetSlot = t->HandleSlot();
        targetGen = t->HandleGeneration();
    }
}

bool Core::TargetAlive() const { return !hasTarget || HandleAlive(targetSlot, targetGen); }

// A tween that has not started has no start values to show, so only its clock is reset. Otherwise
// started stays true, and a replay uses the start values taken the first time.
void Core::Rewind() {
    elapsed = 0;
    completed = false;
    lastLoop = -1;
    if (started) Render(0, 0);
}

// With delay 1, duration 2 and 3 loops, t = 3.5 gives local 2.5, loop 1 and frac 0.25; a Yoyo
// tween shows that as progress 0.75. Reaching the end is only reported: the caller has to run
// FireComplete.
bool Core::GotoTime(float t) {
    elapsed = std::max(t, 0.f);
    if (elapsed < delay) return false;
    // Start values are read on the first step past the delay, so changes made while waiting count.
    if (!started) {
        started = true;
        Startup();
    }
    float local = elapsed - delay;
    int loop = 0;
    float frac = 1;
    bool atEnd = false;
    // Avoids dividing by zero below. A tween without length shows progress 1 of its last loop at
    // once; an endless one does so in loop 0 and reports no end.
    if (duration <= 0) {
        loop = loops < 0 ? 0 : std::max(loops - 1, 0);
        atEnd = loops >= 0;
    } else if (loops >= 0 && local >= duration * float(loops) - kEpsilon) {
        // Pins the last loop at progress 1 however far the time ran over: 2 loops of 1 second at
        // local 2.03 give loop 1, where the floor below would give 2.
        loop = std::max(loops - 1, 0);
        atEnd = true;
    } else {
        loop = int(std::floor(local / duration));
        frac = (local - float(loop) * duration) / duration;
    }
    // Odd loops run backwards, so a Yoyo tween with an even loop count ends on its start value.
    bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    Render(backwards ? 1 - frac : frac, loop);
    // Set after Render, because a sequence compares the old value with the new loop number.
    lastLoop = loop;
    // A tween already completed reports false, so holding it at its end does not complete it
    // again.
    if (atEnd && !completed) return true;
    return false;
}

void Core::FireComplete() {
    if (completed) return;
    // Set before the callback, so a Complete call made inside it does not run OnComplete twice.
    completed = true;
    SafeCall(onComplete, "OnComplete");
}

void Core::DoKill() {
    if (killed) return;
    // Set before OnKill, so a nested Kill call returns at once.
    killed = true;
    playing = false;
    SafeCall(onKill, "OnKill");
}

// A new Core has playing set, so the tween starts without a Play call. Settings chained on the
// returned handle are in place before its first step.
Tween Register(std::shared_ptr<Core> core) {
    auto& r = TheRunner();
    r.Ensure();
    r.active.push_back(core);
    return Tween(std::move(core));
}

// A timeline of tweens and callbacks.
struct SequenceCore : Core {
    struct Item {
        float at = 0;
        std::shared_ptr<Core> tween;  // none for a callback
        std::function<void()> callback;
        bool fired = false;
        float End() const { return tween ? at + std::max(tween->Total(), 0.f) : at; }
    };
    // Kept in the order added, not sorted by start time; Forward visits them in this order.
    std::vector<Item> items;
    // Where Join puts its tween: the start of the latest appended tween, interval or callback.
    float lastAppendAt = 0;
    float lastPos = 0;

    // The default OutQuad would bend the whole timeline on top of each item's own ease.
    SequenceCore() { ease = Ease::Linear; }

    // One item with a lost target, even a finished item, makes the whole sequence count as lost,
    // and Step then kills it.
    bool TargetsAlive() const override {
        if (!TargetAlive()) return false;
        for (auto& it : items)
            if (it.tween && !it.tween->TargetsAlive()) return false;
        return true;
    }

    void Add(float at, std::shared_ptr<Core> t, std::function<void()> cb) {
        if (t) {
            // A tween inside a sequence is driven by it alone.
            std::erase(TheRunner().active, t);
            t->nested = true;
            // An endless tween has a Total of -1 and so no end on the timeline; inside a sequence
            // it plays once.
            if (t->loops < 0) t->loops = 1;
            // Lets Kill(target) and IsTweening(target) find the sequence through the first bound
            // tween added.
            if (!hasTarget && t->hasTarget) BindTarget(t->target);
        }
        items.push_back({at, std::move(t), std::move(cb)});
        // Grows to the latest end: an item of 2 seconds at 1.5 turns a duration of 3 into 3.5.
        duration = std::max(duration, items.back().End());
    }

    // Visits items already passed as well, so one that begins and ends within a single long frame
    // still reaches its end and completes.
    void Forward(float pos) {
        for (auto& it : items) {
            if (it.tween) {
                if (it.tween->killed) continue;
                // An item started in an earlier loop is placed even before its start comes round
                // again, clamped to its time 0.
                if (pos >= it.at - kEpsilon || it.tween->started) {
                    float total = std::max(it.tween->Total(), 0.f);
                    float t = pos - it.at >= total - kEpsilon ? total : pos - it.at;
                    bool done = it.tween->GotoTime(std::clamp(t, 0.f, total));
                    if (it.tween->started && it.tween->onUpdate)
                        SafeCall(it.tween->onUpdate, "OnUpdate");
                    if (done) it.tween->FireComplete();
                }
            } else if (!it.fired && pos >= it.at - kEpsilon) {
                // Only RewindItems clears this, so a callback runs once per Restart loop and is
                // not repeated by Yoyo loops.
                it.fired = true;
                SafeCall(it.callback, "sequence");
            }
        }
    }
    // Goes from the last item to the first, so where several drive the same value the earliest
    // writes last. Callbacks are not run on the way back.
    void Backward(float pos) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!it->tween || it->tween->killed || !it->tween->started) continue;
            float total = std::max(it->tween->Total(), 0.f);
            float t = std::clamp(pos - it->at, 0.f, total);
            // Lets the item complete again when the timeline next moves forwards past its end.
            if (t < total) it->tween->completed = false;
            // Rewind shows the start value even for an item with a delay, where GotoTime(0) would
            // return before rendering.
            if (t <= 0) it->tween->Rewind();
            else it->tween->GotoTime(t);
        }
    }
    // Last item first, so the earliest start values are the ones left showing.
    void RewindItems() {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween && !it->tween->killed) it->tween->Rewind();
            it->fired = false;
        }
        lastPos = 0;
    }
    void Rewind() override {
        RewindItems();
        elapsed = 0;
        completed = false;
        lastLoop = -1;
    }
    void Render(float p, int loop) override {
        float pos = Evaluate(ease, p) * duration;
        // lastLoop is -1 after a rewind, so only a real change of loop enters here. Yoyo just
        // turns round: with duration 2 and linear ease, progress 0.1 of loop 1 arrives as 0.9,
        // position 1.8.
        if (lastLoop >= 0 && loop != lastLoop && loopType == LoopType::Restart) {
            Forward(duration);  // finish the loop that just ended, then start over
            RewindItems();
        }
        if (pos >= lastPos) Forward(pos);
        else Backward(pos);
        lastPos = pos;
    }
};

}  // namespace detail

using detail::Core;

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // After the start elapsed already includes the delay, and a new one would shift the position.
    if (core_ && !core_->started) core_->delay = std::max(seconds, 0.f);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetTarget(const Entity* target) {
    if (core_) core_->BindTarget(target);
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (complete) Complete();
    // Complete may have killed the tween already; DoKill then returns early, so OnKill runs once.
    core_->DoKill();
}

void Tween::Complete() {
    if (!core_ || core_->killed || core_->loops < 0) return;
    auto keep = core_;  // callbacks may drop the last handle
    if (!keep->TargetsAlive()) {
        keep->DoKill();
        return;
    }
    // Total counts the delay and all loops, so a tween not yet started takes its start values here
    // and then shows its end.
    keep->GotoTime(keep->Total());
    keep->FireComplete();
    // A sequence skips killed items, so killing a nested tween here would drop it from later
    // loops.
    if (keep->nested) return;
    if (keep->autoKill) keep->DoKill();
    else keep->playing = false;
}

void Tween::Pause() {
    if (core_ && !core_->killed) core_->playing = false;
}
void Tween::Play() {
    // A completed tween stays stopped; Restart clears completed first.
    if (core_ && !core_->killed && !core_->completed) core_->playing = true;
}
void Tween::Restart() {
    if (!core_ || core_->killed) return;
    // Sets elapsed to 0, so any delay is waited for again.
    core_->Rewind();
    core_->playing = true;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return includeLoops ? core_->Total() : core_->duration;
}
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }

namespace {
// Gives null once the sequence has started, so later building calls leave the timeline unchanged.
// The cast relies on the handle holding a SequenceCore, as NewSequence makes it.
detail::SequenceCore* Seq(const std::shared_ptr<Core>& c) {
    return c && !c->killed && !c->started ? static_cast<detail::SequenceCore*>(c.get()) : nullptr;
}
// Refusing nested tweens keeps each one in a single sequence.
bool Usable(const Tween& t) { return t.core() && !t.core()->killed && !t.core()->nested; }
// A live tween bound to this very target (not to an earlier entity in its handle slot).
bool BoundTo(const Core& c, const Entity* target) {
    return !c.killed && c.hasTarget && c.target == target &&
           c.targetGen == target->HandleGeneration();
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    if (auto* s = Seq(core_); s && Usable(t)) {
        // Taken before Add extends duration: appending 1 second to a 2 second sequence starts at 2
        // and ends at 3, and a following Join starts at 2 too.
        s->lastAppendAt = s->duration;
        s->Add(s->duration, t.shared(), nullptr);
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (auto* s = Seq(core_); s && Usable(t)) s->Add(s->lastAppendAt, t.shared(), nullptr);
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (auto* s = Seq(core_); s && Usable(t)) s->Add(std::max(at, 0.f), t.shared(), nullptr);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq(core_)) {
        // A Join after an interval starts together with the gap, not after it.
        s->lastAppendAt = s->duration;
        s->duration += std::max(seconds, 0.f);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq(core_)) {
        s->lastAppendAt = s->duration;
        s->Add(s->duration, nullptr, std::move(fn));
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq(core_)) s->Add(std::max(at, 0.f), nullptr, std::move(fn));
    return *this;
}

// The sequence is registered while empty. With no length it would complete and be auto-killed on
// its first step, so its items have to be added before the next update.
Sequence NewSequence() {
    return Sequence(detail::Register(std::make_shared<detail::SequenceCore>()).shared());
}

int Kill(const Entity* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Works on a copy, because callbacks may register tweens and change active during the loop.
    auto snapshot = detail::TheRunner().active;
    for (auto& c : snapshot)
        if (BoundTo(*c, target)) {
            Tween(c).Kill(complete);
            ++n;
        }
    return n;
}

int Complete(const Entity* target) {
    if (!target) return 0;
    int n = 0;
    auto snapshot = detail::TheRunner().active;
    for (auto& c : snapshot)
        if (BoundTo(*c, target) && c->loops >= 0) {
            Tween(c).Complete();
            ++n;
        }
    return n;
}

// A paused tween does not count, but one still waiting in its delay does.
bool IsTweening(const Entity* target) {
    if (!target) return false;
    for (auto& c : detail::TheRunner().active)
        if (c->playing && BoundTo(*c, target)) return true;
    return false;
}

// With complete set, endless tweens are killed without a jump, since Complete leaves them alone.
void KillAll(bool complete) {
    auto snapshot = detail::TheRunner().active;
    for (auto& c : snapshot) Tween(c).Kill(complete);
}

// Killed tweens stay in the list until the runner's next sweep, so they are filtered out here.
size_t ActiveCount() {
    size_t n = 0;
    for (auto& c : detail::TheRunner().active)
        if (!c->killed) ++n;
    return n;
}

}  // namespace engine::tween
