#pragma once
// The new-cosmetics badge on a menu's cosmetics button: shown while Cosmetics counts new items.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace veved {

class CosmeticMenuBadge : public engine::Component {
public:
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::GameObject> text;

    // Every badge alive in a loaded scene, in start order.
    static inline std::vector<engine::Ref<CosmeticMenuBadge>> activeBadges;

    // Every live badge brought up to date; a destroyed one still listed is skipped.
    static void RefreshBadges();
    void UpdateVisibility();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace veved
