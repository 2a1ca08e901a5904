#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_util.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace render_util {
int SnapPixelSize(float px) {
    if (px <= 16.f) return std::max(1, int(std::ceil(px)));
    float step = std::ceil(std::log2(px / 16.f) * 8.f - 1e-4f);
    return std::min(4096, int(std::ceil(16.f * std::exp2(step / 8.f))));
}
}  // namespace render_util

namespace {
bool IsSvg(const std::string& p) {
    return p.size() > 4 &&
           (p.compare(p.size() - 4, 4, ".svg") == 0 || p.compare(p.size() - 4, 4, ".SVG") == 0);
}
}  // namespace

int SpriteRenderer::PixelSize(float px, int axis) {
    int exact = std::max(1, int(std::lround(px)));
    if (exact == lastPx_[axis]) {
        ++steadyFrames_[axis];
    } else {
        lastPx_[axis] = exact;
        steadyFrames_[axis] = 0;
    }
    return steadyFrames_[axis] >= 2 || exact <= 16 ? std::min(exact, 4096)
                                                   : render_util::SnapPixelSize(px);
}

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x != 0 || size.y != 0 || sprite.empty()) return size;
    if (IsSvg(sprite)) return TextureCache::SvgSize(sprite) / kPixelsPerUnit;
    if (SDL_Texture* t = TextureCache::Image(sprite)) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return Vec2{float(w), float(h)} / kPixelsPerUnit;
    }
    return {};
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    // Fully faded art is still fetched, so it is rasterised before it first shows (the pencil
    // would otherwise stall the frame of the first touch).
    if (sprite.empty()) return;
    Vec2 sz = drawnSize();
    if (sz.x == 0 || sz.y == 0 || tiling.x <= 0 || tiling.y <= 0) return;
    Affine m = gameObject()->localToWorld();
    Vec2 lo{-pivot.x * sz.x, -pivot.y * sz.y};
    Vec2 hi = lo + sz;
    // Corners in world space, counter-clockwise from the bottom left of the art.
    Vec2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};

    // Skip what lies wholly outside the target.
    float minx = 1e30f, maxx = -1e30f, miny = 1e30f, maxy = -1e30f;
    for (auto& p : c) {
        SDL_FPoint q = ctx.ToPixels(p);
        minx = std::min(minx, q.x), maxx = std::max(maxx, q.x);
        miny = std::min(miny, q.y), maxy = std::max(maxy, q.y);
    }
    if (maxx < 0 || maxy < 0 || minx > ctx.width || miny > ctx.height) return;

    SDL_Texture* tex = nullptr;
    if (IsSvg(sprite)) {
        float tw = m.ApplyVector({sz.x / tiling.x, 0}).Length() * ctx.ppu;
        float th = m.ApplyVector({0, sz.y / tiling.y}).Length() * ctx.ppu;
        if (tw < 0.5f || th < 0.5f) return;
        tex = TextureCache::Svg(sprite, PixelSize(tw, 0), PixelSize(th, 1));
    } else {
        tex = TextureCache::Image(sprite);
    }
    if (!tex || color.a <= 0) return;
    SDL_Color col = render_util::ToSdl(color);

    auto corner = [&](float fx, float fy) {  // fractions across the quad, from the bottom left
        Vec2 bottom = Vec2::Lerp(c[0], c[1], fx), top = Vec2::Lerp(c[3], c[2], fx);
        return Vec2::Lerp(bottom, top, fy);
    };
    const bool plain = tiling == Vec2{1, 1} && textureOffset == Vec2{};
    const bool sliced = slice.left > 0 || slice.right > 0 || slice.top > 0 || slice.bottom > 0;
    if (plain && sliced && IsSvg(sprite)) {
        DrawSliced(ctx, m, lo, hi, col);
        return;
    }
    if (plain) {
        SDL_FRect uv{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f, flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
        draw::Quad(ctx, tex, c, uv, col);
        return;
    }
    // Split the quad where the repeats meet: SDL has no wrapping texture mode.
    auto cuts = [](float offset, float count) {
        std::vector<float> t;  // texture positions in repeats, from offset to offset + count
        float start = offset, end = offset + count;
        t.push_back(start);
        for (float k = std::floor(start) + 1; k < end - 1e-5f; k += 1) t.push_back(k);
        t.push_back(end);
        return t;
    };
    auto us = cuts(textureOffset.x, tiling.x), vs = cuts(textureOffset.y, tiling.y);
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
        float cell = std::floor(vs[j] + 1e-5f);
        float v0 = vs[j] - cell, v1 = vs[j + 1] - cell;  // upward fractions within one repeat
        float fy0 = (vs[j] - textureOffset.y) / tiling.y,
              fy1 = (vs[j + 1] - textureOffset.y) / tiling.y;
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            float cellx = std::floor(us[i] + 1e-5f);
            float u0 = us[i] - cellx, u1 = us[i + 1] - cellx;
            float fx0 = (us[i] - textureOffset.x) / tiling.x,
                  fx1 = (us[i + 1] - textureOffset.x) / tiling.x;
            Vec2 q[4] = {corner(fx0, fy0), corner(fx1, fy0), corner(fx1, fy1), corner(fx0, fy1)};
            float tu0 = flipX ? 1 - u0 : u0, tu1 = flipX ? 1 - u1 : u1;
            // Texture rows run downwards, so the top of the cell is 1 - v1.
            float tvTop = flipY ? v1 : 1 - v1, tvBottom = flipY ? v0 : 1 - v0;
            draw::Quad(ctx, tex, q, SDL_FRect{tu0, tvTop, tu1 - tu0, tvBottom - tvTop}, col);
        }
    }
}

