#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sorting_layers.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tinted_copies.h"
#include "engine/render/turned_copies.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t nextSeq = 1;
}  // namespace

Renderer::Renderer() : seq_(nextSeq++) { Registry().push_back(this); }

Renderer::~Renderer() {
    auto& r = Registry();
    // Usually the newest go first (pooled effects, drops), so search from the back.
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

int Renderer::sortingLayerIndex() const {
    if (cachedVersion_ != SortingLayers::version() || cachedName_ != sortingLayerName) {
        cachedIndex_ = SortingLayers::IndexOf(sortingLayerName);
        cachedName_ = sortingLayerName;
        cachedVersion_ = SortingLayers::version();
    }
    return cachedIndex_;
}

namespace draw {

namespace {
void GeometryQuad(const DrawContext& ctx, SDL_Texture* tex, const SDL_FPoint p[4], SDL_FRect uv,
                  SDL_Color color) {
    SDL_Vertex v[4];
    const float us[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h, uv.y, uv.y};
    for (int i = 0; i < 4; ++i) v[i] = {p[i], color, {us[i], vs[i]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx.renderer, tex, v, 4, idx, 6);
}
}  // namespace

void Quad(const DrawContext& ctx, SDL_Texture* tex, const Vec2 c[4], SDL_FRect uv,
          SDL_Color color) {
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = ctx.ToPixels(c[i]);
    if (!tex) {
        GeometryQuad(ctx, tex, p, uv, color);
        return;
    }
    // A rectangle, turned or not, goes through the copy path: SDL's software renderer fills
    // textured triangles some forty times slower than it copies.
    float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;  // along the texture's rows
    float e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;  // up the texture
    float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
    if (w < 1e-3f || h < 1e-3f) return;
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * w * h) {
        GeometryQuad(ctx, tex, p, uv, color);  // skewed by a parent's scale
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    int flip = SDL_FLIP_NONE;
    if (uv.w < 0) {
        uv.x += uv.w;
        uv.w = -uv.w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (uv.h < 0) {
        uv.y += uv.h;
        uv.h = -uv.h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    // Pixels run down the screen, so an unmirrored quad turns clockwise from e1 to e2.
    if (e1x * e2y - e1y * e2x > 0) flip ^= SDL_FLIP_VERTICAL;
    int x0 = int(std::lround(uv.x * tw)), y0 = int(std::lround(uv.y * th));
    int x1 = int(std::lround((uv.x + uv.w) * tw)), y1 = int(std::lround((uv.y + uv.h) * th));
    SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    float cx = p[0].x + (e1x + e2x) * 0.5f, cy = p[0].y + (e1y + e2y) * 0.5f;
    SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    double angle = std::atan2(e1y, e1x) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    // Turned by less than moves a corner a quarter of a pixel (a glass come to rest a hair
    // off upright) is drawn as unturned: the turned path blends tinted art far slower.
    const bool upright =
        std::fabs(angle) < 45 && std::fabs(std::sin(angle * kPi / 180.0)) * std::max(w, h) < 0.25;
    if (upright && flip == SDL_FLIP_NONE) {
        // Whole pixels: a copy whose size matches the texture's is a plain blit, not a stretch.
        SDL_Rect d{int(std::lround(dst.x)), int(std::lround(dst.y)), 0, 0};
        d.w = int(std::lround(dst.x + dst.w)) - d.x;
        d.h = int(std::lround(dst.y + dst.h)) - d.y;
        if (std::abs(d.w - src.w) <= 1 && std::fabs(dst.w - float(src.w)) < 0.75f) d.w = src.w;
        if (std::abs(d.h - src.h) <= 1 && std::fabs(dst.h - float(src.h)) < 0.75f) d.h = src.h;
        // Opaque art shown opaque needs no blending (the full-screen background).
        bool noBlend = color.a == 255 && TextureCache::IsOpaque(tex);
        SDL_Texture* plain = color.r == 255 && color.g == 255 && color.b == 255 && noBlend
                                 ? TextureCache::ScreenFormatCopy(tex)
                                 : nullptr;
        SDL_Texture* tinted = noBlend ? nullptr : TintedCopies::For(ctx.renderer, tex, color);
        if (plain || tinted) {
            SDL_RenderCopy(ctx.renderer, plain ? plain : tinted, &src, &d);
        } else {
            if (noBlend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(ctx.renderer, tex, &src, &d);
            if (noBlend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        if (noBlend && ctx.opaqueCover) {
            SDL_Rect view{0, 0, ctx.width, ctx.height}, covered{};
            if (SDL_RenderIsClipEnabled(ctx.renderer)) SDL_RenderGetClipRect(ctx.renderer, &view);
            if (SDL_IntersectRect(&d, &view, &covered) &&
                covered.w * covered.h > ctx.opaqueCover->w * ctx.opaqueCover->h)
                *ctx.opaqueCover = covered;
        }
    } else {
        TurnedCopies::Draw(ctx.renderer, tex, src, dst, angle, SDL_RendererFlip(flip), color);
    }
}

void Disc(const DrawContext& ctx, Vec2 centre, float radius, SDL_Color color) {
    float px = radius * ctx.ppu;
    int n = std::clamp(int(px * 0.7f), 8, 64);
    std::vector<SDL_Vertex> v(size_t(n) + 1);
    std::vector<int> idx;
    idx.reserve(size_t(n) * 3);
    v[0] = {ctx.ToPixels(centre), color, {0, 0}};
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * float(i) / float(n);
        v[size_t(i) + 1] = {
            ctx.ToPixels(centre + Vec2{std::cos(a), std::sin(a)} * radius), color, {0, 0}};
        idx.insert(idx.end(), {0, i + 1, (i + 1) % n + 1});
    }
    SDL_RenderGeometry(ctx.renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace draw

}  // namespace engine
