/*
 * Turns an outline into convex polygons that Box2D can take as shapes. The outline is first
 * cleaned of needless points and made counter-clockwise, and a small convex one is returned as it
 * is. Otherwise corners are cut off as triangles until none are left, and triangles that share an
 * edge are joined again while the result stays convex and within the vertex limit. Between those
 * steps polygons are lists of indices into the cleaned points, so shared edges can be matched
 * exactly.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positive when o, a, b turn left, negative when they turn right, and 0 on a straight line. Its
// size is twice the triangle's area: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

float SignedArea(const std::vector<Vec2>& p) {
    // Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// Drops repeated points and points on a straight run; the tolerance follows the outline's size.
std::vector<Vec2> Clean(const std::vector<Vec2>& in, float eps) {
    std::vector<Vec2> p;
    for (Vec2 v : in)
        if (p.empty() || (v - p.back()).SqrLength() > eps * eps) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= eps * eps) p.pop_back();
    bool changed = true;
    // Dropping a point changes the corners on both sides of it, so passes repeat until one removes
    // nothing.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            float len = (c - a).Length();
            // Cross divided by len is the distance of b from the line a to c, so this drops b when
            // it lies within eps of that line. The inner max covers a spike, where a and c nearly
            // coincide and len is close to 0.
            if (std::fabs(Cross(a, b, c)) <= eps * std::max(len, eps)) {
                p.erase(p.begin() + long(i));
                changed = true;
                // The next point has moved into slot i and must be looked at too. At i = 0 the
                // unsigned value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return p;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a counter-clockwise triangle. Points on an edge count as inside, so they block an
    // ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Convex(const std::vector<Vec2>& pts, const std::vector<int>& poly) {
    size_t n = poly.size();
    // Straight corners, with a cross of 0, pass as convex.
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[size_t(poly[(i + n - 1) % n])], pts[size_t(poly[i])],
                  pts[size_t(poly[(i + 1) % n])]) < 0)
            return false;
    return true;
}

// Joins a and b across the edge they share, or gives an empty list.
std::vector<int> Merge(const std::vector<int>& a, const std::vector<int>& b) {
    size_t na = a.size(), nb = b.size();
    // Both polygons run counter-clockwise, so a shared edge appears as u to v in one and v to u in
    // the other. For {0,1,2} and {0,2,3} the edge is 2 to 0, and the result is {0,1,2,3}.
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            // a from v round to u, then b's points strictly between u and v.
            std::vector<int> out;
            for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
            return out;
        }
    }
    return {};
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
    if (outline.size() < 3) return {};
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 v : outline) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // The tolerance is a millionth of the longer side, so an outline 10 across gets 1e-5. The 1e-3
    // keeps it above zero for tiny outlines.
    const float eps = 1e-6f * std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f});
    std::vector<Vec2> pts = Clean(outline, eps);
    if (pts.size() < 3) return {};
    // All the tests below read a positive cross as a convex corner, which holds only for this
    // winding.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    std::vector<int> all(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) all[i] = int(i);
    if (int(pts.size()) <= maxVertices && Convex(pts, all)) return {pts};

    // Ear clipping.
    std::vector<std::vector<int>> polys;
    std::vector<int> ring = all;
    // Each round takes one point out of the ring, whether or not an ear was found, so the loop
    // ends.
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vec2 a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
            // A corner that turns right or runs straight is no ear.
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                Vec2 p = pts[size_t(k)];
                // An outline may touch itself, leaving two indices at one place. Such a twin of a
                // corner must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Not a simple outline (it crosses itself): cut the most convex corner so the
            // split still ends.
            size_t best = 0;
            float bestCross = -INFINITY;
            for (size_t i = 0; i < n; ++i) {
                float cr = Cross(pts[size_t(ring[(i + n - 1) % n])], pts[size_t(ring[i])],
                                 pts[size_t(ring[(i + 1) % n])]);
                if (cr > bestCross) bestCross = cr, best = i;
            }
            // With no left turn there is no triangle of positive area to keep, so the point is
            // dropped without one.
            if (bestCross > 0)
                polys.push_back({ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
            ring.erase(ring.begin() + long(best));
        }
    }
    if (ring.size() == 3 &&
        Cross(pts[size_t(ring[0])], pts[size_t(ring[1])], pts[size_t(ring[2])]) > 0)
        polys.push_back(ring);

    // Merge neighbours while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                // The two shared points are counted in both polygons, so two triangles make 3 + 3
                // - 2 = 4 points.
                if (int(polys[i].size() + polys[j].size()) - 2 > maxVertices) continue;
                std::vector<int> m = Merge(polys[i], polys[j]);
                if (m.empty() || !Convex(pts, m)) continue;
                // Erasing j shifts the later indices, so the scan starts over. Each merge leaves
                // one polygon fewer, which bounds the loop.
                polys[i] = std::move(m);
                polys.erase(polys.begin() + long(j));
                merged = true;
            }
    }

    std::vector<std::vector<Vec2>> out;
    out.reserve(polys.size());
    for (auto& poly : polys) {
        std::vector<Vec2> v;
        for (int k : poly) v.push_back(pts[size_t(k)]);
        // A merge can leave points on a straight run, since Convex allows them. They are removed
        // here, and a piece left with fewer than three points is discarded.
        out.push_back(Clean(v, eps));
        if (out.back().size() < 3) out.pop_back();
    }
    return out;
}

}  // namespace engine
