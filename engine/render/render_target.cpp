/*
 * Makes textures for cameras or the CPU to fill, ties each to the display it was made for, and
 * reads targets back as pictures. Create stamps the current display generation, and texture()
 * gives out the handle only while that stamp still matches. ReadPixels and the destructor both go
 * through it.
 */
#include "engine/render/render_target.h"

#include <cstring>

#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/render/render_util.h"

namespace engine {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, Access access) {
    SDL_Renderer* r = Display::renderer();
    if (!r || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(
        r, SDL_PIXELFORMAT_ARGB8888,
        access == Access::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING, width,
        height);
    if (!t) {
        Log::Error(std::string("Could not make a render texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (access == Access::Streaming) {
        // Streaming textures start with undefined contents.
        void* px = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
            // Clears by pitch, not width, since locked rows may be padded.
            std::memset(px, 0, size_t(pitch) * height);
            SDL_UnlockTexture(t);
        }
    }
    std::shared_ptr<RenderTarget> rt(new RenderTarget());
    rt->tex_ = t;
    rt->generation_ = render_util::DisplayGeneration();
    rt->w_ = width;
    rt->h_ = height;
    rt->access_ = access;
    return rt;
}

RenderTarget::~RenderTarget() {
    // A stale handle was already freed with its renderer and must not be destroyed twice.
    if (texture()) SDL_DestroyTexture(tex_);
}

SDL_Texture* RenderTarget::texture() const {
    // Zero means no display, so two zeros must not count as a match.
    return generation_ != 0 && generation_ == render_util::DisplayGeneration() ? tex_ : nullptr;
}

Picture RenderTarget::ReadPixels() const {
    SDL_Renderer* r = Display::renderer();
    SDL_Texture* t = texture();
    if (!r || !t) return {};
    if (access_ == Access::Streaming) {
        // Streaming textures cannot be bound as a target; such a read is not needed in play.
        Log::Warning("A streaming render target cannot be read back.");
        return {};
    }
    // SDL reads whichever target is bound, so the earlier one is put back afterwards for a caller
    // in the middle of drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    Picture p = Picture::ReadFrom(r, w_, h_);
    SDL_SetRenderTarget(r, previous);
    return p;
}

}  // namespace engine
