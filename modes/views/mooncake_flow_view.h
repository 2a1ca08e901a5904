#pragma once
// The level screen of the Mooncake event's days: the day, the ink gauge with its stars, the
// event's hint button, and the event's own look for the water, the ice, the pencil and the ink
// while it lives (given back when it goes). A completed day records its best stars as stamps,
// pays the grand prize once at 75 stamps, and opens the next day 24 hours after a new day was
// first completed, or at once for a watched advert.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace veved {
class EventItem;
}

namespace veved::flows {

class EventHintPanel;

class MooncakeFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/mooncake2019";
    static constexpr const char* kEventId = "mooncake2019";
    static constexpr int64_t kLastDay = 30;
    static constexpr int64_t kDayWait = 86'400;  // seconds from a new day to the next one
    static constexpr int64_t kGrandPrizeStamps = 75;
    static constexpr const char* kGoddessVeved = "veved-mooncake-goddess";
    static constexpr const char* kGoddessPencil = "pencil-mooncake-goddess";

    static inline int32_t retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void ResetRetryCounter() { retryCount = 0; }

    int64_t lastHints = -1;
    float playerIdleDuration = 0;
    engine::Color vevedColor{};
    std::string pencilSprite;
    engine::Color pencilInkColor{0, 0, 0, 1};

    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::ui::Slider> ink;
    engine::Ref<engine::ui::Text> inkText;
    std::vector<engine::Ref<engine::ui::Image>> inkStars;
    engine::Ref<EventHintPanel> hintPanel;  // the hint button, countdown and hand
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> resultTitleText;
    engine::Ref<engine::ui::Text> resultLevelText;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> stars;
    std::vector<engine::Ref<engine::GameObject>> starEffects;
    std::vector<engine::Ref<engine::GameObject>> confetti;  // one per star, then the ribbon's
    engine::Ref<engine::ui::CanvasGroup> ribbonCompleted;
    engine::Ref<engine::GameObject> panelNextLevel;
    engine::Ref<engine::ui::Text> panelNextLevelTimerText;
    engine::Ref<engine::GameObject> buttonNextLevel;
    engine::Ref<engine::GameObject> buttonOk;
    engine::Ref<engine::GameObject> tapToClose;
    engine::Ref<engine::GameObject> tapToCloseOverlay;
    std::vector<engine::Ref<engine::GameObject>> animatedTransforms;
    engine::Ref<engine::GameObject> windowCompleteCanvas;
    engine::Ref<engine::GameObject> windowComplete;
    engine::Ref<engine::GameObject> windowCompleteConfetti;
    engine::AudioClipPtr soundStar, soundComplete;
    std::string eventId = kEventId;

    // What the last result showed and paid.
    int32_t resultStars = 0;
    bool grandPrizePaid = false;
    bool resultDone = false;  // the sequence reached its end

    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    void Update() override;
    void OnDestroy() override;

    void Shop();
    void ShowHint();
    void NextLevel();
    void ForceNextLevel();
    void UpdateTheme();
    // Shows the element the result offers and answers it: OK after the last day, Next Level
    // when the next day is open, else the countdown panel.
    engine::GameObject* DetermineResultButtons();
    void CloseGrandPrize();

    // Writes a completed day into the event's progress and saves it at once: the highest day
    // and its time, the day's best stars, the stamps, and the grand prize when the stamps
    // reach 75 for the first time. Answers the day's best; *paid says the prize was paid now.
    static int32_t RecordDay(const EventItem& event, int64_t day, int32_t stars, bool* paid);
    // "hh:mm:ss" of the seconds left, at least 0.
    static std::string FormatCountdown(int64_t remaining);
    // Seconds since the highest day was first completed.
    static int64_t Elapsed(const EventItem& event);

private:
    engine::Routine ResultSequence();
    engine::Routine Countdown();
    bool leaving_ = false;
};

// Registers "Views/mooncake2019".
void RegisterMooncakeView();

}  // namespace veved::flows
