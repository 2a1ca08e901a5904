#pragma once
// A picture: an SVG asset rasterised at the size it is drawn, tinted by its colour; a plain
// rectangle of the colour when it has no sprite (or the file is missing). Filled images show a
// part of themselves: horizontally, vertically or as a pie.
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    std::string sprite;  // asset path of an SVG
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    // The rectangle takes the sprite's own size.
    void SetNativeSize();
    // The part of the rectangle drawn (proportions kept when asked).
    Rect DrawRect() const;

    void Draw(const DrawContext& ctx) override;
};

}  // namespace engine::ui
