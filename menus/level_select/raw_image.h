#pragma once
// A picture in memory drawn on a canvas: a level's thumbnail. Its texture is made at the first
// draw and belongs to the image, which destroys it when the picture changes or the image goes.
#include <optional>

#include "engine/render/picture.h"
#include "engine/ui/graphic.h"

namespace veved {

class RawImage : public engine::ui::Graphic {
public:
    // The picture shown; none draws nothing.
    void SetPicture(std::optional<engine::Picture> picture);
    bool hasTexture() const { return picture_.has_value(); }
    const std::optional<engine::Picture>& picture() const { return picture_; }
    // Lets the picture and its texture go.
    void Clear() { SetPicture(std::nullopt); }

    void Draw(const engine::ui::DrawContext& ctx) override;
    void OnDestroy() override { Clear(); }

private:
    void ReleaseTexture();

    std::optional<engine::Picture> picture_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* madeBy_ = nullptr;
};

}  // namespace veved
