#include "engine/render/texture_quad.h"

#include "engine/core/object.h"
#include "engine/render/render_util.h"

namespace engine {

RenderTarget* TextureQuad::shown() const {
    if (texture) return texture.get();
    if (Camera* c = sourceCamera.Get()) return c->target.get();
    return nullptr;
}

void TextureQuad::Draw(const DrawContext& ctx) {
    RenderTarget* rt = shown();
    if (!rt || rt->blank || color.a <= 0) return;
    SDL_Texture* tex = rt->texture();
    if (!tex) return;
    Affine m = gameObject()->localToWorld();
    Vec2 h = size * 0.5f;
    Vec2 c[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply(h), m.Apply({-h.x, h.y})};
    // Software blits that tint each pixel are several times slower than plain blends.
    SDL_Color col = render_util::ToSdl(rt->bakedTint == color ? Color::White() : color);
    if (rt->occupied.empty() && rt->solid.empty()) {
        draw::Quad(ctx, tex, c, {0, 0, 1, 1}, col);
        return;
    }
    // Only the parts that hold something: blending empty texels still costs.
    const float W = float(rt->width()), H = float(rt->height());
    auto at = [&](float fx, float fyDown) {
        Vec2 top = Vec2::Lerp(c[3], c[2], fx), bottom = Vec2::Lerp(c[0], c[1], fx);
        return Vec2::Lerp(top, bottom, fyDown);
    };
    auto piece = [&](const SDL_Rect& r) {
        float u0 = r.x / W, u1 = (r.x + r.w) / W, v0 = r.y / H, v1 = (r.y + r.h) / H;
        Vec2 q[4] = {at(u0, v1), at(u1, v1), at(u1, v0), at(u0, v0)};
        draw::Quad(ctx, tex, q, {u0, v0, u1 - u0, v1 - v0}, col);
    };
    for (const SDL_Rect& r : rt->occupied) piece(r);
    if (rt->solid.empty()) return;
    // Wholly covered parts: no blending needed unless the quad itself is see-through.
    bool opaque = col.a == 255;
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : rt->solid) piece(r);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
