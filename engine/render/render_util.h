#pragma once
// Small helpers the render files share: colour conversion and a check that textures made for a
// display are still valid (closing the display frees every texture its renderer made).
#include <SDL.h>

#include <cstdint>

#include "engine/core/math.h"

namespace engine::render_util {

inline Uint8 ToByte(float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); }
inline SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// An id of the display now open (0 when none). It changes whenever the display is reopened, so
// a texture tagged with an older id belongs to a renderer that is gone.
uint32_t DisplayGeneration();

// True for SDL's software renderer, which draws on the CPU into plain memory.
bool IsSoftware(SDL_Renderer* renderer);

// A soft white disc, for particles without art: 64 pixels across, or as many as asked (1 to
// kMostDiscPixels), which copies without scaling.
SDL_Texture* DiscTexture();
constexpr int kMostDiscPixels = 64;
SDL_Texture* DiscTexture(int pixels);

}  // namespace engine::render_util
