#pragma once
// An ink swatch: the rainbow strip for a rainbow ink, else the liquid tinted with the ink's
// colour, with the shine over it for a shining ink. Its parts are set by the screen holding it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "simulation/drawing/rainbow_ui.h"

namespace veved {

class InkUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> liquid;
    engine::Ref<RainbowUI> rainbow;
    engine::Ref<engine::GameObject> shine;

    // Shows the ink of that id; an id not in the catalogue shows the default ink.
    void Init(const std::string& id);
};

}  // namespace veved
