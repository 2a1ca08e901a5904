#include "engine/render/flat_fills.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/render_util.h"

namespace engine::FlatFills {

namespace {

// Below this many pixels the plain fill costs too little to be worth a picture.
constexpr float kMinPixels = 128 * 128;
// Dims and panels come in a few colours; more than this and the oldest is let go.
constexpr size_t kMaxKept = 4;

struct Entry {
    Uint32 rgb = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastUse = 0;
};

struct State {
    SDL_Renderer* renderer = nullptr;
    uint32_t generation = 0;
    bool software = false;
    std::vector<Entry> entries;
    long long uses = 0;
};

State& S() {
    static State s;
    return s;
}

void Drop(State& s, size_t i, bool destroy) {
    if (destroy && s.entries[i].texture) SDL_DestroyTexture(s.entries[i].texture);
    s.entries.erase(s.entries.begin() + long(i));
}

// Textures die with their display, so a new display (or renderer) starts the list over.
void Follow(State& s, SDL_Renderer* renderer) {
    const uint32_t gen = render_util::DisplayGeneration();
    if (renderer == s.renderer && gen == s.generation) return;
    s.entries.clear();
    s.renderer = renderer;
    s.generation = gen;
    s.software = render_util::IsSoftware(renderer);
}

SDL_Texture* Picture(State& s, Uint32 rgb, int w, int h) {
    for (Entry& e : s.entries)
        if (e.rgb == rgb && e.w >= w && e.h >= h) {
            e.lastUse = ++s.uses;
            return e.texture;
        }
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].rgb == rgb) Drop(s, i--, true);  // too small now
    if (s.entries.size() >= kMaxKept) {
        auto oldest =
            std::min_element(s.entries.begin(), s.entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        Drop(s, size_t(oldest - s.entries.begin()), true);
    }
    SDL_Texture* t =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(size_t(w) * size_t(h), rgb);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * int(sizeof(Uint32)));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s.entries.push_back({rgb, t, w, h, ++s.uses});
    return t;
}

}  // namespace

void Fill(SDL_Renderer* renderer, const SDL_FRect& dst, SDL_Color color) {
    if (!renderer || color.a == 0) return;
    State& s = S();
    Follow(s, renderer);
    // SDL's software renderer cuts a rectangle's corners to whole pixels (toward zero); this
    // copy cuts them alike and keeps them inside the viewport, so the picture is never stretched.
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const int x0 = std::max(0, int(dst.x)), y0 = std::max(0, int(dst.y));
    const int x1 = std::min(view.w, int(dst.x) + std::max(int(dst.w), 1));
    const int y1 = std::min(view.h, int(dst.y) + std::max(int(dst.h), 1));
    SDL_Texture* t = nullptr;
    if (s.software && sx == 1 && sy == 1 && x1 > x0 && y1 > y0 &&
        float(x1 - x0) * float(y1 - y0) >= kMinPixels)
        t = Picture(s, (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b, view.w, view.h);
    if (!t) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    const SDL_Rect src{0, 0, x1 - x0, y1 - y0};
    const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopy(renderer, t, &src, &to);
}

int kept() { return int(S().entries.size()); }

}  // namespace engine::FlatFills
