#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_util.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    size_t count = size_t(std::max(0, n));
    Touch(std::min(count, points_.size()));
    points_.resize(count);
}
void LineRenderer::SetPosition(int i, Vec2 p) {
    if (i < 0 || i >= int(points_.size()) || points_[size_t(i)] == p) return;
    points_[size_t(i)] = p;
    Touch(size_t(i));
}
Vec2 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < int(points_.size()) ? points_[size_t(i)] : Vec2{};
}
void LineRenderer::SetPositions(const std::vector<Vec2>& points) {
    auto [mine, theirs] =
        std::mismatch(points_.begin(), points_.end(), points.begin(), points.end());
    if (mine == points_.end() && theirs == points.end()) return;
    Touch(size_t(mine - points_.begin()));
    points_ = points;
}
void LineRenderer::AddPosition(Vec2 p) {
    Touch(points_.size());
    points_.push_back(p);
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

using Geometry = LineRenderer::Geometry;
using Edge = Geometry::Edge;

// Points closer than this to the last one kept add nothing but spikes and triangles.
constexpr float kMinStepPixels = 0.2f;
// A point this close to the chord past it is dropped: the software renderer pays for every
// triangle, and a shift of a quarter pixel doesn't show.
constexpr float kChordPixels = 0.25f;
// How many dropped points one chord may stand for, which bounds the check per point.
constexpr size_t kMaxChordRun = 64;
// A round corner whose arc stays this close to a plain mitre is drawn as the mitre.
constexpr float kRoundJoinPixels = 0.3f;

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

float SqrDistanceToSegment(Vec2 q, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len = ab.SqrLength();
    float f = len > 0 ? std::clamp(Vec2::Dot(q - a, ab) / len, 0.f, 1.f) : 0.f;
    return (q - (a + ab * f)).SqrLength();
}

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

// The software renderer walks every pixel of a triangle's bounding box, so a long slanted quad
// costs the square of its length; cut into pieces a few widths long it costs its area. Returns
// how many pieces the quad between edges a and z is drawn in.
int SlantedPieces(const Edge& a, const Edge& z, float width, float ppu) {
    if (ppu <= 0) return 1;
    Vec2 d = ((z.left + z.right) - (a.left + a.right)) * (0.5f * ppu);
    float widthPx = width * ppu;
    if (std::min(std::fabs(d.x), std::fabs(d.y)) <= widthPx) return 1;  // its box hugs it
    float piecePx = std::max(16.f, 3.f * widthPx);
    return std::clamp(int(std::ceil(d.Length() / piecePx)), 1, 64);
}

// The wedge filling the outer side of a corner, when it gets one.
struct Corner {
    bool wedge = false;
    Vec2 q, outer1;
    float a1 = 0, sweep = 0;
    int steps = 0;
};

bool EvenWidth(const Curve& c) {
    for (auto& k : c.keys)
        if (k.value != c.keys.front().value) return false;
    return true;
}

bool OneColour(const Gradient& g) {
    for (auto& k : g.colorKeys())
        if (!(k.color.r == g.colorKeys().front().color.r &&
              k.color.g == g.colorKeys().front().color.g &&
              k.color.b == g.colorKeys().front().color.b))
            return false;
    for (auto& k : g.alphaKeys())
        if (k.alpha != g.alphaKeys().front().alpha) return false;
    return true;
}

// Builds g from the positions. With `from` (an index into the positions) above 0, the positions
// before it are taken as unchanged since g was built from them. Returns the first mesh vertex
// that changed.
size_t Build(const LineRenderer& lr, const std::vector<Vec2>& raw, const Affine& m, float ppu,
             size_t from, Geometry& g) {
    LineRenderer::Mesh& out = g.mesh;
    // One width and one colour all along: then nothing depends on where along the length a
    // point is, and the part before `from` can stay.
    const bool uniform = EvenWidth(lr.widthCurve) && OneColour(lr.colorGradient);
    size_t kept = 0;
    if (from > 0 && uniform) {
        kept = size_t(std::lower_bound(g.raw.begin(), g.raw.end(), int(from)) - g.raw.begin());
    } else {
        from = 0;
    }
    g.p.resize(kept);
    g.raw.resize(kept);
    if (lr.widthMultiplier <= 0) {
        g.p.clear();
        g.raw.clear();
    } else {
        float minStep = ppu > 0 ? kMinStepPixels / ppu : 0;
        float minSqr = std::max(minStep * minStep, 1e-12f);
        float chord = ppu > 0 ? kChordPixels / ppu : 0;
        float chordSqr = chord * chord;
        // Every position between the second-last kept point and w lies on the chord between
        // them, so the last kept point can move to w.
        auto onChord = [&](Vec2 w) {
            size_t k = g.p.size();
            if (k < 2 || chordSqr <= 0) return false;
            size_t first = size_t(g.raw[k - 2]) + 1, last = size_t(g.raw[k - 1]);
            if (last - first >= kMaxChordRun) return false;
            for (size_t q = first; q <= last; ++q)
                if (SqrDistanceToSegment(m.Apply(raw[q]), g.p[k - 2], w) > chordSqr) return false;
            return true;
        };
        // Positions after the last kept point were dropped against it; they are looked at again.
        size_t resume = kept > 0 ? size_t(g.raw[kept - 1]) + 1 : 0;
        for (size_t j = resume; j < raw.size(); ++j) {
            Vec2 w = m.Apply(raw[j]);
            if (!g.p.empty() && (w - g.p.back()).SqrLength() <= minSqr) continue;
            if (onChord(w)) {
                g.p.back() = w;
                g.raw.back() = int(j);
                continue;
            }
            g.p.push_back(w);
            g.raw.push_back(int(j));
        }
    }
    const auto& p = g.p;
    const size_t n = p.size();

    // The first segment that is redone: the last kept point may have moved along its chord,
    // which changes the corner before it and so the two segments meeting there.
    size_t s0 = kept >= 3 ? kept - 3 : 0;
    if (n < 2 || s0 >= g.segmentStart.size()) s0 = 0;
    size_t firstVertex = 0;
    if (s0 > 0) {
        auto [verts, idx] = g.segmentStart[s0];
        firstVertex = size_t(verts);
        out.positions.resize(firstVertex);
        out.colors.resize(firstVertex);
        out.indices.resize(size_t(idx));
    } else {
        out.positions.clear();
        out.colors.clear();
        out.indices.clear();
    }
    g.segmentStart.resize(s0);
    if (n == 0) return 0;

    Builder b{out};
    const Gradient& grad = lr.colorGradient;
    auto halfWidth = [&](float t) { return 0.5f * lr.widthMultiplier * lr.widthCurve.Evaluate(t); };
    auto arcSteps = [&](float hw, float sweep, int asked) {
        int byPixels = int(std::ceil(hw * ppu * std::fabs(sweep) / 3.f));
        return std::clamp(std::max(asked, byPixels), 1, 32);
    };

    if (n == 1) {
        // A stroke that has not moved yet: only round ends make it visible.
        if (lr.numCapVertices > 0) {
            float hw = halfWidth(0);
            b.Fan(p[0], grad.Evaluate(0), hw, 0, 2 * kPi, arcSteps(hw, 2 * kPi, 8));
        }
        return 0;
    }

    // Along the length, 0..1; a line of one width and colour never needs it.
    g.t.assign(uniform ? 0 : n, 0.f);
    if (!uniform) {
        for (size_t i = 1; i < n; ++i) g.t[i] = g.t[i - 1] + Vec2::Distance(p[i - 1], p[i]);
        const float total = g.t.back();
        for (auto& x : g.t) x /= total;
    }
    auto T = [&](size_t i) { return uniform ? 0.f : g.t[i]; };
    auto dir = [&](size_t i) { return (p[i + 1] - p[i]).Normalized(); };

    // Per point: the edge where the incoming segment ends and where the outgoing one starts.
    g.endEdge.resize(n);
    g.startEdge.resize(n);
    std::vector<Corner> corners(n - s0);
    const int cornerVertices = lr.numCornerVertices;
    for (size_t i = s0; i < n; ++i) {
        float hw = halfWidth(T(i));
        auto& endEdge = g.endEdge[i];
        auto& startEdge = g.startEdge[i];
        if (i == 0 || i == n - 1) {
            Vec2 nn = Perp(dir(i == 0 ? 0 : n - 2));
            endEdge = startEdge = {p[i] + nn * hw, p[i] - nn * hw};
            continue;
        }
        Vec2 d1 = dir(i - 1), d2 = dir(i);
        Vec2 n1 = Perp(d1), n2 = Perp(d2);
        float cross = Vec2::Cross(d1, d2);
        Vec2 sum = n1 + n2;
        if (std::fabs(cross) < 1e-3f && Vec2::Dot(d1, d2) > 0) {
            Vec2 mm = sum.Normalized();
            float len = hw / std::max(Vec2::Dot(mm, n1), 0.5f);
            endEdge = startEdge = {p[i] + mm * len, p[i] - mm * len};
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
        const bool mitreLooksRound = ppu > 0 && hw * ppu * (1.f / cosHalf - 1.f) < kRoundJoinPixels;
        if ((cornerVertices <= 0 && mitre <= 2.f * hw) || (cornerVertices > 0 && mitreLooksRound)) {
            Vec2 o = p[i] - mm * (mitre * inSign);
            endEdge = startEdge = leftTurn ? Edge{q, o} : Edge{o, q};
            continue;
        }
        endEdge = leftTurn ? Edge{q, outer1} : Edge{outer1, q};
        startEdge = leftTurn ? Edge{q, outer2} : Edge{outer2, q};
        Vec2 c1 = outer1 - p[i], c2 = outer2 - p[i];
        Corner& c = corners[i - s0];
        c.wedge = true;
        c.q = q;
        c.outer1 = outer1;
        c.a1 = std::atan2(c1.y, c1.x);
        float sweep = std::atan2(c2.y, c2.x) - c.a1;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        c.sweep = sweep;
        c.steps = cornerVertices > 0 ? arcSteps(hw, sweep, cornerVertices) : 1;
        // A slight turn needs fewer steps than asked: each triangle costs the software renderer
        // a draw of its own, and chords within a tenth of a pixel of the arc look the same.
        while (c.steps > 1 && hw * ppu * (1 - std::cos(sweep / float(2 * (c.steps - 1)))) < 0.1f)
            --c.steps;
    }

    // Gradient keys inside a segment split it, so colours change exactly where the keys say.
    std::vector<float> keyTimes;
    if (!uniform) {
        for (auto& k : grad.colorKeys()) keyTimes.push_back(k.time);
        for (auto& k : grad.alphaKeys()) keyTimes.push_back(k.time);
        std::sort(keyTimes.begin(), keyTimes.end());
    }
    struct Cut {
        float f, t;  // across the segment 0..1, along the line 0..1
    };
    std::vector<Cut> cuts;

    // Segment by segment, each after the wedge at its first point, so the tail can be redone.
    for (size_t i = s0; i + 1 < n; ++i) {
        g.segmentStart.push_back({int(out.positions.size()), int(out.indices.size())});
        const Corner& c = corners[i - s0];
        if (c.wedge) {
            Color col = grad.Evaluate(T(i));
            float hw = halfWidth(T(i));
            int qi = b.Add(c.q, col);
            int prev = b.Add(c.outer1, col);
            for (int s = 1; s <= c.steps; ++s) {
                float a = c.a1 + c.sweep * float(s) / float(c.steps);
                int cur = b.Add(p[i] + Vec2{std::cos(a), std::sin(a)} * hw, col);
                b.Tri(qi, prev, cur);
                prev = cur;
            }
        }
        Edge a = g.startEdge[i], z = g.endEdge[i + 1];
        float ta = T(i), tz = T(i + 1);
        // The quad is cut where gradient keys fall inside it, and into pieces when it is long
        // and slanted.
        cuts.clear();
        for (float k : keyTimes)
            if (k > ta + 1e-6f && k < tz - 1e-6f) cuts.push_back({(k - ta) / (tz - ta), k});
        const int pieces = SlantedPieces(a, z, 2.f * halfWidth(ta), ppu);
        for (int q = 1; q < pieces; ++q) {
            float f = float(q) / float(pieces);
            cuts.push_back({f, ta + (tz - ta) * f});
        }
        if (pieces > 1 && !keyTimes.empty())
            std::sort(cuts.begin(), cuts.end(),
                      [](const Cut& x, const Cut& y) { return x.f < y.f; });
        int al = b.Add(a.left, grad.Evaluate(ta));
        int ar = b.Add(a.right, grad.Evaluate(ta));
        for (const Cut& cut : cuts) {
            float f = cut.f;
            Color col = grad.Evaluate(cut.t);
            int bl = b.Add(Vec2::Lerp(a.left, z.left, f), col);
            int br = b.Add(Vec2::Lerp(a.right, z.right, f), col);
            b.Tri(al, ar, br);
            b.Tri(al, br, bl);
            al = bl;
            ar = br;
        }
        int bl = b.Add(z.left, grad.Evaluate(tz));
        int br = b.Add(z.right, grad.Evaluate(tz));
        b.Tri(al, ar, br);
        b.Tri(al, br, bl);
    }

    if (lr.numCapVertices > 0) {
        Vec2 n0 = Perp(dir(0)), nl = Perp(dir(n - 2));
        float hw0 = halfWidth(0), hw1 = halfWidth(1);
        b.Fan(p.front(), grad.Evaluate(0), hw0, std::atan2(n0.y, n0.x), kPi,
              arcSteps(hw0, kPi, lr.numCapVertices));
        b.Fan(p.back(), grad.Evaluate(1), hw1, std::atan2(-nl.y, -nl.x), kPi,
              arcSteps(hw1, kPi, lr.numCapVertices));
    }
    return firstVertex;
}

// Turning and moving only: then the triangles can be built in the object's space and moved.
bool Rigid(const Affine& m) {
    float s = m.a * m.a + m.b * m.b;
    return std::fabs(s - 1) < 1e-5f && std::fabs(m.c + m.b) < 1e-6f && std::fabs(m.d - m.a) < 1e-6f;
}

}  // namespace

bool LineRenderer::Settings::operator==(const Settings& o) const {
    if (curve.size() != o.curve.size()) return false;
    for (size_t i = 0; i < curve.size(); ++i)
        if (curve[i].time != o.curve[i].time || curve[i].value != o.curve[i].value) return false;
    return width == o.width && caps == o.caps && corners == o.corners && world == o.world &&
           transform == o.transform && ppu == o.ppu && gradient == o.gradient &&
           gradient.mode == o.gradient.mode;
}

LineRenderer::Settings LineRenderer::CurrentSettings(float ppu) const {
    Settings s;
    s.width = widthMultiplier;
    s.curve = widthCurve.keys;
    s.gradient = colorGradient;
    s.caps = numCapVertices;
    s.corners = numCornerVertices;
    s.world = useWorldSpace;
    s.ppu = ppu;
    return s;
}

void LineRenderer::BuildMesh(Mesh& out, float ppu) const {
    Geometry g;
    Affine m = (!useWorldSpace && gameObject()) ? gameObject()->localToWorld() : Affine{};
    Build(*this, points_, m, ppu, 0, g);
    out = std::move(g.mesh);
}

void LineRenderer::Draw(const DrawContext& ctx) {
    if (points_.empty()) return;
    // A line that only turns and moves with its object is built in the object's space, so a
    // falling line keeps its triangles; anything else is built in the world.
    Affine m = (!useWorldSpace && gameObject()) ? gameObject()->localToWorld() : Affine{};
    const bool moveAfter = Rigid(m);
    Settings now = CurrentSettings(ctx.ppu);
    if (!moveAfter) now.transform = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    const bool same = hasBuilt_ && now == built_;
    if (!same || dirtyFrom_ != SIZE_MAX) {
        bool extend = same && dirtyFrom_ > 0 && EvenWidth(widthCurve) && OneColour(colorGradient);
        if (!extend) ++fullRebuilds_;
        size_t first =
            Build(*this, points_, moveAfter ? Affine{} : m, ctx.ppu, extend ? dirtyFrom_ : 0, geo_);
        vertsValid_ = std::min(vertsValid_, first);
        built_ = std::move(now);
        hasBuilt_ = true;
        dirtyFrom_ = SIZE_MAX;
    }
    const Mesh& mesh = geo_.mesh;
    if (mesh.indices.empty()) return;

    std::array<float, 11> view{ctx.center.x, ctx.center.y, ctx.ppu, float(ctx.width),
                               float(ctx.height)};
    if (moveAfter) {
        view[5] = m.a;
        view[6] = m.b;
        view[7] = m.c;
        view[8] = m.d;
        view[9] = m.tx;
        view[10] = m.ty;
    }
    if (view != vertsView_) vertsValid_ = 0;
    vertsView_ = view;
    if (vertsValid_ == 0) opaque_ = true;
    verts_.resize(mesh.positions.size());
    for (size_t i = vertsValid_; i < verts_.size(); ++i) {
        SDL_Color c = render_util::ToSdl(mesh.colors[i]);
        opaque_ = opaque_ && c.a == 255;
        Vec2 w = moveAfter ? m.Apply(mesh.positions[i]) : mesh.positions[i];
        verts_[i] = {ctx.ToPixels(w), c, {0, 0}};
    }
    vertsValid_ = verts_.size();

    // Fully opaque triangles need no blending, which the software renderer does slowly.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (opaque_) {
        SDL_GetRenderDrawBlendMode(ctx.renderer, &mode);
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
    }
    // The software renderer allocates working memory per call in proportion to its size; big
    // calls go to fresh pages every frame, so long lines are sent in modest batches.
    constexpr size_t kBatchIndices = 3 * 512;
    for (size_t at = 0; at < mesh.indices.size(); at += kBatchIndices) {
        size_t count = std::min(kBatchIndices, mesh.indices.size() - at);
        SDL_RenderGeometry(ctx.renderer, nullptr, verts_.data(), int(verts_.size()),
                           mesh.indices.data() + at, int(count));
    }
    if (opaque_) SDL_SetRenderDrawBlendMode(ctx.renderer, mode);
}

}  // namespace engine
