/*
 * Draws an in-memory picture through a texture cached together with the renderer that made it.
 * SetPicture drops the cached texture, so the next Draw makes one from the new picture.
 */
#include "menus/level_select/raw_image.h"

#include <SDL.h>

#include "engine/core/display.h"

namespace veved {

void RawImage::SetPicture(std::optional<engine::Picture> picture) {
    ReleaseTexture();
    picture_ = std::move(picture);
}

void RawImage::ReleaseTexture() {
    // A texture of a renderer that has since been closed went with it.
    if (texture_ && madeBy_ == engine::Display::renderer()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    madeBy_ = nullptr;
}

void RawImage::Draw(const engine::ui::DrawContext& ctx) {
    if (!picture_ || picture_->empty() || !ctx.renderer) return;
    // A texture can be drawn only by the renderer that created it.
    if (texture_ && madeBy_ != ctx.renderer) ReleaseTexture();
    if (!texture_) {
        texture_ = picture_->CreateTexture(ctx.renderer);
        madeBy_ = ctx.renderer;
        // A failed creation leaves texture_ null, so the next draw tries again.
        if (!texture_) return;
    }
    engine::ui::DrawQuad(ctx, rect(), {{0, 0}, {1, 1}}, DrawColor(ctx), texture_);
}

}  // namespace veved
