#pragma once
// Turned art kept as ready pictures. SDL's software renderer turns a picture by making a
// rotated copy on every call, which costs a board in a level more than the rest of its frame.
// Art drawn the same way again within a second (anything at rest, a pencil swinging through
// the same angles) in the same tint is turned and tinted once into a texture and from then on
// only copied; art that keeps turning or changing its tint goes the direct way.
#include <SDL.h>

namespace engine::TurnedCopies {

// Draws `src` of `tex` into `dst` turned by `angle` degrees (clockwise on screen) and flipped,
// as SDL_RenderCopyExF would, with the texture's colour and alpha modulation as given.
void Draw(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
          double angle, SDL_RendererFlip flip, SDL_Color mod);

// How many turned pictures are kept (for tests).
int kept();

}  // namespace engine::TurnedCopies
