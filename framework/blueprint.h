#pragma once
// A grid of slots (row y, column x) from which random free slots are taken and given back.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisvel {

class BlueprintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class Blueprint {
public:
    struct Slot {
        int x = 0;
        int y = 0;
        T data{};
        bool enabled = true;
    };

    class IPattern {
    public:
        virtual ~IPattern() = default;
        virtual int GetSizeX() const = 0;
        virtual int GetSizeY() const = 0;
        virtual T GetData(int x, int y) const = 0;
    };

    Blueprint(int sizeX, int sizeY) : Blueprint(sizeX, sizeY, std::random_device{}()) {}
    Blueprint(int sizeX, int sizeY, uint32_t seed)
        : sizeX_(sizeX < 0 ? 0 : sizeX), sizeY_(sizeY < 0 ? 0 : sizeY), rng_(seed) {
        slots_.resize(size_t(sizeY_));
        for (int y = 0; y < sizeY_; ++y) {
            slots_[size_t(y)].resize(size_t(sizeX_));
            for (int x = 0; x < sizeX_; ++x) {
                Slot& s = slots_[size_t(y)][size_t(x)];
                s.x = x;
                s.y = y;
                availableSlot_.push_back(&s);
            }
        }
    }
    // Slots are handed out by reference into the grid.
    Blueprint(const Blueprint&) = delete;
    Blueprint& operator=(const Blueprint&) = delete;

    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }

    Slot& Get(int x, int y) { return slots_[Index(y, sizeY_)][Index(x, sizeX_)]; }

    void Set(int x, int y, T data, bool enabled) {
        Slot& s = Get(x, y);
        s.data = std::move(data);
        s.enabled = enabled;
    }

    // A uniformly random available slot, now used; the enabled flag is not consulted.
    Slot& RetainRandomSlot() {
        if (availableSlot_.empty()) throw BlueprintError("No slot of the blueprint is available.");
        std::uniform_int_distribution<size_t> dist(0, availableSlot_.size() - 1);
        auto it = availableSlot_.begin() + long(dist(rng_));
        Slot* s = *it;
        availableSlot_.erase(it);
        usedSlot_.push_back(s);
        return *s;
    }

    // Used slots go back to the end of the available list, oldest first.
    void ReleaseAllSlots() {
        availableSlot_.insert(availableSlot_.end(), usedSlot_.begin(), usedSlot_.end());
        usedSlot_.clear();
    }

    void Clear() {
        ReleaseAllSlots();
        for (auto& row : slots_)
            for (Slot& s : row) {
                s.data = T{};
                s.enabled = true;
            }
    }

    // Throws BlueprintError when the pattern is larger than the grid.
    void ApplyPattern(const IPattern& pattern) {
        for (int y = 0; y < pattern.GetSizeY(); ++y)
            for (int x = 0; x < pattern.GetSizeX(); ++x) Set(x, y, pattern.GetData(x, y), true);
    }

    const std::vector<Slot*>& AvailableSlots() const { return availableSlot_; }
    const std::vector<Slot*>& UsedSlots() const { return usedSlot_; }

private:
    static size_t Index(int i, int size) {
        if (i < 0 || i >= size)
            throw BlueprintError("Slot index " + std::to_string(i) + " is outside the blueprint.");
        return size_t(i);
    }

    int sizeX_, sizeY_;
    std::vector<std::vector<Slot>> slots_;
    std::vector<Slot*> availableSlot_;
    std::vector<Slot*> usedSlot_;
    std::mt19937 rng_;
};

}  // namespace brisvel
