/*
 * Draws a hint's points and fits its box around them, skipping whichever component is absent.
 */
#include "simulation/drawing/hint.h"

#include <algorithm>

namespace veved {

void Hint::SetData(const std::vector<engine::Vec2>& points) {
    if (auto* lr = lineRenderer.Get()) lr->SetPositions(points);
    engine::Vec2 lo{}, hi{};  // the box starts empty at the origin
    for (engine::Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (auto* box = boxCollider.Get()) {
        // Points (1, 1) and (3, 2) give offset (1.5, 1) and size 3.1 by 2.1, as the origin counts
        // too.
        box->SetOffset((lo + hi) * 0.5f);
        box->SetSize({std::max(hi.x - lo.x + 0.1f, 0.1f), std::max(hi.y - lo.y + 0.1f, 0.1f)});
    }
}

}  // namespace veved
