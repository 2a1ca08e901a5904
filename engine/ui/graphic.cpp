/*
 * Draws coloured or textured shapes through SDL for the canvas elements. DrawQuad takes the
 * cheapest route the transform allows: a plain blit when upright, a rotated blit when turned, and
 * otherwise triangles through DrawFan. Points arrive in local space, go through ctx.toScreen to
 * pixels with y up, and are flipped against screenHeight because SDL counts y downwards.
 */
#include "engine/ui/graphic.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/flat_fills.h"
#include "engine/render/tinted_copies.h"

namespace engine::ui {

// Without a rect transform the rectangle is a default one, so callers need no null check.
Rect Graphic::rect() const {
    auto* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color * tint_;
    // The groups scale alpha alone, so fading leaves the red, green and blue values as they were.
    c.a *= ctx.alpha;
    return c;
}

void DrawFan(const DrawContext& ctx, const std::vector<Vec2>& points, const std::vector<Vec2>& uv,
             Color color, SDL_Texture* tex) {
    // Fewer than three points make no triangle, and would also wrap the unsigned size() - 2 below.
    if (points.size() < 3 || !ctx.renderer || color.a <= 0) return;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0 to 1 are
    // clamped first.
    auto ch = [](float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); };
    SDL_Color col{ch(color.r), ch(color.g), ch(color.b), ch(color.a)};
    std::vector<SDL_Vertex> verts(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = ctx.toScreen.Apply(points[i]);
        verts[i].position = {p.x, float(ctx.screenHeight) - p.y};
        verts[i].color = col;
        // The uv list may be shorter than the points, or empty for a plain fill.
        verts[i].tex_coord = i < uv.size() ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
    }
    std::vector<int> idx;
    idx.reserve((points.size() - 2) * 3);
    // Four points give the triangles 0 1 2 and 0 2 3. Every triangle shares point 0, so the
    // outline must be convex or at least wholly visible from that point.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        idx.push_back(0);
        idx.push_back(int(i));
        idx.push_back(int(i + 1));
    }
    SDL_RenderGeometry(ctx.renderer, tex, verts.data(), int(verts.size()), idx.data(),
                       int(idx.size()));
}

void DrawQuad(const DrawContext& ctx, Rect r, Rect uv, Color color, SDL_Texture* tex) {
    if (!ctx.renderer || color.a <= 0) return;
    const Affine& m = ctx.toScreen;
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Axis-aligned: a blit, far cheaper than triangles on the software renderer.
        Vec2 lo = m.Apply(r.min), hi = m.Apply(r.max);
        // The upper edge becomes SDL's top: on a screen 1920 high, a box from y 100 to 300 starts
        // at 1620 and is 200 tall.
        SDL_FRect dst{lo.x, float(ctx.screenHeight) - hi.y, hi.x - lo.x, hi.y - lo.y};
        auto ch = [](float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); };
        if (!tex) {
            FlatFills::Fill(ctx.renderer, dst,
                            {ch(color.r), ch(color.g), ch(color.b), ch(color.a)});
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Converts uv to whole texels: on a texture 256 wide, uv 0.25 to 0.75 starts at 64 and
        // spans 128.
        SDL_Rect src{int(std::lround(uv.min.x * tw)), int(std::lround(uv.min.y * th)),
                     int(std::lround(uv.width() * tw)), int(std::lround(uv.height() * th))};
        const SDL_Color mod{ch(color.r), ch(color.g), ch(color.b), ch(color.a)};
        // The tinted copy is drawn without modulation; when there is none, the colour is applied
        // through the texture's own modulation below.
        if (SDL_Texture* tinted = TintedCopies::For(ctx.renderer, tex, mod)) {
            SDL_RenderCopyF(ctx.renderer, tinted, &src, &dst);
            return;
        }
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        SDL_RenderCopyF(ctx.renderer, tex, &src, &dst);
        // Modulation stays on the texture, so it is put back to white, or the next draw of a
        // shared texture would inherit this tint.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    // The lengths of the transformed x and y axes are the scales. Below, a dot product near zero
    // relative to them means the axes are still perpendicular, and a positive determinant means no
    // mirroring.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (tex && sx > 0 && sy > 0 && std::fabs(m.a * m.c + m.b * m.d) < 1e-4f * sx * sy &&
        m.a * m.d - m.b * m.c > 0) {
        // Turned but neither skewed nor mirrored (a turning wheel, a spinning box): a rotated
        // blit of the nearest texels, about four times cheaper than triangles on the software
        // renderer (its smoothed rotation costs more than the triangles do).
        const Vec2 centre = m.Apply(r.center());
        // The unrotated box is placed around the transformed centre, because SDL turns it about
        // its middle when no pivot is given.
        const float w = r.width() * sx, h = r.height() * sy;
        SDL_FRect dst{centre.x - w / 2, float(ctx.screenHeight) - centre.y - h / 2, w, h};
        auto ch = [](float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); };
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src{int(std::lround(uv.min.x * tw)), int(std::lround(uv.min.y * th)),
                     int(std::lround(uv.width() * tw)), int(std::lround(uv.height() * th))};
        // Counterclockwise in pointer space is clockwise-negative for SDL.
        const double degrees = -std::atan2(double(m.b), double(m.a)) * 180.0 / 3.14159265358979;
        SDL_SetTextureColorMod(tex, ch(color.r), ch(color.g), ch(color.b));
        SDL_SetTextureAlphaMod(tex, ch(color.a));
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        // The texture's own scale mode is saved here, since other draws of the texture depend on
        // it.
        SDL_GetTextureScaleMode(tex, &mode);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(ctx.renderer, tex, &src, &dst, degrees, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(ctx.renderer);  // the queued copy reads the mode when it runs
        SDL_SetTextureScaleMode(tex, mode);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    // uv has v running down the texture: the rectangle's top edge takes uv.min.y.
    DrawFan(ctx, {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}},
            {{uv.min.x, uv.max.y}, uv.min, {uv.max.x, uv.min.y}, uv.max}, color, tex);
}

}  // namespace engine::ui
