#pragma once
// Filled simple shapes in the object's local space: a box, a circle or a simple polygon (convex
// or not, no holes). For debug views and plain art.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    Vec2 size{1, 1};           // Box
    float radius = 0.5f;       // Circle
    std::vector<Vec2> points;  // Polygon, either winding
    Vec2 offset{};             // local centre of the box or circle
    Color color = Color::White();

    void Draw(const DrawContext& ctx) override;
};

namespace geometry {
// Ear clipping: triangle indices into points; empty when it has fewer than 3 points.
std::vector<int> Triangulate(const std::vector<Vec2>& points);
}  // namespace geometry

}  // namespace engine
