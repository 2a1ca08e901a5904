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
    return p.size() > 4 && (p.compare(p.size() - 4, 4, ".svg") == 0 ||
                            p.compare(p.size() - 4, 4, ".SVG") == 0);
}
}  // namespace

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
    if (sprite.empty() || color.a <= 0) return;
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
        tex = TextureCache::Svg(sprite, render_util::SnapPixelSize(tw), render_util::SnapPixelSize(th));
    } else {
        tex = TextureCache::Image(sprite);
    }
    if (!tex) return;
    SDL_Color col = render_util::ToSdl(color);

    auto corner = [&](float fx, float fy) {  // fractions across the quad, from the bottom left
        Vec2 bottom = Vec2::Lerp(c[0], c[1], fx), top = Vec2::Lerp(c[3], c[2], fx);
        return Vec2::Lerp(bottom, top, fy);
    };
    const bool plain = tiling == Vec2{1, 1} && textureOffset == Vec2{};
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
        float fy0 = (vs[j] - textureOffset.y) / tiling.y, fy1 = (vs[j + 1] - textureOffset.y) / tiling.y;
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            float cellx = std::floor(us[i] + 1e-5f);
            float u0 = us[i] - cellx, u1 = us[i + 1] - cellx;
            float fx0 = (us[i] - textureOffset.x) / tiling.x, fx1 = (us[i + 1] - textureOffset.x) / tiling.x;
            Vec2 q[4] = {corner(fx0, fy0), corner(fx1, fy0), corner(fx1, fy1), corner(fx0, fy1)};
            float tu0 = flipX ? 1 - u0 : u0, tu1 = flipX ? 1 - u1 : u1;
            // Texture rows run downwards, so the top of the cell is 1 - v1.
            float tvTop = flipY ? v1 : 1 - v1, tvBottom = flipY ? v0 : 1 - v0;
            draw::Quad(ctx, tex, q, SDL_FRect{tu0, tvTop, tu1 - tu0, tvBottom - tvTop}, col);
        }
    }
}

}  // namespace engine
