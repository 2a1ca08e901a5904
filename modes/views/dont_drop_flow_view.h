#pragma once
// The level screen of the tap-away challenge: the level counter, the first level's tutorial, the
// 3-second win countdown and the hint that labels the tap order for a rewarded advert. A win
// unlocks the mode's inks and shows one of three result panels (coins with an optional bonus,
// the three shiny inks at level 10, the rainbow ink at level 20), then goes on to the next level
// or back to the challenges menu, as far as the main levels let the player in.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"
#include "modes/flows/dont_drop_flow.h"

namespace veved {
class InkUI;
}

namespace veved::flows {

class DontDropFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/dont_drop";
    static constexpr int32_t LevelInkShineUnlocked = 10;
    static constexpr int32_t LevelPart2Completed = 15;
    static constexpr int32_t LevelInkRainbowUnlocked = 20;
    static constexpr int32_t Part2UnlockLevelRequirement = 25;
    static constexpr int32_t Part3UnlockLevelRequirement = 60;

    // Failed or retried attempts at the current level; survives the reload of "Game".
    static inline int32_t retryCount = 0;
    static void ResetRetryCounter() { retryCount = 0; }

    int32_t reward = 0;
    int32_t bonusReward = 0;
    bool isHintShown = false;

    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::GameObject> panelReward;
    engine::Ref<engine::ui::Text> bonusRewardText;
    engine::Ref<engine::GameObject> buttonWatchVideo, buttonSkip, buttonNextLevel;
    std::vector<engine::Ref<engine::GameObject>> resultAnimatedTransforms;
    engine::Ref<engine::GameObject> panelLevel10;
    engine::Ref<engine::GameObject> panelLevel10TextGetReward, panelLevel10TextNextLevel;
    engine::Ref<InkUI> panelLevel10RewardInk1, panelLevel10RewardInk2, panelLevel10RewardInk3;
    engine::Ref<engine::GameObject> panelLevel10ButtonGetReward, panelLevel10ButtonNextLevel;
    std::vector<engine::Ref<engine::GameObject>> panelLevel10AnimatedTransforms;
    engine::Ref<engine::GameObject> panelLevel20;
    engine::Ref<InkUI> panelLevel20RewardInk;
    std::vector<engine::Ref<engine::GameObject>> panelLevel20AnimatedTransforms;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> panelCoins;
    engine::AudioClipPtr soundPop, soundComplete;

    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;
    void Start() override;
    void OnDestroy() override;

    // The countdown, driven by the rules: the remaining seconds raised to a whole number.
    void UpdateTimer(float time);
    void HideTimer();
    void HideTutorial();
    void PlayPopSound();
    void MarkHintShown() { isHintShown = true; }

    // Button actions.
    void ShowHint();
    void BonusReward();
    void NextLevel();
    void GetShineReward();
    void GetRainbowReward();

    // Whether the level after a won one is loaded at once: it exists, and the level won is
    // below the second part's end or main level 60 has stars.
    static bool NextFollowsDirectly(int64_t won, int64_t next, int64_t count);

private:
    engine::Routine PlainResult();
    engine::Routine InkResult(int32_t which);
    engine::Routine NextLevelRoutine();
    void LeaveForCosmetics();
    void PopIn(const std::vector<engine::Ref<engine::GameObject>>& items, float duration);
    bool leaving_ = false;
};

// Registers "Views/dont_drop" and the rules of the class.
void RegisterDontDropView();

}  // namespace veved::flows
