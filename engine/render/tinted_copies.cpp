#include "engine/render/tinted_copies.h"

#include <map>
#include <tuple>

#include "engine/core/time.h"
#include "engine/render/render_util.h"
#include "engine/render/texture_cache.h"

namespace engine::TintedCopies {

namespace {

using Key = std::tuple<SDL_Texture*, Uint32>;

// As for turned art: a tint seen again within this many frames gets its picture; one not seen
// for as long is let go.
constexpr long long kKeepFrames = 60;

struct Entry {
    long long lastFrame = -1;
    SDL_Texture* tinted = nullptr;
    bool failed = false;  // not tried again
};

struct State {
    std::map<Key, Entry> entries;
    uint32_t generation = 0;
    uint32_t artVersion = 0;
    long long sweptFrame = -1;
    SDL_Renderer* checked = nullptr;
    bool software = false;
};

State& S() {
    static State s;
    return s;
}

void DropAll(bool destroy) {
    State& s = S();
    if (destroy)
        for (auto& [k, e] : s.entries)
            if (e.tinted) SDL_DestroyTexture(e.tinted);
    s.entries.clear();
}

// Copies die with their display and when the art cache starts over; ones not drawn for a
// second are let go.
void Sweep(long long frame) {
    State& s = S();
    uint32_t gen = render_util::DisplayGeneration();
    if (gen != s.generation) {
        DropAll(false);
        s.generation = gen;
        s.checked = nullptr;
    }
    if (TextureCache::version() != s.artVersion) {
        DropAll(true);
        s.artVersion = TextureCache::version();
    }
    if (frame == s.sweptFrame) return;
    s.sweptFrame = frame;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        if (it->second.lastFrame < frame - kKeepFrames) {
            if (it->second.tinted) SDL_DestroyTexture(it->second.tinted);
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool Software(SDL_Renderer* r) {
    State& s = S();
    if (s.checked != r) {
        SDL_RendererInfo info{};
        s.software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        s.checked = r;
    }
    return s.software;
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
    if (!Software(r) || !TextureCache::Holds(tex)) return nullptr;
    const long long frame = Time::frameCount();
    Sweep(frame);
    const Uint32 tint = Uint32(mod.r) << 24 | Uint32(mod.g) << 16 | Uint32(mod.b) << 8 | mod.a;
    auto [it, fresh] = S().entries.try_emplace(Key{tex, tint});
    Entry& e = it->second;
    e.lastFrame = frame;
    if (!e.tinted && !fresh && !e.failed) {
        e.tinted = MakeTinted(r, tex, mod);
        e.failed = !e.tinted;
    }
    return e.tinted;
}

int kept() {
    int n = 0;
    for (auto& [k, e] : S().entries) n += e.tinted != nullptr;
    return n;
}

}  // namespace engine::TintedCopies
