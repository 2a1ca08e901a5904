/*
 * Hands out copies of a texture with the tint already in their pixels, or null when the caller
 * should draw with the modulation itself. The first request for a texture and tint only records an
 * entry; the next one that still finds it has MakeTinted render the source into a target texture,
 * and later ones get that picture back. Entries carry the frame of their last request, and Sweep
 * runs before each lookup.
 */
#include "engine/render/tinted_copies.h"

#include <tuple>

#include "engine/core/time.h"
#include "engine/render/kept_pictures.h"
#include "engine/render/render_util.h"
#include "engine/render/texture_cache.h"

namespace engine::TintedCopies {

namespace {

using Key = std::tuple<SDL_Texture*, Uint32>;

struct Entry {
    long long lastFrame = -1;
    SDL_Texture* picture = nullptr;  // the tinted picture
    bool failed = false;             // not tried again
};

KeptPictures<Key, Entry>& S() {
    static KeptPictures<Key, Entry> s;
    return s;
}

// Copied without blending, SDL writes the modulated colour and alpha as they are, which is
// what blending with the modulation starts from.
SDL_Texture* MakeTinted(SDL_Renderer* r, SDL_Texture* tex, SDL_Color mod) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode texBlend;
    SDL_GetTextureBlendMode(tex, &texBlend);
    SDL_ScaleMode scale;
    SDL_GetTextureScaleMode(tex, &scale);
    bool ok = SDL_SetRenderTarget(r, t) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex, mod.a);
        ok = SDL_RenderCopy(r, tex, nullptr, nullptr) == 0;
    }
    // Setting a render target resets the clip when that target is a texture, so the old target
    // goes back first and its clip rectangle after it.
    SDL_SetRenderTarget(r, previous);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    SDL_SetTextureBlendMode(tex, texBlend);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

}  // namespace

SDL_Texture* For(SDL_Renderer* r, SDL_Texture* tex, SDL_Color mod) {
    if (!r || !tex || (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255))
        return nullptr;
    if (!render_util::IsSoftware(r) || !TextureCache::Holds(tex)) return nullptr;
    const long long frame = Time::frameCount();
    S().Sweep(frame);
    const Uint32 tint = TintKey(mod);
    auto [it, fresh] = S().entries.try_emplace(Key{tex, tint});
    Entry& e = it->second;
    e.lastFrame = frame;
    // A null picture means either a first request or a failed build. Request one returns null,
    // request two builds, even within the same frame, and request three reuses the result; after a
    // failure the entry keeps answering null.
    if (!e.picture && !fresh && !e.failed) {
        e.picture = MakeTinted(r, tex, mod);
        e.failed = !e.picture;
    }
    return e.picture;
}

int kept() { return S().kept(); }

}  // namespace engine::TintedCopies
