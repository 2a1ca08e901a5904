#pragma once
// A tab bar: one page shown at a time. Each tab is a button; a tab with a picture swaps its
// sprite when it opens or closes, one without has its button's picture recoloured.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace veved {

class TabGroup : public engine::Component {
public:
    struct TabbedPage {
        engine::Ref<engine::ui::Button> tab;
        engine::Ref<engine::GameObject> page;
        engine::Ref<engine::ui::Image> image;  // may be empty
        std::string activeSprite;
        std::string inactiveSprite;
    };

    std::vector<TabbedPage> pages;  // in tab order
    engine::Color activeColor = engine::Color::White();
    engine::Color inactiveColor = engine::Color::White();
    // Set before the start to choose the tab opened first.
    int32_t activeTab = 0;
    engine::Event<int32_t> onTabChanged;

    // Raises onTabChanged on every call, also for the open tab. An index past either end leaves
    // every page hidden and every tab closed, and still raises it.
    void OpenTab(int32_t index);

    void Start() override;
};

}  // namespace veved
