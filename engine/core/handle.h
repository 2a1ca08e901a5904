#pragma once
// Handles that read as none once their target is destroyed. Every GameObject and Component is
// an Entity with a slot in one table; destroying it bumps the slot's generation at once, so a
// Ref taken earlier stops resolving in the same frame, although the memory lives on until the
// end of the frame.
#include <cstdint>

namespace engine {

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // True from the moment Destroy was called on it (or on an ancestor).
    bool IsDestroyed() const { return destroyed_; }
    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return gen_; }

protected:
    void MarkDestroyed();

private:
    uint32_t slot_;
    uint32_t gen_;
    bool destroyed_ = false;
    friend bool HandleAlive(uint32_t slot, uint32_t gen);
};

bool HandleAlive(uint32_t slot, uint32_t gen);

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <typename U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            slot_ = p->HandleSlot();
            gen_ = p->HandleGeneration();
        }
    }
    T* Get() const { return ptr_ && HandleAlive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    // The target, even if destroyed (for bookkeeping that must find it again). Never dereference.
    T* RawUnchecked() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
