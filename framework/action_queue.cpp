/*
 * Moves the front action on by one stage per Update: start it, poll it, or remove it once
 * completed. currentAction_ remembers which action was started last, so a front that differs from
 * it gets its start call.
 */
#include "framework/action_queue.h"

#include <algorithm>

namespace brisvel {

ActionQueue::Ptr ActionQueue::Make(Action action) {
    if (!action.completed) throw ActionQueueError("An action needs a completed test.");
    return std::make_shared<Action>(std::move(action));
}

void ActionQueue::Enqueue(Action action) { actions_.push_back(Make(std::move(action))); }

void ActionQueue::Insert(size_t index, Action action) {
    if (index > actions_.size())
        throw ActionQueueError("Insert index is past the end of the queue.");
    actions_.insert(actions_.begin() + long(index), Make(std::move(action)));
}

void ActionQueue::Clear() {
    actions_.clear();
    currentAction_.reset();
}

void ActionQueue::Update() {
    if (actions_.empty()) return;
    Ptr head = actions_.front();  // callbacks may change the queue under us
    // An action pushed back by an insert ahead of it is started again when it returns to the
    // front.
    if (head != currentAction_) {
        currentAction_ = head;
        if (head->start) head->start();
        return;
    }
    if (head->completed()) {
        // Searched for again, since completed may have cleared the queue or put another action in
        // front.
        auto it = std::find(actions_.begin(), actions_.end(), head);
        if (it != actions_.end()) actions_.erase(it);
        if (currentAction_ == head) currentAction_.reset();
    } else if (head->update) {
        head->update();
    }
}

}  // namespace brisvel
