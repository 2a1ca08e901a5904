#include "engine/render/turned_copies.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/time.h"
#include "engine/render/render_util.h"
#include "engine/render/texture_cache.h"

namespace engine::TurnedCopies {

namespace {

// Everything that decides the turned picture; where it lands on screen does not.
using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, long long, int>;

// A way of drawing seen again within this many frames gets its turned picture (a swinging
// pencil comes back to the same angles); one not seen for as long is let go.
constexpr long long kKeepFrames = 60;

struct Entry {
    long long lastFrame = -1;
    SDL_Texture* turned = nullptr;
    int w = 0, h = 0;    // the turned picture's size
    int ox = 0, oy = 0;  // where the unturned rectangle sits inside it
};

struct State {
    std::map<Key, Entry> entries;
    uint32_t generation = 0;
    uint32_t artVersion = 0;
    long long sweptFrame = -1;
};

State& S() {
    static State s;
    return s;
}

void DropAll(bool destroy) {
    State& s = S();
    if (destroy)
        for (auto& [k, e] : s.entries)
            if (e.turned) SDL_DestroyTexture(e.turned);
    s.entries.clear();
}

// Textures die with their display and when the art cache starts over; so do their copies.
// Pictures not drawn for a second are let go.
void Sweep(long long frame) {
    State& s = S();
    uint32_t gen = render_util::DisplayGeneration();
    if (gen != s.generation) {
        DropAll(false);
        s.generation = gen;
    }
    if (TextureCache::version() != s.artVersion) {
        DropAll(true);
        s.artVersion = TextureCache::version();
    }
    if (frame == s.sweptFrame) return;
    s.sweptFrame = frame;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        if (it->second.lastFrame < frame - kKeepFrames) {
            if (it->second.turned) SDL_DestroyTexture(it->second.turned);
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
}

// The software renderer places a turned copy by the whole-pixel rectangle (it truncates), so a
// picture turned inside a texture around the same rectangle lands on the same pixels.
bool MakeTurned(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, int w, int h, double angle,
                SDL_RendererFlip flip, Entry& e) {
    double rad = angle * 3.14159265358979323846 / 180.0;
    double c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    e.w = int(std::ceil(w * c + h * sn)) + 4;
    e.h = int(std::ceil(w * sn + h * c)) + 4;
    e.ox = (e.w - w) / 2;
    e.oy = (e.h - h) / 2;
    e.turned = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
    if (!e.turned) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode drawBlend, texBlend;
    SDL_GetRenderDrawBlendMode(r, &drawBlend);
    SDL_GetTextureBlendMode(tex, &texBlend);
    SDL_ScaleMode scale;
    SDL_GetTextureScaleMode(tex, &scale);

    bool ok = SDL_SetRenderTarget(r, e.turned) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderClear(r);
        // Copied as it is, transparency included, so blending happens once, on the screen.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_FRect inside{float(e.ox), float(e.oy), float(w), float(h)};
        ok = SDL_RenderCopyExF(r, tex, &src, &inside, angle, nullptr, flip) == 0;
    }
    SDL_SetRenderTarget(r, previous);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, drawBlend);
    SDL_SetTextureBlendMode(tex, texBlend);
    SDL_SetTextureBlendMode(e.turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.turned, scale);
    if (!ok) {
        SDL_DestroyTexture(e.turned);
        e.turned = nullptr;
    }
    return ok;
}

}  // namespace

void Draw(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
          double angle, SDL_RendererFlip flip, SDL_Color mod) {
    const long long frame = Time::frameCount();
    Sweep(frame);
    const int w = int(dst.w), h = int(dst.h);
    auto direct = [&] {
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, flip);
    };
    // Only the art cache's own pictures: their pixels never change under the same texture.
    if (w <= 0 || h <= 0 || !TextureCache::Holds(tex)) return direct();

    const Key key{tex, src.x, src.y, src.w, src.h, w, h, std::llround(angle * 1000.0), int(flip)};
    auto [it, fresh] = S().entries.try_emplace(key);
    Entry& e = it->second;
    e.lastFrame = frame;
    if (!e.turned && (fresh || !MakeTurned(r, tex, src, w, h, angle, flip, e))) return direct();
    SDL_SetTextureColorMod(e.turned, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(e.turned, mod.a);
    SDL_Rect at{int(dst.x) - e.ox, int(dst.y) - e.oy, e.w, e.h};
    SDL_RenderCopy(r, e.turned, nullptr, &at);
}

int kept() {
    int n = 0;
    for (auto& [k, e] : S().entries) n += e.turned != nullptr;
    return n;
}

}  // namespace engine::TurnedCopies
