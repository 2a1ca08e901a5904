#pragma once
// An event with listeners. Raising copies the list first, so a listener may remove itself
// (or add others) while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Listener fn) {
        Id id = ++next_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }
    void Raise(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }
    Id operator+=(Listener fn) { return Add(std::move(fn)); }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id next_ = 0;
};

}  // namespace engine
