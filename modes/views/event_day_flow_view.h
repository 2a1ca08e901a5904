#pragma once
// The level screen of the one-level-a-day events (Valentine, Easter): the hint button, the
// simulation countdown and the hand from the event hint panel; after a win the ribbon, the
// level's reward (25 coins, or the grand prize set on the last level), and the way on: the
// next level once a day has passed since the last new completion, or at once for an advert.
// The twins share this screen; ValentineFlowView and EasterFlowView only name their twin.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"
#include "modes/flows/event_day_flow.h"

namespace veved {
class EventItem;
}

namespace veved::flows {

class EventHintPanel;

class EventDayFlowView : public BaseFlowView {
public:
    static constexpr int64_t kDaySeconds = 86'400;
    static constexpr int32_t kLevelReward = 25;  // coins for levels 1 to 13

    enum RewardKind : int32_t { Coins = 0, Hints = 1, GrandPrize = 2 };
    struct Reward {
        int32_t type = Coins;
        int32_t amount = 0;
    };
    // The reward of a level of the 14: coins for 1 to 13, the grand prize for 14, nothing else.
    static Reward RewardFor(int64_t level);
    // What is left of the day's wait after elapsed seconds, hh:mm:ss; a full day reads
    // 24:00:00, none 00:00:00.
    static std::string CountdownText(int64_t elapsed);

    // Set by the template: the event of the table this screen records.
    std::string eventId;
    int32_t rewardType = Coins;
    int32_t reward = 0;

    engine::Ref<EventHintPanel> hintPanel;
    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> resultLevelText;
    engine::Ref<engine::ui::CanvasGroup> ribbonCompleted;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> panelRewardTitle, panelReward;
    engine::Ref<engine::GameObject> rewardCoin, rewardHint, rewardGrandPrize;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::GameObject> panelNextLevel;
    engine::Ref<engine::ui::Text> panelNextLevelTimerText;
    engine::Ref<engine::GameObject> buttonNextLevel, buttonOk;
    engine::Ref<engine::GameObject> tapToClose, tapToCloseOverlay;
    std::vector<engine::Ref<engine::GameObject>> animatedTransforms;
    engine::AudioClipPtr soundComplete;

    // The twin this screen plays.
    virtual const EventDayTwin& Twin() const = 0;
    const EventItem& Event() const;
    // Tick seconds since the event's "timestamp".
    int64_t Elapsed() const;
    int32_t& RetryCount() const { return *Twin().retryCount; }

    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    void ShowHint();
    void Shop();
    // The next-level control: the next level once the day is over, else the advert that skips
    // the wait.
    void NextLevel();
    void ForceNextLevel();
    // Shows the control the result offers and answers it.
    engine::GameObject* DetermineResultButtons();
    void ClaimReward();

    // The result sequence has run to its end (for tests and screenshots).
    bool resultDone = false;

protected:
    virtual bool& UserPropertiesInitialized() const = 0;

private:
    engine::Routine ResultSequence();
    engine::Routine Countdown();
    void RecordProgress();
    bool leaving_ = false;
};

class ValentineFlowView : public EventDayFlowView {
public:
    static constexpr const char* kTemplate = "Views/valentine2019";
    static inline int32_t retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void ResetRetryCounter() { retryCount = 0; }
    const EventDayTwin& Twin() const override { return ValentineTwin(); }

protected:
    bool& UserPropertiesInitialized() const override { return isUserPropertiesInitialized; }
};

class EasterFlowView : public EventDayFlowView {
public:
    static constexpr const char* kTemplate = "Views/easter2019";
    static inline int32_t retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void ResetRetryCounter() { retryCount = 0; }
    const EventDayTwin& Twin() const override { return EasterTwin(); }

protected:
    bool& UserPropertiesInitialized() const override { return isUserPropertiesInitialized; }
};

// Registers "Views/valentine2019" and "Views/easter2019" and the rules of both classes.
void RegisterEventDayViews();

}  // namespace veved::flows
