#include "engine/render/water_surface.h"

#include <cmath>
#include <cstring>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/render_util.h"
#include "engine/render/texture_quad.h"

namespace engine {

void WaterDrop::Draw(const DrawContext& ctx) {
    float r = (radius > 0 ? radius : 0.1f) * std::fabs(gameObject()->lossyScale().x);
    draw::Disc(ctx, gameObject()->position(), r, render_util::ToSdl(color));
}

void WaterSurface::RenderCamera(Camera& camera, SDL_Renderer* renderer) {
    int h = std::max(8, Screen::height());
    int w = std::max(8, int(std::lround(h * targetAspect)));
    auto& rt = camera.target;
    if (!rt || rt->width() != w || rt->height() != h || !rt->texture() ||
        rt->access() != RenderTarget::Access::Streaming) {
        rt = RenderTarget::Create(w, h, RenderTarget::Access::Streaming);
        if (!rt) return;
        field.Resize(1, 1);  // forget the old picture: the new texture starts empty
    }
    DrawContext ctx = camera.Context(nullptr);
    drops_.clear();
    int quads = 0;
    bool sameTint = true;
    Color tint = Color::White();
    for (Renderer* r : Renderer::All()) {
        GameObject* o = r->gameObject();
        if (!o || !r->isActiveAndEnabled()) continue;
        if (auto* q = dynamic_cast<TextureQuad*>(r); q && q->shown() == rt.get()) {
            if (quads++ == 0) tint = q->color;
            else sameTint = sameTint && q->color == tint;
        }
        if (!camera.Sees(o->layer)) continue;
        float radius = dropRadius;
        if (auto* d = dynamic_cast<WaterDrop*>(r); d && d->radius > 0) radius = d->radius;
        Affine m = o->localToWorld();
        radius *= std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        SDL_FPoint p = ctx.ToPixels({m.tx, m.ty});
        drops_.push_back({p.x, p.y, radius * ctx.ppu});
    }
    lastCount_ = int(drops_.size());
    // Bake the colour of the quad that shows the picture; with none or several, stay white.
    if (!sameTint) tint = Color::White();
    field.tint[0] = tint.r, field.tint[1] = tint.g, field.tint[2] = tint.b, field.tint[3] = tint.a;
    rt->bakedTint = tint;
    field.Resize(w, h, resolution);
    const bool software = render_util::IsSoftware(renderer);
    // A software texture is plain memory that keeps what was written to it: the field draws
    // straight into it.
    void* texels = nullptr;
    int pitch = 0;
    if (software && SDL_LockTexture(rt->texture(), nullptr, &texels, &pitch) == 0) {
        field.Build(drops_, static_cast<uint32_t*>(texels), pitch / 4);
        SDL_UnlockTexture(rt->texture());
    } else {
        field.Build(drops_);
        Upload(*rt, software);
    }
    rt->occupied = field.occupied();
    rt->solid = field.solid();
    rt->blank = rt->occupied.empty() && rt->solid.empty();
}

void WaterSurface::Upload(RenderTarget& rt, bool software) {
    // Piece by piece for a software renderer; a GPU renderer pays per upload, so it gets one
    // rectangle around them all.
    const int w = field.width();
    std::vector<SDL_Rect> pieces = field.changed();
    if (!pieces.empty() && !software) {
        SDL_Rect all = pieces[0];
        for (const SDL_Rect& p : pieces) SDL_UnionRect(&all, &p, &all);
        pieces.assign(1, all);
    }
    for (const SDL_Rect& ch : pieces) {
        void* px = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(rt.texture(), &ch, &px, &pitch) != 0) continue;
        for (int y = 0; y < ch.h; ++y)
            std::memcpy(static_cast<uint8_t*>(px) + size_t(y) * pitch,
                        field.pixels() + size_t(ch.y + y) * w + ch.x, size_t(ch.w) * 4);
        SDL_UnlockTexture(rt.texture());
    }
}

}  // namespace engine
