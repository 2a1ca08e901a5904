#pragma once
// The fill bonus: every first win of a main level pours its share into a bottle; a full bottle
// empties and wins a water skin (coins once no skin is left). These are the rules and the store
// side of it; the bottle on the result screen (modes/views/fill_bonus_bottle) shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace veved::fill_bonus {

inline constexpr const char* kPrefsFill = "fill_bonus";  // 0..99 between levels
// Present once the free first claim of a full bottle was taken.
inline constexpr const char* kPrefsClaimedOnce = "fill_bonus_claimed_once";
inline constexpr int32_t kBaseIncrement = 6;
inline constexpr int32_t kCapacity = 142;  // drops in a full bottle
// Drops poured for one base increment: the capacity over a hundred percent in base steps.
inline constexpr float kDropsPerBaseIncrement = kCapacity / (100.0f / kBaseIncrement);
inline constexpr int32_t kFillCoins =
    300;  // a full bottle with no skin left, before the multiplier

// Percent points one first win adds at main level `level`.
int32_t Increment(int64_t level);
// The drops already in the bottle at `fill` percent: the least whole number not below its share.
int32_t LaidDrops(int32_t fill);
// Drops poured for `increment` points (18 for 12, 9 for 6).
int32_t PouredDrops(int32_t increment);
// Seconds per point of the count-up: faster the bigger the increment.
float SecondsPerPoint(int32_t increment);

// Where the collected drops are laid, row by row from (-0.6, floorY): nine to a row for 15 rows,
// then three to a row in the neck.
std::vector<engine::Vec2> DropLayout(int32_t count, float floorY);

// What one bottle run changed.
struct Outcome {
    int32_t current = 0;    // the fill before this level
    int32_t increment = 0;  // the points this level adds
    int32_t final = 0;      // the fill after it, at most 100
    std::string wonVeved;   // the water skin a full bottle won; empty for none
    bool full() const { return final >= 100; }
};
// Adds the level's share to the store. A full bottle goes back to 0 and unlocks (unclaimed) one
// bottle-reward water the player lacks, drawn at random; the surplus over 100 is lost.
Outcome Apply(int64_t level);

// A full bottle's coins at the multiplier, to the nearest whole, halves to the even one.
int64_t CoinReward(float multiplier);
// The first full bottle ever is claimed without an advert.
bool IsFreeClaim();
void MarkFreeClaimTaken();

}  // namespace veved::fill_bonus
