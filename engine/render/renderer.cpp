#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sorting_layers.h"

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

void Quad(const DrawContext& ctx, SDL_Texture* tex, const Vec2 c[4], SDL_FRect uv,
          SDL_Color color) {
    SDL_Vertex v[4];
    const float us[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h, uv.y, uv.y};
    for (int i = 0; i < 4; ++i) {
        v[i].position = ctx.ToPixels(c[i]);
        v[i].color = color;
        v[i].tex_coord = {us[i], vs[i]};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx.renderer, tex, v, 4, idx, 6);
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
        v[size_t(i) + 1] = {ctx.ToPixels(centre + Vec2{std::cos(a), std::sin(a)} * radius), color,
                            {0, 0}};
        idx.insert(idx.end(), {0, i + 1, (i + 1) % n + 1});
    }
    SDL_RenderGeometry(ctx.renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace draw

}  // namespace engine
