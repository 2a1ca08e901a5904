#pragma once
// A polyline drawn as a strip of triangles: width (times a curve along the length), colour and
// alpha from a gradient along the length, mitred or round corners, optional round caps.
// The triangles are kept between frames and rebuilt only when something they depend on changes;
// a point added at the end of a line of even width and colour only redoes its last segments.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // else points are in the object's local space
    float widthMultiplier = 0.1f;
    Curve widthCurve;  // along the length, times widthMultiplier
    Gradient colorGradient = Gradient::Solid(Color::White());
    int numCapVertices = 0;     // above 0: round ends
    int numCornerVertices = 0;  // above 0: round corners

    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int i, Vec2 p);
    Vec2 GetPosition(int i) const;
    void SetPositions(const std::vector<Vec2>& points);
    const std::vector<Vec2>& positions() const { return points_; }
    void AddPosition(Vec2 p);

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

    // What was built for the last Draw (for tests): its mesh (in the object's space for a local
    // line whose object only turns and moves, else in the world) and how many times it was
    // rebuilt from the first segment on.
    const Mesh& drawnMesh() const { return geo_.mesh; }
    int fullRebuilds() const { return fullRebuilds_; }

    // The built triangles and what is needed to extend them at the end.
    struct Geometry {
        std::vector<Vec2> p;   // world points, near duplicates dropped
        std::vector<int> raw;  // per kept point: its index in the positions
        std::vector<float> t;  // per kept point: 0..1 along the length
        struct Edge {
            Vec2 left, right;
        };
        std::vector<Edge> endEdge, startEdge;
        std::vector<std::array<int, 2>> segmentStart;  // mesh sizes before each segment's part
        Mesh mesh;
    };

private:
    // What the triangles were built from, beside the points.
    struct Settings {
        float width = 0;
        std::vector<Curve::Key> curve;
        Gradient gradient;
        int caps = 0, corners = 0;
        bool world = true;
        std::array<float, 6> transform{};
        float ppu = 0;
        bool operator==(const Settings&) const;
    };
    Settings CurrentSettings(float ppu) const;
    void Touch(size_t from) { dirtyFrom_ = std::min(dirtyFrom_, from); }

    std::vector<Vec2> points_;
    size_t dirtyFrom_ = SIZE_MAX;  // positions before this are as they were at the last build
    Settings built_;
    bool hasBuilt_ = false;
    Geometry geo_;
    int fullRebuilds_ = 0;
    // The mesh in target pixels for the last view, and the view it was made for.
    std::vector<SDL_Vertex> verts_;
    size_t vertsValid_ = 0;
    std::array<float, 11> vertsView_{};
    bool opaque_ = false;
};

}  // namespace engine
