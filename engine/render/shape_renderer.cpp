/*
 * Turns a box, circle or polygon into triangles and hands them to SDL in target pixels. Draw first
 * builds the outline in local space, then indexes it: a plain fan for the box and circle, ear
 * clipping for a polygon. The indices refer to outline positions, so they stay right when the same
 * points become transformed vertices.
 */
#include "engine/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_util.h"

namespace engine {

namespace geometry {

std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
    std::vector<int> out;
    const int n = int(pts.size());
    if (n < 3) return out;
    float area = 0;
    // Twice the signed area, positive when counter-clockwise: the unit square from the origin
    // gives 0 + 1 + 1 + 0 = 2. The ear tests below rely on that winding, so a clockwise outline is
    // walked backwards.
    for (int i = 0; i < n; ++i) area += Vec2::Cross(pts[size_t(i)], pts[size_t((i + 1) % n)]);
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[size_t(i)] = area >= 0 ? i : n - 1 - i;  // counter-clockwise
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        // A point on an edge counts as inside, so it stops the ear from being cut.
        return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
               Vec2::Cross(a - c, p - c) >= 0;
    };
    int guard = 0;
    // A pass cuts one ear or ends the loop, so n - 3 passes are enough and the guard is only a
    // backstop.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                ic = idx[(i + 1) % idx.size()];
            Vec2 a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
            if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat
            bool ear = true;
            for (int j : idx)
                if (j != ia && j != ib && j != ic && inside(pts[size_t(j)], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: draw what was found
    }
    // The last three corners are the final triangle and need no ear test.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace geometry

void ShapeRenderer::Draw(const DrawContext& ctx) {
    if (color.a <= 0) return;
    Affine m = gameObject()->localToWorld();
    SDL_Color col = render_util::ToSdl(color);
    std::vector<Vec2> local;
    switch (kind) {
        case Kind::Box: {
            Vec2 h = size * 0.5f;
            local = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + h,
                     offset + Vec2{-h.x, h.y}};
            break;
        }
        case Kind::Circle: {
            float px = radius * m.ApplyVector({1, 0}).Length() * ctx.ppu;
            // More segments for bigger circles, within limits: 10 pixels of radius asks for 7 and
            // gets 12, 200 asks for 140 and gets 96.
            int n = std::clamp(int(px * 0.7f), 12, 96);
            for (int i = 0; i < n; ++i) {
                float a = 2 * kPi * float(i) / float(n);
                local.push_back(offset + Vec2{std::cos(a), std::sin(a)} * radius);
            }
            break;
        }
        case Kind::Polygon:
            local = points;
            break;
    }
    if (local.size() < 3) return;
    std::vector<int> tri;
    if (kind == Kind::Polygon) {
        tri = geometry::Triangulate(local);
    } else {
        // Four corners give 0 1 2 and 0 2 3; this covers the shape only because it is convex.
        for (int i = 1; i + 1 < int(local.size()); ++i) tri.insert(tri.end(), {0, i, i + 1});
    }
    std::vector<SDL_Vertex> v(local.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = {ctx.ToPixels(m.Apply(local[i])), col, {0, 0}};
    SDL_RenderGeometry(ctx.renderer, nullptr, v.data(), int(v.size()), tri.data(), int(tri.size()));
}

}  // namespace engine
