#pragma once
// Rainbow ink: the colour keys of a line renderer's gradient run along the line, one full length
// per second of game time, wrapping seamlessly. The gradient needs two edge keys (at 0 and 1) and
// at least one key between them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"

namespace veved {

class RainbowController : public engine::Component {
public:
    std::vector<engine::GradientColorKey> keys;
    bool keysMade = false;  // keys are taken from the renderer on the first step
    bool isInitialized = false;
    engine::Ref<engine::LineRenderer> lineRenderer;

    void Init() { isInitialized = true; }
    void Disable() { isInitialized = false; }
    // Continues the colour phase of another controller (a finished line keeps the live one's).
    void CopyFromOther(const RainbowController& rainbow);
    // One rainbow step of dt seconds.
    void Step(float dt);

    void Awake() override;
    void Update() override;
};

}  // namespace veved
