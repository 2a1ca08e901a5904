#pragma once
// The base of everything a camera draws in the world: a component with a sorting layer and an
// order. Cameras draw the renderers whose object layer is in their culling mask, sorted by
// sorting layer, then order, then creation.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;

// Where a camera is drawing: world to target pixels (y down, as SDL draws).
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    Vec2 center;    // world point at the middle of the target
    float ppu = 1;  // target pixels per world unit
    int width = 0;  // target size in pixels
    int height = 0;
    // When set, the largest rectangle of the target a draw has covered with opaque pixels
    // (a camera uses it to skip clearing what its background hides anyway).
    SDL_Rect* opaqueCover = nullptr;

    SDL_FPoint ToPixels(Vec2 w) const {
        return {(w.x - center.x) * ppu + width * 0.5f, height * 0.5f - (w.y - center.y) * ppu};
    }
    Vec2 viewMin() const { return {center.x - width * 0.5f / ppu, center.y - height * 0.5f / ppu}; }
    Vec2 viewMax() const { return {center.x + width * 0.5f / ppu, center.y + height * 0.5f / ppu}; }
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const;
    uint64_t creationIndex() const { return seq_; }

    virtual void Draw(const DrawContext& ctx) = 0;

    // Every renderer alive, in creation order.
    static const std::vector<Renderer*>& All();

private:
    uint64_t seq_;
    mutable std::string cachedName_;
    mutable unsigned cachedVersion_ = 0;
    mutable int cachedIndex_ = 0;
};

namespace draw {
// A textured (or, with no texture, plain) quad; corners in world space counter-clockwise from
// the bottom left; uv (u0, v0) is the top left of the texture and (u1, v1) the bottom right.
void Quad(const DrawContext& ctx, SDL_Texture* tex, const Vec2 corners[4], SDL_FRect uv,
          SDL_Color color);
// A filled convex fan around centre.
void Disc(const DrawContext& ctx, Vec2 centre, float radius, SDL_Color color);
}  // namespace draw

}  // namespace engine
