#pragma once
// The count of newly opened challenge levels on a button that leads to the challenges menu;
// hidden at 0. Every live badge is listed so the home screens can refresh them all at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/screen_kit.h"

namespace veved {

class ChallengesMenuBadge : public engine::Component {
public:
    static inline std::vector<engine::Ref<ChallengesMenuBadge>> activeBadges;

    engine::Ref<engine::ui::Image> background, background2;
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
    void OnDestroy() override;
    void UpdateVisibility();
    static void RefreshBadges();
};

// A round red badge with its count in the top right corner of parent.
ChallengesMenuBadge* BuildChallengesMenuBadge(brisvel::kit::Parent parent,
                                              engine::Vec2 at = {-14, -14});

}  // namespace veved
