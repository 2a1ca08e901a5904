#pragma once
// The game's one look: its palette, text sizes, text styles and button looks. Screens take
// their colours and sizes from here and never write their own. Sizes are canvas units of the
// screen kit's 540 x 960 reference (one unit is one pixel of the default window).
#include "engine/core/math.h"

namespace brisvel::style {

namespace palette {
inline constexpr engine::Color kInk{0.18f, 0.23f, 0.34f, 1};      // text, outlines
inline constexpr engine::Color kDim{0.06f, 0.08f, 0.14f, 0.55f};  // the screen behind a popup
inline constexpr engine::Color kConfirm{0.45f, 0.80f, 0.52f, 1};  // a popup's first action
inline constexpr engine::Color kCancel{0.98f, 0.66f, 0.42f, 1};   // a popup's second action
inline constexpr engine::Color kPlain = engine::Color::White();   // art as drawn
}  // namespace palette

namespace size {
inline constexpr float kHeadline = 48;  // the level number over the level
inline constexpr float kTitle = 40;     // a panel's title
inline constexpr float kPopupTitle = 32;
inline constexpr float kButton = 24;  // captions, gauge readings
inline constexpr float kBody = 22;    // messages
}  // namespace size

struct TextStyle {
    float size = size::kBody;
    bool bold = false;
    engine::Color color = palette::kInk;
    // Long texts shrink to fit their rectangle, down to half the size.
    bool shrinkToFit = false;
};

inline constexpr TextStyle kHeadline{size::kHeadline, true};
inline constexpr TextStyle kTitle{size::kTitle, true};
inline constexpr TextStyle kReading{size::kButton, true};  // a gauge's number
inline constexpr TextStyle kPopupTitle{size::kPopupTitle, true, palette::kInk, true};
inline constexpr TextStyle kBody{size::kBody, false, palette::kInk, true};
inline constexpr TextStyle kCaption{size::kButton, true, palette::kInk, true};

namespace art {
inline constexpr const char* kPanel = "Art/UI/Panel.svg";  // windows, panels, action faces
}

struct ButtonLook {
    engine::Vec2 size;
    const char* face = nullptr;  // the sprite the button is drawn as
    engine::Color tint = palette::kPlain;
    bool keepAspect = true;              // the face keeps its proportions in the rectangle
    const TextStyle* caption = nullptr;  // none: a picture button
    engine::Vec2 captionSize{};          // the caption's rectangle, centred on the face
};

// A round picture button in a screen's corner (home, retry).
constexpr ButtonLook Icon(const char* sprite) { return {{75, 75}, sprite}; }
// A popup's actions, first and second.
inline constexpr ButtonLook kConfirmButton{{170, 65}, art::kPanel, palette::kConfirm,
                                           false,     &kCaption,   {150, 50}};
inline constexpr ButtonLook kCancelButton{{170, 65}, art::kPanel, palette::kCancel,
                                          false,     &kCaption,   {150, 50}};

}  // namespace brisvel::style
