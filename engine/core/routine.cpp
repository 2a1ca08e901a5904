/*
 * Runs coroutines as routines that wait across frames. Awaiting a WaitSpec records the wait in the
 * promise; Step then visits the entries for one phase and resumes those whose wait is over.
 * Awaiting another routine runs it at once and, if it suspends, links it as the child, so only the
 * innermost routine's wait is tested. Start moves the coroutine handle into the entry list, which
 * owns it from then on. Finish destroys the coroutine and nulls the handle, and Sweep later drops
 * such entries.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace Wait {
WaitSpec For(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitSpec ForRealTime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitSpec Until(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }
// Stored as a negated Until, so WaitOver needs no case of its own for it.
WaitSpec While(std::function<bool()> p) {
    return {WaitKind::Until, 0, [p = std::move(p)] { return !p(); }};
}
WaitSpec NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitSpec ForFixedUpdate() { return {WaitKind::FixedUpdate, 0, {}}; }
WaitSpec ForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
}  // namespace Wait

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test a self-move would destroy the very coroutine it is meant to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSpec spec) {
    wait = std::move(spec);
    suspendedFrame = Time::frameCount();
    // The deadline is fixed at the moment of suspension: waiting 2 seconds from time 10 gives 12.
    // Scaled and unscaled waits use different clocks, and WaitOver must compare against the same
    // one.
    if (wait.kind == WaitKind::Seconds) resumeAt = Time::time() + wait.duration;
    if (wait.kind == WaitKind::RealSeconds) resumeAt = Time::unscaledTime() + wait.duration;
    return {this};
}

namespace {
// Runs a handle until it suspends; returns true when it finished.
bool ResumeOnce(Routine::Handle h) {
    h.resume();
    return h.done();
}

bool WaitOver(Routine::promise_type& p, Routines::Phase phase) {
    switch (p.wait.kind) {
        case WaitKind::NextFrame:
            // The strict comparison keeps a routine suspended in frame 7 from resuming in an
            // Update of frame 7.
            return phase == Routines::Phase::Update && Time::frameCount() > p.suspendedFrame;
        case WaitKind::Seconds:
            // The small tolerance keeps rounding in the clock from costing an extra frame.
            return phase == Routines::Phase::Update && Time::time() >= p.resumeAt - 1e-9;
        case WaitKind::RealSeconds:
            return phase == Routines::Phase::Update && Time::unscaledTime() >= p.resumeAt - 1e-9;
        case WaitKind::Until:
            // An empty predicate counts as fulfilled; otherwise it is called at each Update check
            // until it returns true.
            return phase == Routines::Phase::Update && (!p.wait.predicate || p.wait.predicate());
        case WaitKind::FixedUpdate:
            return phase == Routines::Phase::FixedUpdate;
        case WaitKind::EndOfFrame:
            return phase == Routines::Phase::EndOfFrame;
    }
    return false;
}

// Advances a routine tree in a phase; returns true when the routine has finished.
bool Advance(Routine::Handle h, Routines::Phase phase) {
    auto& p = h.promise();
    if (p.child) {
        if (!Advance(p.child, phase)) return false;
        // The child ended: the parent goes on right away, as it would after a direct call.
        p.child = nullptr;
        // The child link is cleared before this resume because the parent may await another
        // routine during it and set the link anew.
        return ResumeOnce(h);
    }
    if (!WaitOver(p, phase)) return false;
    return ResumeOnce(h);
}
}  // namespace

bool Routine::promise_type::ChildAwaiter::await_ready() noexcept {
    // A routine awaited a second time has finished already; resuming it again is undefined.
    if (!child || child.done()) return true;
    // Runs the child up to its first wait. If it finishes without one, the parent continues
    // without suspending.
    return ResumeOnce(child);
}
bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    // Advance follows this link on later steps; the parent's own wait is not consulted while it is
    // set.
    self->child = child;
    return true;
}
// An error that ended the child surfaces at the parent's co_await, where the parent can catch it.
void Routine::promise_type::ChildAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}
// The awaiter only borrows the handle; the Routine object still owns the coroutine. A temporary
// lives until the end of the co_await expression and so outlasts the wait.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& c) {
    return {this, c.handle_};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine& c) {
    return {this, c.handle_};
}

namespace Routines {
namespace {
// One started routine. ownerKey is only compared, never dereferenced, so StopAll can match an
// entry even when owner reads none. While running is set the coroutine is executing and must not
// be destroyed; stopped records the request until it suspends.
struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerKey;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
RoutineId nextId = 0;

// The error is logged before the destroy because it lives in the promise. The entry itself stays
// in the list, so loops over the entries can call this without upsetting their iteration.
void Finish(Entry& e) {
    if (e.handle) {
        if (e.handle.done() && e.handle.promise().error)
            Log::Guarded("Exception in routine",
                         [&] { std::rethrow_exception(e.handle.promise().error); });
        e.handle.destroy();
        e.handle = nullptr;
    }
}

void Sweep() {
    auto& entries = Entries();
    std::erase_if(entries, [](Entry& e) { return e.handle == nullptr; });
}

// Runs one resume of an entry with the bookkeeping that lets it stop itself safely.
template <typename Fn>
void RunGuarded(size_t index, Fn&& fn) {
    auto& entries = Entries();
    entries[index].running = true;
    Routine::Handle h = entries[index].handle;
    RoutineId id = entries[index].id;
    bool done = fn(h);
    // The vector may have grown while the routine ran: find the entry again.
    auto& again = Entries();
    for (auto& e : again) {
        if (e.id != id) continue;
        e.running = false;
        // Carries out a stop that was requested while the routine was executing.
        if (done || e.stopped) Finish(e);
        break;
    }
}
}  // namespace

// The routine runs up to its first wait before this returns, so one without waits has already
// ended when the caller gets its id. An invalid routine gives 0.
RoutineId Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    RoutineId id = ++nextId;
    Entries().push_back({id, Ref<Component>(owner), owner, routine.Release()});
    RunGuarded(Entries().size() - 1, [](Routine::Handle h) { return ResumeOnce(h); });
    Sweep();
    return id;
}

void Stop(RoutineId id) {
    for (auto& e : Entries()) {
        if (e.id != id || !e.handle) continue;
        if (e.running) e.stopped = true;
        else Finish(e);
    }
}

void StopAll(const Component* owner) {
    for (auto& e : Entries()) {
        if (e.ownerKey != owner || !e.handle) continue;
        if (e.running) e.stopped = true;
        else Finish(e);
    }
}

bool IsRunning(RoutineId id) {
    // A routine that was stopped while executing reads as not running at once, even before its
    // entry is finished.
    for (auto& e : Entries())
        if (e.id == id) return e.handle != nullptr && !e.stopped;
    return false;
}

void Step(Phase phase) {
    size_t n = Entries().size();
    // The size is tested again on each turn because a resumed routine may call Start, whose Sweep
    // can shorten the list.
    for (size_t i = 0; i < n && i < Entries().size(); ++i) {
        Entry& e = Entries()[i];
        if (!e.handle || e.stopped) continue;
        Component* c = e.owner.Get();
        // The owner is gone, so the routine ends without being resumed.
        if (!c) {
            Finish(e);
            continue;
        }
        // The entry is skipped, not ended, and a timed wait keeps its deadline meanwhile.
        if (!c->gameObject()->activeInHierarchy()) continue;
        RunGuarded(i, [phase](Routine::Handle h) { return Advance(h, phase); });
    }
    Sweep();
}

size_t Count() {
    size_t n = 0;
    for (auto& e : Entries())
        if (e.handle && !e.stopped) ++n;
    return n;
}

void Clear() {
    for (auto& e : Entries())
        if (!e.running) Finish(e);
    Sweep();
}

}  // namespace Routines
}  // namespace engine
