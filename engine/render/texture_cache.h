#pragma once
// Pictures under assets/ as SDL textures: SVG art rasterised (librsvg) at the pixel size asked
// for, and PNG files, each cached by path and size. Textures belong to the cache.
#include <cstdint>
#include <string>

#include "engine/core/math.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine::TextureCache {

// The SVG's own size in its user units (its width and height), or {0, 0} when missing.
Vec2 SvgSize(const std::string& assetPath);
// The art rasterised to w x h pixels; none when the file is missing or unreadable.
SDL_Texture* Svg(const std::string& assetPath, int w, int h);
// A PNG (or any SDL_image format) at its own size.
SDL_Texture* Image(const std::string& assetPath);
// True for cached art with no transparent pixel: it can be copied without blending.
bool IsOpaque(SDL_Texture* texture);
// The same opaque art in the screen's own pixel format, or none. Made only for a software
// renderer, where copying between like formats without blending is a plain memory copy, some
// three times faster than converting each pixel; use it for untinted, unblended copies only
// (blending or tinting a picture with no alpha channel takes SDL's slowest path).
SDL_Texture* ScreenFormatCopy(SDL_Texture* texture);
// True for a texture this cache made and still holds.
bool Holds(SDL_Texture* texture);
// Goes up whenever cached textures are let go, so copies made from them can be let go too.
uint32_t version();
void Clear();

}  // namespace engine::TextureCache
