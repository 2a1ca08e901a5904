/*
 * Keeps the game clocks in one shared state that the frame loop advances. Each frame adds real and
 * scaled time; a physics step switches time() and deltaTime() to the fixed clock until
 * EndFixedStep switches them back.
 */
#include "engine/core/time.h"

namespace engine::Time {

namespace {
struct State {
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    long long frame = 0;
    bool inFixed = false;
    double fixedTime = 0;
} s;
}  // namespace

float deltaTime() { return s.inFixed ? float(kFixedDeltaTime) : s.delta; }
float unscaledDeltaTime() { return s.unscaledDelta; }
double time() { return s.inFixed ? s.fixedTime : s.time; }
double unscaledTime() { return s.unscaledTime; }
float fixedDeltaTime() { return float(kFixedDeltaTime); }
float timeScale() { return s.scale; }
// Negative scales become 0, so scaled time can pause but not run backwards.
void SetTimeScale(float scale) { s.scale = scale < 0 ? 0 : scale; }
long long frameCount() { return s.frame; }
bool inFixedStep() { return s.inFixed; }

void BeginFrame(double realDelta) {
    ++s.frame;
    s.unscaledDelta = float(realDelta);
    s.unscaledTime += realDelta;
    // A real delta of 0.02 at scale 0.5 advances game time by 0.01.
    s.delta = float(realDelta * s.scale);
    s.time += realDelta * s.scale;
}
void BeginFixedStep() {
    s.inFixed = true;
    s.fixedTime += kFixedDeltaTime;
}
void EndFixedStep() { s.inFixed = false; }
void Reset() { s = State{}; }

}  // namespace engine::Time
