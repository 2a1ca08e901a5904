#pragma once
// A picture from assets/ (SVG, rasterised at the size it is drawn, or PNG) drawn as a quad with
// its object's world transform. Tiling repeats the texture across the drawn size and the
// texture offset scrolls it (conveyor belts).
#include <string>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::string sprite;  // asset path; empty draws nothing
    Vec2 size{};         // drawn size in world units; zero means the art's own size / 100
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 tiling{1, 1};     // repeats across the drawn size
    Vec2 textureOffset{};  // in repeats
    // Nine-slice margins in art pixels: the corners keep their size and only the middle
    // stretches to the drawn size (boards of any size keep their outline). All 0: plain.
    struct Slice {
        float left = 0, right = 0, top = 0, bottom = 0;
    } slice;

    Vec2 drawnSize() const;
    void Draw(const DrawContext& ctx) override;

private:
    // Art drawn at a steady size is rasterised at exactly that size (a copy at the texture's
    // own size is many times cheaper than a stretched one); while the size keeps changing
    // (a tween) it snaps to the ladder so the cache does not fill up.
    int PixelSize(float px, int axis);
    int lastPx_[2] = {-1, -1};
    int steadyFrames_[2] = {0, 0};
    void DrawSliced(const DrawContext& ctx, const Affine& m, Vec2 lo, Vec2 hi, SDL_Color col);
};

namespace render_util {
// Rasterising every size a tween passes through would fill the cache; sizes snap up to a
// ladder of steps about 9 % apart.
int SnapPixelSize(float px);
}  // namespace render_util

}  // namespace engine
