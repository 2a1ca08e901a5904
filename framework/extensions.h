#pragma once
// Small helpers: vector conversions, numbers as people read them, durations and Unix times,
// layers of whole hierarchies.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace brisvel::Extensions {

inline engine::Vec2 ToVector2(engine::Vec3 v) { return {v.x, v.y}; }
inline engine::Vec3 ToVector3(engine::Vec2 v) { return {v.x, v.y, 0}; }

// Grouped thousands, no decimals, in the device's culture: 12345 -> "12,345" in English.
// A float is shown as its nearest whole number (halves away from zero).
std::string Format(int32_t value);
std::string Format(int64_t value);
std::string Format(float value);

// "1d 1h 1m" from one day up, else "0h 2m 5s".
std::string ToTimer(int64_t seconds);

// Whole seconds since 1970-01-01 00:00:00 UTC, to the nearest (halves to even).
int64_t UnixSeconds(std::chrono::system_clock::time_point when);

void SetLayerRecursively(engine::GameObject* obj, int layer);
// Objects on excludeLayer keep it; their children are still visited.
void SetLayerRecursively(engine::GameObject* obj, int layer, int excludeLayer);

bool IsNan(engine::Vec3 v);
// A rotation here is its z angle in degrees.
bool IsNan(float rotationDegrees);

}  // namespace brisvel::Extensions
