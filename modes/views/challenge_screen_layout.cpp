/*
 * Builds the parts that challenge level screens share: a level label centred along the top edge, a
 * framed result panel 40 units above the middle, and that panel's title. ResultPanel's return
 * value is the parent that ResultTitle expects, so the panel comes first.
 */
#include "modes/views/challenge_screen_layout.h"

namespace veved::flows::layout {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

engine::ui::Text* LevelText(kit::Parent game) {
    return kit::Label(kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {220, 65}),
                      style::kHeadline);
}

engine::ui::RectTransform* ResultPanel(const std::string& name, engine::GameObject& root,
                                       engine::Vec2 size) {
    auto* panel = kit::Place(name, root, kit::anchor::kCenter, {0, 40}, size);
    kit::Panel(panel, style::art::kPanel);
    return panel;
}

engine::ui::RectTransform* ResultTitle(engine::ui::RectTransform* panel, float width,
                                       const std::string& text) {
    auto* rt = kit::Place("Title", panel, kit::anchor::kTop, {0, -55}, {width, 60});
    kit::Label(rt, style::kTitle, text);
    return rt;
}

}  // namespace veved::flows::layout
