#pragma once
// The physics world's speed limit, in world units per second. Box2D's own limit is compiled into
// the library, so a lower one is kept by the game: every dynamic body's velocity is clamped to it
// after each physics step. Engine::Reset puts the default back.
namespace veved::flows::SpeedLimit {

// Box2D's compiled limit: 2 units per step at 60 steps a second.
constexpr float kDefault = 120;

float Get();
// Non-positive or non-finite values put the default back.
void Set(float unitsPerSecond);

}  // namespace veved::flows::SpeedLimit
