#pragma once
// Game time (scaled) and real time (unscaled). The physics step is a fixed 1/60 s of game time;
// inside a physics step deltaTime() answers the fixed step.
namespace engine::Time {

constexpr double kFixedDeltaTime = 1.0 / 60.0;

float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
long long frameCount();
bool inFixedStep();

// Frame loop only.
void BeginFrame(double realDelta);
void BeginFixedStep();
void EndFixedStep();
void Reset();

}  // namespace engine::Time
