#pragma once
// What the challenge level screens (tap-away, light-up, flip) lay out alike: the top bar over
// the level and the result panels over the middle of the screen.
#include <concepts>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/screen_kit.h"

namespace veved::flows::layout {

// Home in the top left corner.
template <std::derived_from<engine::Component> View, typename Fn>
engine::ui::Button* HomeButton(brisvel::kit::Parent game, View* view, Fn fn) {
    return brisvel::kit::Button("ButtonHome", game, brisvel::kit::anchor::kTopLeft, {55, -55},
                                brisvel::style::Icon("Art/UI/Button_home.svg"), view, fn);
}

// Retry in the top right corner.
template <std::derived_from<engine::Component> View, typename Fn>
engine::ui::Button* RetryButton(brisvel::kit::Parent game, View* view, Fn fn) {
    return brisvel::kit::Button("ButtonRetry", game, brisvel::kit::anchor::kTopRight, {-55, -55},
                                brisvel::style::Icon("Art/UI/Button_retry.svg"), view, fn);
}

// The level counter in the middle between them.
engine::ui::Text* LevelText(brisvel::kit::Parent game);

// A result panel a little over the middle of the screen.
engine::ui::RectTransform* ResultPanel(const std::string& name, engine::GameObject& root,
                                       engine::Vec2 size);
// Its title along the top, width wide.
engine::ui::RectTransform* ResultTitle(engine::ui::RectTransform* panel, float width,
                                       const std::string& text);

}  // namespace veved::flows::layout
