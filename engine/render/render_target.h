#pragma once
// A texture a camera draws into (a render texture), w x h pixels, read back into a Picture.
// A streaming target is filled by the CPU instead (the water surface writes one); it can
// say which parts of it hold anything so that showing it only blends those.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

class RenderTarget {
public:
    enum class Access { Target, Streaming };

    // None when no display is open or the texture cannot be made.
    static std::shared_ptr<RenderTarget> Create(int width, int height,
                                                Access access = Access::Target);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    float aspect() const { return h_ > 0 ? float(w_) / float(h_) : 1.f; }
    Access access() const { return access_; }
    // None once the display it was made for has closed.
    SDL_Texture* texture() const;

    // The target's pixels as they are now.
    Picture ReadPixels() const;

    // Parts of the texture that hold anything, when its producer knows (empty: the whole
    // texture), and parts wholly opaque (copied without blending).
    std::vector<SDL_Rect> occupied;
    std::vector<SDL_Rect> solid;
    // True when nothing at all is drawn in it (the quad showing it can skip).
    bool blank = false;
    // A colour its producer already multiplied into the pixels: a quad of that colour shows
    // them as they are.
    Color bakedTint = Color::White();

private:
    RenderTarget() = default;
    SDL_Texture* tex_ = nullptr;
    uint32_t generation_ = 0;
    int w_ = 0, h_ = 0;
    Access access_ = Access::Target;
};

}  // namespace engine
