/*
 * Draws world text through SDL_ttf and keeps the result as a texture. Label hands its string to
 * the WorldText on the same object after the updates; Draw renders a new texture only when the
 * text, pixel size or renderer has changed, then places it with the object's transform.
 */
#include "simulation/items/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace veved::items {

namespace {
// One face at a few pixel sizes; the first size asked of each is kept.
TTF_Font* FontAt(int px) {
    static std::map<int, TTF_Font*> fonts;
    static bool warned = false;
    // A null font is stored too, so a size that failed to open is not tried again.
    if (auto it = fonts.find(px); it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    static const char* kFaces[] = {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    TTF_Font* f = nullptr;
    for (const char* path : kFaces)
        if ((f = TTF_OpenFont(path, px))) break;
    if (!f && !warned) {
        warned = true;
        engine::Log::Warning("No face for world labels; they draw nothing.");
    }
    fonts[px] = f;
    return f;
}
}  // namespace

void WorldText::Draw(const engine::DrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    engine::GameObject* go = gameObject();
    float scaleY = std::abs(go->lossyScale().y);
    // Rendered at its size on screen to stay sharp: height 0.4 at scale 1 and ppu 100 gives 40
    // pixels.
    int px = std::clamp(int(std::lround(height * scaleY * ctx.ppu)), 4, 256);
    if (!texture_ || drawnText_ != text || drawnPx_ != px || textureOwner_ != ctx.renderer) {
        // A texture made by another renderer is only forgotten, since SDL frees textures together
        // with their renderer.
        if (texture_ && textureOwner_ == ctx.renderer) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        drawnText_ = text;
        drawnPx_ = px;
        textureOwner_ = ctx.renderer;
        TTF_Font* font = FontAt(px);
        if (!font) return;
        // Rendered white and tinted when drawn, so a new color needs no new texture.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        texture_ = SDL_CreateTextureFromSurface(ctx.renderer, s);
        // The pixel size sets the width: 120 by 40 at height 0.4 is drawn 1.2 wide.
        texW_ = s->w;
        texH_ = s->h;
        SDL_FreeSurface(s);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    if (!texture_) return;
    // The drawn box in the object's space: the text's height maps to `height`.
    float h = height, w = height * float(texW_) / float(std::max(1, texH_));
    engine::Affine m = go->localToWorld();
    engine::Vec2 corners[4] = {m.Apply({-w / 2, -h / 2}), m.Apply({w / 2, -h / 2}),
                               m.Apply({w / 2, h / 2}), m.Apply({-w / 2, h / 2})};
    auto c8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    engine::draw::Quad(ctx, texture_, corners, SDL_FRect{0, 0, 1, 1},
                       SDL_Color{c8(color.r), c8(color.g), c8(color.b), c8(color.a)});
}

void WorldText::OnDestroy() {
    // Once the display is closed or its renderer replaced, the pointer may be stale and must not
    // be destroyed.
    if (texture_ && engine::Display::IsOpen() && textureOwner_ == engine::Display::renderer())
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void Label::LateUpdate() {
    if (auto* r = gameObject()->GetComponent<WorldText>()) r->text = text;
}

}  // namespace veved::items
