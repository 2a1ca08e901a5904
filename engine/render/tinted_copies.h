#pragma once
// Tinted art kept as ready pictures. SDL's software renderer blends a picture with a colour or
// alpha modulation through its generic per-pixel path, some five times slower than a plain
// blend. Art drawn with the same tint again within a second (a glass in its cosmetic colour, a
// dimmed button) is tinted once into a texture of its own and from then on only blended; a
// tint that keeps changing (a fade) goes the direct way.
#include <SDL.h>

namespace engine::TintedCopies {

// What to draw for the art cache's `tex` with `mod` as its colour and alpha modulation: a
// copy with the tint in its pixels (and no modulation of its own), or none where `tex` is to
// be drawn with `mod` as it is (untinted, not the cache's art, a tint new this second, or a
// renderer that blends tints well).
SDL_Texture* For(SDL_Renderer* renderer, SDL_Texture* tex, SDL_Color mod);

// How many tinted pictures are kept (for tests).
int kept();

}  // namespace engine::TintedCopies
