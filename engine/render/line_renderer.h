#pragma once
// A polyline drawn as a strip of triangles: width (times a curve along the length), colour and
// alpha from a gradient along the length, mitred or round corners, optional round caps.
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // else points are in the object's local space
    float widthMultiplier = 0.1f;
    Curve widthCurve;           // along the length, times widthMultiplier
    Gradient colorGradient = Gradient::Solid(Color::White());
    int numCapVertices = 0;     // above 0: round ends
    int numCornerVertices = 0;  // above 0: round corners

    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int i, Vec2 p);
    Vec2 GetPosition(int i) const;
    void SetPositions(const std::vector<Vec2>& points) { points_ = points; }
    const std::vector<Vec2>& positions() const { return points_; }
    void AddPosition(Vec2 p) { points_.push_back(p); }

    // widthMultiplier and a straight curve between the two.
    void SetWidth(float start, float end);
    float startWidth() const { return widthMultiplier * widthCurve.Evaluate(0); }
    float endWidth() const { return widthMultiplier * widthCurve.Evaluate(1); }
    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }
    void SetColors(Color start, Color end) { colorGradient = Gradient::Linear(start, end); }

    void Draw(const DrawContext& ctx) override;

    // The triangles in world space (for tests and for drawing); colours per vertex.
    struct Mesh {
        std::vector<Vec2> positions;
        std::vector<Color> colors;
        std::vector<int> indices;
    };
    void BuildMesh(Mesh& out, float pixelsPerUnit) const;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
