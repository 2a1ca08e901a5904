#pragma once
// A hint line on show: a ghost line in its object's own space, and a box around it (tag "Hint")
// that the stroke test finds when a stroke crosses the hint.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"

namespace veved {

class Hint : public engine::Component {
public:
    static constexpr const char* kTag = "Hint";

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;

    // The line through the points; the box grows from the origin to hold them all, 0.1 wider
    // and taller, and never under 0.1 by 0.1.
    void SetData(const std::vector<engine::Vec2>& points);
};

}  // namespace veved
