#pragma once
// A stack of idle items with make, take, return and dispose callbacks. The most recently returned
// item is handed out first, so the objects that were just in use stay warm.
#include <functional>
#include <stack>
#include <utility>
#include <vector>

namespace brisvel {

template <typename T>
class Pool {
public:
    using ConstructorDelegate = std::function<T()>;
    using OnGetDelegate = std::function<void(T&)>;
    using OnRecycleDelegate = std::function<void(T&)>;
    using OnDisposeDelegate = std::function<void(T&)>;
    using Stack = std::stack<T, std::vector<T>>;

    Pool(ConstructorDelegate constructor, OnGetDelegate onGet, OnRecycleDelegate onRecycle,
         OnDisposeDelegate onDispose)
        : constructor_(std::move(constructor)),
          onGet_(std::move(onGet)),
          onRecycle_(std::move(onRecycle)),
          onDispose_(std::move(onDispose)) {}

    // Makes count new idle items.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            T item = Make();
            Recycle(std::move(item));
        }
    }

    // The last returned idle item, or a new one when none is idle.
    T Get() {
        T item;
        if (bin_.empty()) {
            item = Make();
            if (onRecycle_) onRecycle_(item);
        } else {
            item = std::move(bin_.top());
            bin_.pop();
        }
        if (onGet_) onGet_(item);
        return item;
    }

    // No check that the item is ours or already idle: callers return an item once.
    void Recycle(T item) {
        if (onRecycle_) onRecycle_(item);
        bin_.push(std::move(item));
    }

    // Hands every idle item to the dispose callback; items in use are not touched.
    void Dispose() {
        while (!bin_.empty()) {
            T item = std::move(bin_.top());
            bin_.pop();
            if (onDispose_) onDispose_(item);
        }
    }

    const Stack& Bin() const { return bin_; }

private:
    T Make() { return constructor_ ? constructor_() : T{}; }

    Stack bin_;
    ConstructorDelegate constructor_;
    OnGetDelegate onGet_;
    OnRecycleDelegate onRecycle_;
    OnDisposeDelegate onDispose_;
};

}  // namespace brisvel
