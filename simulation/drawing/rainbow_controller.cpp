/*
 * Shifts a gradient's inner colour keys by elapsed time and gives both edge keys one shared colour
 * on each step, so the ends match. The keys field carries the phase between steps; Update steps
 * only after Init, while Step can also be called directly.
 */
#include "simulation/drawing/rainbow_controller.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace veved {

using engine::GradientColorKey;

void RainbowController::Awake() {
    if (!lineRenderer) lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
}

void RainbowController::CopyFromOther(const RainbowController& rainbow) {
    keys = rainbow.keys;
    // Once set, this keeps the next Step from replacing the copied keys with the renderer's own.
    keysMade = rainbow.keysMade;
}

void RainbowController::Update() {
    if (isInitialized) Step(engine::Time::deltaTime());
}

void RainbowController::Step(float dt) {
    engine::LineRenderer* lr = lineRenderer.Get();
    if (!lr) return;
    engine::Gradient g = lr->colorGradient;
    if (!keysMade) {
        keys = g.colorKeys();
        keysMade = true;
    }
    // Too few keys to move: nothing runs.
    if (keys.size() < 3) return;
    // The edge keys never move: they are dropped here and made anew below.
    keys.erase(keys.begin());
    keys.pop_back();

    size_t early = 0, late = keys.size() - 1;
    float earlyTime = 1, lateTime = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        GradientColorKey& k = keys[i];
        k.time += dt;
        // A key at 0.95 moved by 0.1 comes round to 0.05.
        if (k.time > 1) k.time -= 1;
        if (k.time < earlyTime) {
            early = i;
            earlyTime = k.time;
        } else if (k.time > lateTime) {
            late = i;
            lateTime = k.time;
        }
    }
    // The colour at the ends: the run from the last key across the seam to the first.
    const GradientColorKey& e = keys[early];
    const GradientColorKey& l = keys[late];
    // With l at 0.9 and e at 0.1, f is 0.1 / 0.2, an even mix of both.
    float f = engine::mathf::Clamp01((1 - l.time) / (e.time - l.time + 1));
    engine::Color edge = engine::Color::Lerp(l.color, e.color, f);
    keys.insert(keys.begin(), GradientColorKey{edge, 0});
    keys.push_back(GradientColorKey{edge, 1});

    g.SetKeys(keys, g.alphaKeys());
    lr->colorGradient = std::move(g);
}

}  // namespace veved
