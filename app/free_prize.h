#pragma once
// The free prize a result screen offers for a rewarded advert. Most of the time it walks a
// stored, shuffled cycle of 18 entries so the kinds come in a fixed proportion; the
// application controller's GetCurrentFreePrizeType picks through these.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace veved {

enum class FreePrizeType : int32_t {
    Gacha = 0,  // a prize-wheel spin
    GachaBall = 1,
    CosmeticVeved = 2,
    CosmeticGlass = 3,
    CosmeticPen = 4,
    CosmeticInk = 5,
};

namespace free_prize {

inline constexpr const char* PrefsCycle = "free_prize_cycle";
inline constexpr const char* PrefsCycleIndex = "free_prize_cycle_index";

// 11 wheel spins, an ink, 3 capsule rolls, a water, a glass and a pencil.
const std::array<FreePrizeType, 18>& CycleTemplate();

// Every order equally likely (the swap partner is drawn from the positions not yet settled).
template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937& rng) {
    for (size_t i = items.size(); i > 1; --i) {
        std::uniform_int_distribution<size_t> pick(0, i - 1);
        std::swap(items[i - 1], items[pick(rng)]);
    }
}

// "0,0,5,..." from the entries' numbers.
std::string Join(const std::vector<FreePrizeType>& cycle);
// The stored text read back: a part that is not a number of a kind (0..5) reads as Gacha.
std::vector<FreePrizeType> Split(std::string_view text);

// The generator of the picker's draws; tests reseed it.
std::mt19937& Rng();

}  // namespace free_prize

}  // namespace veved
