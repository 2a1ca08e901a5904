#pragma once
// Things drawn on top of every camera's picture, in screen pixels (the UI canvases). The render
// system draws the cameras first, then the overlays by ascending order.
struct SDL_Renderer;

namespace engine {

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(SDL_Renderer* renderer) = 0;
};

namespace Overlays {
void Add(OverlayDrawer* drawer);
void Remove(OverlayDrawer* drawer);
// Every registered overlay, sorted by order (stable for equal orders).
void DrawAll(SDL_Renderer* renderer);
}  // namespace Overlays

}  // namespace engine
