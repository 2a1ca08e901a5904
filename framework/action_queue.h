#pragma once
// Tasks run one after another, stepped once a frame by their owner (the home screen's popups).
// A task's first step only starts it; later steps poll completed, and call update while it is
// not. So a task never starts and ends in one step, and one step separates two tasks.
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace brisvel {

class ActionQueueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ActionQueue {
public:
    struct Action {
        std::function<void()> start;      // may be empty
        std::function<void()> update;     // may be empty
        std::function<bool()> completed;  // required
    };

    void Enqueue(Action action);
    // 0 puts it first; ahead of the running task it becomes the head and starts on the next step.
    // Throws ActionQueueError past the end.
    void Insert(size_t index, Action action);
    void Clear();
    bool IsEmpty() const { return actions_.empty(); }
    size_t Count() const { return actions_.size(); }
    void Update();

private:
    using Ptr = std::shared_ptr<Action>;
    static Ptr Make(Action action);

    std::deque<Ptr> actions_;
    Ptr currentAction_;
};

}  // namespace brisvel
