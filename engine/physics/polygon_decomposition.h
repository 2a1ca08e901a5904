#pragma once
// Splits a simple closed outline (either winding, convex or not) into convex polygons of at
// most maxVertices points each, counter-clockwise: ear clipping, then merging neighbours across
// their shared edges while the union stays convex.
#include <vector>

#include "engine/core/math.h"

namespace engine {

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline,
                                               int maxVertices = 8);

}  // namespace engine