void SpriteRenderer::DrawSliced(const DrawContext& ctx, const Affine& m, Vec2 lo, Vec2 hi,
                                SDL_Color col) {
    Vec2 art = TextureCache::SvgSize(sprite);
    if (art.x <= 0 || art.y <= 0) return;
    // Margins in world units at the art's own scale, shrunk together when the size is smaller.
    Vec2 sz = hi - lo;
    float l = slice.left / kPixelsPerUnit, r = slice.right / kPixelsPerUnit;
    float t = slice.top / kPixelsPerUnit, b = slice.bottom / kPixelsPerUnit;
    if (l + r > std::fabs(sz.x) && l + r > 0) {
        float k = std::fabs(sz.x) / (l + r);
        l *= k, r *= k;
    }
    if (t + b > std::fabs(sz.y) && t + b > 0) {
        float k = std::fabs(sz.y) / (t + b);
        t *= k, b *= k;
    }
    // The art rasterised at its own aspect, at the scale the corners are shown.
    float sx = m.ApplyVector({1, 0}).Length() * ctx.ppu / kPixelsPerUnit;
    float sy = m.ApplyVector({0, 1}).Length() * ctx.ppu / kPixelsPerUnit;
    SDL_Texture* tex =
        TextureCache::Svg(sprite, PixelSize(art.x * sx, 0), PixelSize(art.y * sy, 1));
    if (!tex) return;
    const float xs[4] = {lo.x, lo.x + l, hi.x - r, hi.x};
    const float us[4] = {0, slice.left / art.x, 1 - slice.right / art.x, 1};
    const float ys[4] = {lo.y, lo.y + b, hi.y - t, hi.y};                     // upwards
    const float vs[4] = {1, 1 - slice.bottom / art.y, slice.top / art.y, 0};  // texture rows
    // Turned pieces get soft edges of their own; overlapping the inner seams by a pixel hides
    // them (the art is opaque there).
    bool turned = std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f;
    float ex = turned && sx > 0 ? 1.f / (sx * kPixelsPerUnit) : 0.f;
    float ey = turned && sy > 0 ? 1.f / (sy * kPixelsPerUnit) : 0.f;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            float x0 = xs[i] - (i > 0 ? ex : 0), x1 = xs[i + 1] + (i < 2 ? ex : 0);
            float y0 = ys[j] - (j > 0 ? ey : 0), y1 = ys[j + 1] + (j < 2 ? ey : 0);
            Vec2 q[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                         m.Apply({x0, y1})};
            float u0 = flipX ? 1 - us[i] : us[i], u1 = flipX ? 1 - us[i + 1] : us[i + 1];
            float vTop = flipY ? 1 - vs[j + 1] : vs[j + 1], vBottom = flipY ? 1 - vs[j] : vs[j];
            draw::Quad(ctx, tex, q, SDL_FRect{u0, vTop, u1 - u0, vBottom - vTop}, col);
        }
}

}  // namespace engine
