#pragma once
// A text label drawn with SDL_ttf: size, bold, colour, alignment, word wrap, best-fit shrink,
// upper-casing and rich text (see rich_text.h). Clicking a <link="id"> part raises onLinkClick
// with the id. The rendered picture is kept until something that changes it changes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct LinkArea {
    std::string id;
    Rect screen;  // pixels, y up
};

class Text : public Graphic, public PointerHandler {
public:
    Text();
    ~Text() override;

    std::string text;
    float fontSize = 40;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    // Shrinks (down to minFontSize) or grows (up to maxFontSize) to the largest size that fits.
    bool bestFit = false;
    float minFontSize = 10;
    float maxFontSize = 40;
    bool upperCase = false;
    bool richText = true;
    float lineSpacing = 1;

    Event<const std::string&> onLinkClick;

    // The size used after best fit.
    float renderedFontSize();
    // The unwrapped size of the text at fontSize, in canvas units.
    Vec2 PreferredSize();
    std::optional<std::string> FindLink(Vec2 screen);
    std::vector<LinkArea> LinkAreas();
    // Times the picture was rendered (for tests of the cache).
    int renderCount() const;

    void Draw(const DrawContext& ctx) override;
    bool HandlesPress() const override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDestroy() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
