#pragma once
// The fill-bonus gauge of the level screen: a fill in the equipped water's colour that climbs and
// falls between two dotted marks until it is stopped.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace veved {

class FillBonusRVController : public engine::Component {
public:
    int direction = 1;
    float diff = 0;  // the range of the fill, as a fraction of the gauge
    bool isStopped = false;
    engine::Ref<engine::GameObject> dottedLineLower, dottedLineUpper, fill, mask;
    engine::Vec2 linePositionLower{0, 0}, linePositionUpper{0, 1};
    float maskScaleFull = 1;
    float speed = 0.5f;  // of the range per second
    float Lerp = 0;

    // Places the marks at start and end (fractions of the gauge) and empties the fill.
    void Initialize(float start, float end);
    void Stop() { isStopped = true; }
    void Update() override;
    // The fill's vertical scale now.
    float FillHeight() const;
};

}  // namespace veved
