#include "engine/render/turned_copies.h"

#include <cmath>
#include <tuple>

#include "engine/core/time.h"
#include "engine/render/kept_pictures.h"
#include "engine/render/texture_cache.h"

namespace engine::TurnedCopies {

namespace {

// Everything that decides the turned picture, its tint included; where it lands on screen
// does not.
using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, long long, int, Uint32>;

struct Entry {
    long long lastFrame = -1;
    SDL_Texture* picture = nullptr;  // the turned picture
    int w = 0, h = 0;                // its size
    int ox = 0, oy = 0;              // where the unturned rectangle sits inside it
};

KeptPictures<Key, Entry>& S() {
    static KeptPictures<Key, Entry> s;
    return s;
}

// The software renderer places a turned copy by the whole-pixel rectangle (it truncates), so a
// picture turned inside a texture around the same rectangle lands on the same pixels.
bool MakeTurned(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, int w, int h, double angle,
                SDL_RendererFlip flip, SDL_Color mod, Entry& e) {
    double rad = angle * 3.14159265358979323846 / 180.0;
    double c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    e.w = int(std::ceil(w * c + h * sn)) + 4;
    e.h = int(std::ceil(w * sn + h * c)) + 4;
    e.ox = (e.w - w) / 2;
    e.oy = (e.h - h) / 2;
    e.picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
    if (!e.picture) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode drawBlend, texBlend;
    SDL_GetRenderDrawBlendMode(r, &drawBlend);
    SDL_GetTextureBlendMode(tex, &texBlend);
    SDL_ScaleMode scale;
    SDL_GetTextureScaleMode(tex, &scale);

    bool ok = SDL_SetRenderTarget(r, e.picture) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderClear(r);
        // Copied as it is, transparency included, so blending happens once, on the screen.
        // The tint goes into the pixels: the software renderer blends a tinted picture through
        // its slowest path.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        SDL_FRect inside{float(e.ox), float(e.oy), float(w), float(h)};
        ok = SDL_RenderCopyExF(r, tex, &src, &inside, angle, nullptr, flip) == 0;
    }
    SDL_SetRenderTarget(r, previous);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, drawBlend);
    SDL_SetTextureBlendMode(tex, texBlend);
    SDL_SetTextureBlendMode(e.picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.picture, scale);
    if (!ok) {
        SDL_DestroyTexture(e.picture);
        e.picture = nullptr;
    }
    return ok;
}

}  // namespace

void Draw(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
          double angle, SDL_RendererFlip flip, SDL_Color mod) {
    const long long frame = Time::frameCount();
    S().Sweep(frame);
    const int w = int(dst.w), h = int(dst.h);
    auto direct = [&] {
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, flip);
    };
    // Only the art cache's own pictures: their pixels never change under the same texture.
    if (w <= 0 || h <= 0 || !TextureCache::Holds(tex)) return direct();

    const Uint32 tint = TintKey(mod);
    const Key key{tex,       src.x, src.y, src.w, src.h, w, h, std::llround(angle * 1000.0),
                  int(flip), tint};
    auto [it, fresh] = S().entries.try_emplace(key);
    Entry& e = it->second;
    e.lastFrame = frame;
    if (!e.picture && (fresh || !MakeTurned(r, tex, src, w, h, angle, flip, mod, e)))
        return direct();
    SDL_Rect at{int(dst.x) - e.ox, int(dst.y) - e.oy, e.w, e.h};
    SDL_RenderCopy(r, e.picture, nullptr, &at);
}

int kept() { return S().kept(); }

}  // namespace engine::TurnedCopies
