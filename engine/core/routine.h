#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the frame loop.
//
//   Routine Blink() { for (;;) { Toggle(); co_await Wait::For(0.5f); } }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait. It stops when its component is destroyed,
// when its object is deactivated, or with StopRoutine / StopAllRoutines. `co_await Other()`
// runs another routine to its end first. Write routines as member functions or free functions
// taking their arguments by value: a lambda's captures do not live in the coroutine frame.
#include <coroutine>
#include <exception>
#include <functional>

namespace engine {

class Component;

enum class WaitKind { NextFrame, Seconds, RealSeconds, Until, FixedUpdate, EndOfFrame };

struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double duration = 0;
    std::function<bool()> predicate;
};

namespace Wait {
// Seconds of scaled game time: does not advance while the time scale is 0.
WaitSpec For(float seconds);
// Seconds of real, unscaled time.
WaitSpec ForRealTime(float seconds);
// Resumes in the first routine step where the predicate holds.
WaitSpec Until(std::function<bool()> predicate);
WaitSpec While(std::function<bool()> predicate);
WaitSpec NextFrame();
// Resumes after the next physics step.
WaitSpec ForFixedUpdate();
// Resumes after the frame was drawn, before it is shown.
WaitSpec ForEndOfFrame();
}  // namespace Wait

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitSpec wait;
        double resumeAt = 0;  // for timed waits: the clock value to reach
        long long suspendedFrame = -1;
        Handle child;  // a nested routine being awaited
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type* self;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSpec spec);

        struct ChildAwaiter {
            promise_type* self;
            Handle child;
            bool await_ready() noexcept;
            bool await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume();
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return bool(handle_); }

private:
    Handle handle_;
};

// An id for a started routine, to stop it later.
using RoutineId = unsigned long long;

namespace Routines {
enum class Phase { Update, FixedUpdate, EndOfFrame };
RoutineId Start(Component* owner, Routine routine);
void Stop(RoutineId id);
void StopAll(const Component* owner);
bool IsRunning(RoutineId id);
// Frame loop entry: resumes every routine whose wait is over in this phase.
void Step(Phase phase);
size_t Count();
void Clear();
}  // namespace Routines

}  // namespace engine
