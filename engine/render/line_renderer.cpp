#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_util.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) { points_.resize(size_t(std::max(0, n))); }
void LineRenderer::SetPosition(int i, Vec2 p) {
    if (i >= 0 && i < int(points_.size())) points_[size_t(i)] = p;
}
Vec2 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < int(points_.size()) ? points_[size_t(i)] : Vec2{};
}

void LineRenderer::SetWidth(float start, float end) {
    widthMultiplier = std::max(start, end);
    if (widthMultiplier <= 0) {
        widthMultiplier = 0;
        widthCurve = Curve::Constant(1);
        return;
    }
    widthCurve = Curve::Linear(start / widthMultiplier, end / widthMultiplier);
}

namespace {

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

struct Builder {
    LineRenderer::Mesh& m;
    int Add(Vec2 p, Color c) {
        m.positions.push_back(p);
        m.colors.push_back(c);
        return int(m.positions.size()) - 1;
    }
    void Tri(int a, int b, int c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // A fan around centre from angle a0 turning by sweep (radians), as n triangles.
    void Fan(Vec2 centre, Color col, float radius, float a0, float sweep, int n) {
        int c = Add(centre, col);
        int prev = Add(centre + Vec2{std::cos(a0), std::sin(a0)} * radius, col);
        for (int i = 1; i <= n; ++i) {
            float a = a0 + sweep * float(i) / float(n);
            int cur = Add(centre + Vec2{std::cos(a), std::sin(a)} * radius, col);
            Tri(c, prev, cur);
            prev = cur;
        }
    }
};

struct Edge {
    Vec2 left, right;
};

}  // namespace

void LineRenderer::BuildMesh(Mesh& out, float ppu) const {
    out.positions.clear();
    out.colors.clear();
    out.indices.clear();
    if (points_.empty() || widthMultiplier <= 0) return;

    std::vector<Vec2> p;
    p.reserve(points_.size());
    Affine m = (!useWorldSpace && gameObject()) ? gameObject()->localToWorld() : Affine{};
    for (Vec2 q : points_) {
        Vec2 w = m.Apply(q);
        if (p.empty() || (w - p.back()).SqrLength() > 1e-12f) p.push_back(w);
    }
    Builder b{out};
    auto halfWidth = [&](float t) { return 0.5f * widthMultiplier * widthCurve.Evaluate(t); };
    auto arcSteps = [&](float hw, float sweep, int asked) {
        int byPixels = int(std::ceil(hw * ppu * std::fabs(sweep) / 3.f));
        return std::clamp(std::max(asked, byPixels), 1, 32);
    };

    if (p.size() == 1) {
        // A stroke that has not moved yet: only round ends make it visible.
        if (numCapVertices > 0) {
            float hw = halfWidth(0);
            b.Fan(p[0], colorGradient.Evaluate(0), hw, 0, 2 * kPi, arcSteps(hw, 2 * kPi, 8));
        }
        return;
    }

    const size_t n = p.size();
    std::vector<float> t(n, 0.f);
    for (size_t i = 1; i < n; ++i) t[i] = t[i - 1] + Vec2::Distance(p[i - 1], p[i]);
    const float total = t.back();
    for (auto& x : t) x /= total;

    std::vector<Vec2> dir(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) dir[i] = (p[i + 1] - p[i]).Normalized();

    // Per point: the edge where the incoming segment ends and where the outgoing one starts.
    std::vector<Edge> endEdge(n), startEdge(n);
    for (size_t i = 0; i < n; ++i) {
        float hw = halfWidth(t[i]);
        Color col = colorGradient.Evaluate(t[i]);
        if (i == 0 || i == n - 1) {
            Vec2 nn = Perp(dir[i == 0 ? 0 : n - 2]);
            endEdge[i] = startEdge[i] = {p[i] + nn * hw, p[i] - nn * hw};
            continue;
        }
        Vec2 d1 = dir[i - 1], d2 = dir[i];
        Vec2 n1 = Perp(d1), n2 = Perp(d2);
        float cross = Vec2::Cross(d1, d2);
        Vec2 sum = n1 + n2;
        if (std::fabs(cross) < 1e-3f && Vec2::Dot(d1, d2) > 0) {
            Vec2 mm = sum.Normalized();
            float len = hw / std::max(Vec2::Dot(mm, n1), 0.5f);
            endEdge[i] = startEdge[i] = {p[i] + mm * len, p[i] - mm * len};
            continue;
        }
        // The inner side meets at the mitre point (kept short on tiny segments); the outer side
        // gets a mitre, or a bevel or an arc where a mitre would spike.
        Vec2 mm = sum.SqrLength() > 1e-8f ? sum.Normalized() : d1 * -1.f;
        float cosHalf = std::max(Vec2::Dot(mm, n1), 1e-3f);
        float mitre = hw / cosHalf;
        float shortest = std::min(Vec2::Distance(p[i - 1], p[i]), Vec2::Distance(p[i], p[i + 1]));
        float innerLen = std::min({mitre, std::sqrt(hw * hw + shortest * shortest), 2.f * hw});
        bool leftTurn = cross > 0;
        float inSign = leftTurn ? 1.f : -1.f;  // the inner side: left on a left turn
        Vec2 q = p[i] + mm * (innerLen * inSign);
        Vec2 outer1 = p[i] - n1 * (hw * inSign), outer2 = p[i] - n2 * (hw * inSign);
        if (numCornerVertices <= 0 && mitre <= 2.f * hw) {
            Vec2 o = p[i] - mm * (mitre * inSign);
            endEdge[i] = startEdge[i] = leftTurn ? Edge{q, o} : Edge{o, q};
            continue;
        }
        endEdge[i] = leftTurn ? Edge{q, outer1} : Edge{outer1, q};
        startEdge[i] = leftTurn ? Edge{q, outer2} : Edge{outer2, q};
        // Fill the outer wedge from the inner point.
        Vec2 c1 = outer1 - p[i], c2 = outer2 - p[i];
        float a1 = std::atan2(c1.y, c1.x), a2 = std::atan2(c2.y, c2.x);
        float sweep = a2 - a1;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        int steps = numCornerVertices > 0 ? arcSteps(hw, sweep, numCornerVertices) : 1;
        int qi = b.Add(q, col);
        int prev = b.Add(outer1, col);
        for (int s = 1; s <= steps; ++s) {
            float a = a1 + sweep * float(s) / float(steps);
            int cur = b.Add(p[i] + Vec2{std::cos(a), std::sin(a)} * hw, col);
            b.Tri(qi, prev, cur);
            prev = cur;
        }
    }

    // Gradient keys inside a segment split it, so colours change exactly where the keys say.
    std::vector<float> keyTimes;
    for (auto& k : colorGradient.colorKeys()) keyTimes.push_back(k.time);
    for (auto& k : colorGradient.alphaKeys()) keyTimes.push_back(k.time);
    std::sort(keyTimes.begin(), keyTimes.end());

    for (size_t i = 0; i + 1 < n; ++i) {
        Edge a = startEdge[i], z = endEdge[i + 1];
        int al = b.Add(a.left, colorGradient.Evaluate(t[i]));
        int ar = b.Add(a.right, colorGradient.Evaluate(t[i]));
        for (float k : keyTimes) {
            if (k <= t[i] + 1e-6f || k >= t[i + 1] - 1e-6f) continue;
            float f = (k - t[i]) / (t[i + 1] - t[i]);
            Color col = colorGradient.Evaluate(k);
            int bl = b.Add(Vec2::Lerp(a.left, z.left, f), col);
            int br = b.Add(Vec2::Lerp(a.right, z.right, f), col);
            b.Tri(al, ar, br);
            b.Tri(al, br, bl);
            al = bl;
            ar = br;
        }
        int bl = b.Add(z.left, colorGradient.Evaluate(t[i + 1]));
        int br = b.Add(z.right, colorGradient.Evaluate(t[i + 1]));
        b.Tri(al, ar, br);
        b.Tri(al, br, bl);
    }

    if (numCapVertices > 0) {
        Vec2 n0 = Perp(dir.front()), nl = Perp(dir.back());
        float hw0 = halfWidth(0), hw1 = halfWidth(1);
        b.Fan(p.front(), colorGradient.Evaluate(0), hw0, std::atan2(n0.y, n0.x), kPi,
              arcSteps(hw0, kPi, numCapVertices));
        b.Fan(p.back(), colorGradient.Evaluate(1), hw1, std::atan2(-nl.y, -nl.x), kPi,
              arcSteps(hw1, kPi, numCapVertices));
    }
}

void LineRenderer::Draw(const DrawContext& ctx) {
    if (points_.empty()) return;
    thread_local Mesh mesh;
    thread_local std::vector<SDL_Vertex> verts;
    BuildMesh(mesh, ctx.ppu);
    if (mesh.indices.empty()) return;
    verts.resize(mesh.positions.size());
    for (size_t i = 0; i < verts.size(); ++i)
        verts[i] = {ctx.ToPixels(mesh.positions[i]), render_util::ToSdl(mesh.colors[i]), {0, 0}};
    SDL_RenderGeometry(ctx.renderer, nullptr, verts.data(), int(verts.size()), mesh.indices.data(),
                       int(mesh.indices.size()));
}

}  // namespace engine
