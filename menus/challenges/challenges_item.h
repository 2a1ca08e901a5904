#pragma once
// One card of the challenge-level grid, in one of five states: locked (with the main level that
// opens it), open to buy (or short of coins), bought, started and not won, and won.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace veved {

class ChallengesItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/ChallengesItem";
    enum class State : int32_t {
        Locked = 0,
        Unlocked = 1,
        Playable = 2,
        Failed = 3,
        Completed = 4
    };

    int32_t level = 0;
    State CurrentState = State::Locked;
    int64_t price = 0;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelLocked, panelUnlocked, panelNoCoins, panelPlayable,
        panelFailed, panelCompleted;
    engine::Ref<engine::ui::Text> panelLockedText, priceText, panelNoCoinsPriceText,
        panelPlayableRewardText, panelFailedRewardText;
    engine::Ref<engine::GameObject> panelNoCoinsBadge, badge;
    // Set by the menu for the states a tap acts on.
    std::function<void(ChallengesItem&)> onTap;

    void Init(int32_t level, int64_t mainLevelRequired, State state, int64_t price);
    // The card's button: the new-level badge goes, then the menu acts on the tap.
    void OnClick();
};

void RegisterChallengesItemTemplate();

}  // namespace veved
