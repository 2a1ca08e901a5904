#pragma once
// Pictures made from the art cache's textures and kept while they are drawn (turned copies,
// tinted copies). They die with their display and when the art cache starts over; a picture
// not drawn for a second is let go.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/render/render_util.h"
#include "engine/render/texture_cache.h"

namespace engine {

// A tint as one key: red, green, blue and alpha modulation.
inline uint32_t TintKey(SDL_Color mod) {
    return uint32_t(mod.r) << 24 | uint32_t(mod.g) << 16 | uint32_t(mod.b) << 8 | mod.a;
}

// Entry has `long long lastFrame` and `SDL_Texture* picture` (none until made).
template <class Key, class Entry>
class KeptPictures {
public:
    // A way of drawing seen again within this many frames gets its picture.
    static constexpr long long kKeepFrames = 60;

    std::map<Key, Entry> entries;

    // Lets go of what is gone or stale; call before the entries are used in a frame.
    void Sweep(long long frame) {
        const uint32_t gen = render_util::DisplayGeneration();
        if (gen != generation_) {  // the old renderer freed them
            entries.clear();
            generation_ = gen;
        }
        if (TextureCache::version() != artVersion_) {
            DropAll();
            artVersion_ = TextureCache::version();
        }
        if (frame == sweptFrame_) return;
        sweptFrame_ = frame;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastFrame < frame - kKeepFrames) {
                if (it->second.picture) SDL_DestroyTexture(it->second.picture);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    int kept() const {
        int n = 0;
        for (auto& [k, e] : entries) n += e.picture != nullptr;
        return n;
    }

private:
    void DropAll() {
        for (auto& [k, e] : entries)
            if (e.picture) SDL_DestroyTexture(e.picture);
        entries.clear();
    }

    uint32_t generation_ = 0;
    uint32_t artVersion_ = 0;
    long long sweptFrame_ = -1;
};

}  // namespace engine
