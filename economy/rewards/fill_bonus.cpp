/*
 * Apply adds a level's points to the stored percentage, and at 100 empties the bottle and draws a
 * skin; the Outcome it returns records the change. The drop and timing helpers turn percentages
 * and points into counts, places and seconds without touching the store. The first-claim flag is a
 * separate key that Apply neither reads nor writes.
 */
#include "economy/rewards/fill_bonus.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "economy/cosmetics/cosmetics.h"
#include "framework/secure_prefs.h"
#include "services/attribution_extension.h"

namespace veved::fill_bonus {

using brisvel::SecurePrefs;

// Early levels fill faster: level 9 gives 12 points, level 10 gives 11, and from 98 on it stays at
// 6.
int32_t Increment(int64_t level) {
    if (level < 10) return 12;
    if (level < 20) return 11;
    if (level < 30) return 10;
    if (level < 42) return 9;
    if (level < 68) return 8;
    if (level < 98) return 7;
    return 6;
}

int32_t LaidDrops(int32_t fill) {
    fill = std::clamp(fill, 0, 100);
    // Whole-number form of ceil(fill / 100 x capacity), so 50 % is exactly 71.
    return (fill * kCapacity + 99) / 100;
}

int32_t PouredDrops(int32_t increment) {
    const float wanted = kDropsPerBaseIncrement * (float(increment) / kBaseIncrement);
    int32_t poured = 0;
    while (wanted > float(poured)) ++poured;
    return poured;
}

float SecondsPerPoint(int32_t increment) {
    // Any increment from 1 up takes 0.3 s in all: 12 points at 0.025 s each, or 6 at 0.05 s.
    return 0.05f / (float(std::max(increment, 1)) / kBaseIncrement);
}

std::vector<engine::Vec2> DropLayout(int32_t count, float floorY) {
    std::vector<engine::Vec2> out;
    out.reserve(size_t(std::max(count, 0)));
    float x = -0.6f, y = floorY, rowWidth = 1.35f;
    int rows = 0;
    bool narrowed = false;
    for (int32_t i = 0; i < count; ++i) {
        out.push_back({x, y});
        x += 0.15f;
        // A little slack so 9 steps of 0.15 from -0.6 end the row at the 1.35 width exactly.
        if (x >= rowWidth / 2 - 1e-4f) {
            ++rows;
            // Of a full bottle's 142 drops, 135 lie in the wide rows and the last 7 in the neck.
            if (rows >= 15 && !narrowed) {
                rowWidth *= 0.3f;
                narrowed = true;
            }
            x = -(rowWidth / 2) + 0.075f;
            y += 0.15f;
        }
    }
    return out;
}

Outcome Apply(int64_t level) {
    Outcome o;
    o.current = SecurePrefs::GetInt(kPrefsFill);
    o.increment = Increment(level);
    // Only the Outcome is clamped: 94 plus 12 stores 106 and reports 100, and the reset below
    // drops the extra 6.
    o.final = std::clamp(SecurePrefs::AddInt(kPrefsFill, o.increment), 0, 100);
    moxo::AttributionExtension::TrackEvent("fill_increment");
    if (!o.full()) return o;
    SecurePrefs::SetInt(kPrefsFill, 0);
    moxo::AttributionExtension::TrackEvent("fill_complete");
    std::vector<std::string> left;
    for (const auto& w : Cosmetics::allWaters())
        if (w.isVevedBottleReward && !Cosmetics::HasItem(CosmeticType::Veved, w.id))
            left.push_back(w.id);
    // Leaves wonVeved empty, and keeps left.size() - 1 from wrapping round on an empty list.
    if (left.empty()) return o;
    static std::mt19937 rng{std::random_device{}()};
    o.wonVeved = left[std::uniform_int_distribution<size_t>(0, left.size() - 1)(rng)];
    Cosmetics::UnlockItem(CosmeticType::Veved, o.wonVeved, "", false);
    Cosmetics::MarkUnclaimed(CosmeticType::Veved, o.wonVeved);
    return o;
}

int64_t CoinReward(float multiplier) {
    return int64_t(std::nearbyint(double(multiplier) * kFillCoins));
}

// The key's presence is what counts, not its value.
bool IsFreeClaim() { return !SecurePrefs::HasKey(kPrefsClaimedOnce); }

void MarkFreeClaimTaken() { SecurePrefs::SetBool(kPrefsClaimedOnce, true); }

}  // namespace veved::fill_bonus
