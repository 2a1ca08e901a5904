#pragma once
// Large blended colour fills, made cheap for SDL's software renderer. Its blended rectangle fill
// mixes pixel by pixel (about 2.6 ms for a popup's dim over a 540 x 960 screen), while copying an
// opaque picture of the colour with alpha modulation takes its two-pixels-at-a-time blitter,
// about five times faster. Small fills and other renderers keep the plain fill.
#include <SDL.h>

namespace engine::FlatFills {

// Fills `dst` with the colour blended by its alpha, as SDL_RenderFillRectF does in
// SDL_BLENDMODE_BLEND.
void Fill(SDL_Renderer* renderer, const SDL_FRect& dst, SDL_Color color);

// How many colour pictures are kept (for tests).
int kept();

}  // namespace engine::FlatFills
