#pragma once
// "Shop": free coins for a rewarded advert the player chooses to watch, and the member page's
// perks. Opened behind the fade by AppController::OpenShop and closed behind it by Back. The
// coin counter holds a reward back until the player closes the reward's alert, then the coins
// fly in from where the player tapped.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/widgets/tab_group.h"

namespace veved {

class ShopController : public engine::Component {
public:
    static constexpr int32_t kMemberTab = 2;
    // The page to open, written by the opener before the load; consumed when the shop is made.
    static inline int32_t currentTabIndex = 0;

    bool isButtonWatchVideoVisible = false;
    engine::Ref<TabGroup> tabGroup;
    std::vector<engine::Ref<engine::ui::RectTransform>> buttonWatchVideo;
    std::vector<engine::Ref<engine::ui::Text>> watchVideoRewardText;
    engine::Ref<engine::ui::Text> perkRewardCoinsText, perkRewardHintsText, perkBonusCoinsText;

    // "shopRVReward" x the coin multiplier, halves to even.
    static int32_t FreeCoinsReward();
    // The member's extra coins in whole percent: ("coins_multiplier" - 1) x 100, halves to even.
    static int32_t BonusPercent();

    void WatchVideo();
    void Back();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Counts the free-coins offer as seen once the first of its buttons is on screen.
    void CheckButtonSeen();
    bool closing_ = false;
};

}  // namespace veved
