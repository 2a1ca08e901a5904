/*
 * Settles the drawn area first, then fetches a texture for that area's size in pixels, and last
 * lets the fill settings choose the shape to draw. A whole picture is one quad; a partial one is a
 * polygon whose texture coordinates come from its points' positions, so a fill uncovers the
 * picture instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture_cache.h"

namespace engine::ui {

namespace {
// Where a ray from the centre at angle (degrees, 0 = up, clockwise) leaves the rectangle.
Vec2 EdgePoint(Rect r, float degrees) {
    Vec2 c = r.center(), h = r.size() * 0.5f;
    float a = degrees * kDeg2Rad;
    Vec2 d{std::sin(a), std::cos(a)};
    // Distances along the ray to the vertical and horizontal sides; the nearer is the exit. A ray
    // parallel to one pair gets a huge distance, so the other pair decides.
    float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
}  // namespace

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || sprite.empty()) return;
    Vec2 s = TextureCache::SvgSize(sprite);
    if (s.x > 0 && s.y > 0) rt->SetSize(s);
}

Rect Image::DrawRect() const {
    Rect r = rect();
    if (!preserveAspect || sprite.empty()) return r;
    Vec2 s = TextureCache::SvgSize(sprite);
    if (s.x <= 0 || s.y <= 0 || r.width() <= 0 || r.height() <= 0) return r;
    float want = s.x / s.y, have = r.width() / r.height();
    Vec2 c = r.center();
    Vec2 half = r.size() * 0.5f;
    // A 200 by 100 sprite (want 2) in a 300 by 100 rectangle (have 3) keeps half height 50 and
    // gets half width 100.
    if (have > want) half.x = half.y * want;
    else half.y = half.x / want;
    return {c - half, c + half};
}

void Image::Draw(const DrawContext& ctx) {
    Rect r = DrawRect();
    if (r.width() <= 0 || r.height() <= 0) return;
    Color c = DrawColor(ctx);
    SDL_Texture* tex = nullptr;
    if (!sprite.empty()) {
        int w = std::max(1, int(std::lround(r.width() * ctx.scaleFactor)));
        int h = std::max(1, int(std::lround(r.height() * ctx.scaleFactor)));
        tex = TextureCache::Svg(sprite, w, h);
    }
    // uv of a local point: v runs down the picture.
    auto uv = [&](Vec2 p) {
        return Vec2{(p.x - r.min.x) / r.width(), (r.max.y - p.y) / r.height()};
    };
    float f = mathf::Clamp01(fillAmount);
    // A full fill ends here too, so the pie below sweeps less than a whole turn.
    if (type == Type::Simple || f >= 1) {
        DrawQuad(ctx, r, {{0, 0}, {1, 1}}, c, tex);
        return;
    }
    if (f <= 0) return;
    std::vector<Vec2> pts;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width() * f;
            if (fillOrigin == 1) part.min.x = r.max.x - w;
            else part.max.x = r.min.x + w;
        } else {
            float h = r.height() * f;
            if (fillOrigin == 1) part.min.y = r.max.y - h;
            else part.max.y = r.min.y + h;
        }
        pts = {part.min, {part.min.x, part.max.y}, part.max, {part.max.x, part.min.y}};
    } else {
        // A pie from the middle of the origin side, swept by fillAmount of a turn. Angles are
        // degrees from straight up, clockwise; the rectangle's corners become fan points.
        float start = fillOrigin == 1   ? 90.f
                      : fillOrigin == 2 ? 0.f
                      : fillOrigin == 3 ? 270.f
                                        : 180.f;
        float end = start + 360.f * f * (fillClockwise ? 1.f : -1.f);
        Vec2 h = r.size() * 0.5f;
        // Angle of the upper-right corner, 45 in a square; the other three follow by symmetry.
        float ca = std::atan2(h.x, h.y) * kRad2Deg;
        std::vector<float> marks;
        // Sweeps stay between -360 and 630 degrees, so the corners are repeated over four turns.
        for (int turn = -1; turn <= 2; ++turn)
            for (float m : {ca, 180 - ca, 180 + ca, 360 - ca})
                marks.push_back(m + 360.f * float(turn));
        std::sort(marks.begin(), marks.end());
        if (!fillClockwise) std::reverse(marks.begin(), marks.end());
        pts.push_back(r.center());
        pts.push_back(EdgePoint(r, start));
        // Corners must come in sweep order or the outline would cross itself. Half a clockwise
        // turn from the bottom of a square runs from 180 to 360 and picks up 225 and 315, the left
        // corners.
        for (float m : marks)
            if (fillClockwise ? (m > start && m < end) : (m < start && m > end))
                pts.push_back(EdgePoint(r, m));
        pts.push_back(EdgePoint(r, end));
    }
    std::vector<Vec2> uvs;
    for (auto& p : pts) uvs.push_back(uv(p));
    DrawFan(ctx, pts, uvs, c, tex);
}

}  // namespace engine::ui
