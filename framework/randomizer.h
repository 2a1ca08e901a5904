#pragma once
// Picks items at random by weight: an item of weight 3 comes up three times as often as one of
// weight 1.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace brisvel {

template <typename T>
class Randomizer {
public:
    struct Item {
        T data;
        float weight;
    };

    Randomizer() : rng_(std::random_device{}()) {}
    explicit Randomizer(uint32_t seed) : rng_(seed) {}

    void AddItem(T data, float weight) {
        items_.push_back({std::move(data), weight});
        totalWeight_ += weight;
    }

    // Removes the first item holding data; nothing when none does.
    void RemoveItem(const T& data) {
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const Item& i) { return i.data == data; });
        if (it == items_.end()) return;
        totalWeight_ -= it->weight;
        items_.erase(it);
    }

    // T{} when there is nothing to pick.
    T Get() {
        // Float sums need not come back to exactly 0 once every item is removed.
        if (items_.empty() || totalWeight_ == 0) return T{};
        // Both ends included: r may equal the total, which picks the last item.
        std::uniform_real_distribution<float> dist(
            0.f, std::nextafter(totalWeight_, std::numeric_limits<float>::max()));
        float r = dist(rng_);
        float sum = 0;
        for (const Item& i : items_) {
            sum += i.weight;
            if (r < sum) return i.data;
        }
        return items_.back().data;
    }

    const std::vector<Item>& Items() const { return items_; }
    float TotalWeight() const { return totalWeight_; }

private:
    std::vector<Item> items_;
    float totalWeight_ = 0;
    std::mt19937 rng_;
};

}  // namespace brisvel
