#pragma once
// The base of everything a canvas draws. A graphic with raycastTarget on takes the touches that
// land on its rectangle.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::ui {

class Canvas;

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Affine toScreen;        // local space to screen pixels, y up
    float alpha = 1;        // the canvas groups' alpha above the graphic
    float scaleFactor = 1;  // screen pixels per canvas unit
    int screenHeight = 0;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return RectOf(gameObject()); }
    Rect rect() const;
    // The colour drawn: colour, state tint of a control, and the groups' alpha.
    Color DrawColor(const DrawContext& ctx) const;

    // Set by the control that owns this graphic (pressed, disabled).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    virtual void Draw(const DrawContext& ctx) {}
    // Hit test in local space.
    virtual bool Raycast(Vec2 local) const { return rect().Contains(local); }

private:
    Color tint_ = Color::White();
};

// Draws a filled polygon (a fan around its first point) of local points, textured when tex is
// set (uv per point), in one colour.
void DrawFan(const DrawContext& ctx, const std::vector<Vec2>& points, const std::vector<Vec2>& uv,
             Color color, SDL_Texture* tex);
void DrawQuad(const DrawContext& ctx, Rect local, Rect uv, Color color, SDL_Texture* tex);

}  // namespace engine::ui
