#pragma once
// An invisible panel that takes every touch reaching it, so the elements behind it get none
// while its object is active (the services controller's input blocker).
#include "engine/ui/graphic.h"

namespace brisvel {

class Touchable : public engine::ui::Graphic {
public:
    Touchable() { raycastTarget = true; }
    void Draw(const engine::ui::DrawContext&) override {}
};

}  // namespace brisvel
