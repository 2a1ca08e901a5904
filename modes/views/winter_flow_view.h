#pragma once
// The level screen of the Winter event: the level title, the shared event hint button and
// countdown, and after a win the ribbon and the level's fixed reward of hints or coins, paid
// when the player goes on (Next Level, or OK after the last level, which returns home).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"
#include "platform/sdk/publisher_analytics.h"

namespace veved {
class ButtonWatchAds;
}

namespace veved::flows {

class EventHintPanel;

class WinterFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/winter2019";
    static constexpr float kResultPause = 2;    // seconds input stays locked after the win
    static constexpr float kPayDelay = 1.5f;    // seconds the paid reward flies before going on
    static constexpr int32_t kRewardCoins = 0;  // rewardType
    static constexpr int32_t kRewardHints = 1;

    struct Reward {
        int32_t type = kRewardCoins;
        int32_t amount = 0;
    };
    // The fixed reward of a level; nothing (0 coins) outside 1 to 10.
    static Reward RewardFor(int64_t level);

    // Failed or retried attempts at the current Winter level.
    static inline int32_t retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void ResetRetryCounter() { retryCount = 0; }

    int32_t rewardType = kRewardCoins;
    int32_t reward = 0;
    std::string eventId = "winter2019";
    // What the last payment reported as collected (the publisher's item-collected event).
    std::optional<platform::sdk::RewardRecord> paidRecord;

    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<EventHintPanel> hintPanel;  // hint button, faces, countdown and hand
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> resultTitleText, resultLevelText;
    engine::Ref<engine::GameObject> ribbonCompleted;  // fades in, with a canvas group
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> panelRewardTitle, panelReward;
    engine::Ref<engine::GameObject> rewardCoin, rewardHint;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::GameObject> buttonNextLevel, buttonOk;
    std::vector<engine::Ref<engine::GameObject>> animatedTransforms;
    engine::AudioClipPtr soundComplete;

    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    void ShowHint();
    void Shop();
    // Next Level, and OK after the last level: pays the level's reward, then goes on.
    void NextLevel();
    void UpdateButtonHint();

    bool IsResultDone() const { return resultDone_; }
    bool IsLeaving() const { return leaving_; }

private:
    engine::Routine ResultSequence();
    engine::Routine NextLevelRoutine();
    bool LastLevel(int64_t level) const;
    bool resultDone_ = false;
    bool leaving_ = false;
};

// Registers "Views/winter2019" and the rules of the class.
void RegisterWinterView();

}  // namespace veved::flows
