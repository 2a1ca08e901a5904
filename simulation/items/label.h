#pragma once
// A text drawn in the world. Its text is set by whoever places it; it writes no item data.
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "simulation/items/item.h"

struct SDL_Texture;

namespace veved::items {

// Draws a line of text centred on its object, height world units tall.
class WorldText : public engine::Renderer {
public:
    std::string text;
    float height = 0.4f;
    engine::Color color{0.18f, 0.23f, 0.34f, 1};

    void Draw(const engine::DrawContext& ctx) override;
    void OnDestroy() override;

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
    std::string drawnText_;
    int drawnPx_ = 0;
    int texW_ = 0, texH_ = 0;
};

class Label : public Item {
public:
    std::string text;

    void LateUpdate() override;  // hands the text to its renderer
};

}  // namespace veved::items
