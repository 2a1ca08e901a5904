#pragma once
// The scene "Gacha": the wheel with its seven prizes under a fixed pointer, the spin button,
// the spin-again and double-up advert buttons and Skip, over the coin and hint counters.
namespace veved::prize_wheel {

// Where the wheel's prize labels sit: "Sector0" .. "Sector6" under the wheel.
inline constexpr const char* kSectorPrefix = "Sector";

void RegisterScenes();

}  // namespace veved::prize_wheel
