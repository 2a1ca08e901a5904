#pragma once
// A picture from assets/ (SVG, rasterised at the size it is drawn, or PNG) drawn as a quad with
// its object's world transform. Tiling repeats the texture across the drawn size and the
// texture offset scrolls it (conveyor belts).
#include <string>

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
    Vec2 tiling{1, 1};      // repeats across the drawn size
    Vec2 textureOffset{};   // in repeats

    Vec2 drawnSize() const;
    void Draw(const DrawContext& ctx) override;
};

namespace render_util {
// Rasterising every size a tween passes through would fill the cache; sizes snap up to a
// ladder of steps about 9 % apart.
int SnapPixelSize(float px);
}  // namespace render_util

}  // namespace engine
