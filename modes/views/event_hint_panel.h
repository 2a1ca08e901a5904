#pragma once
// The hint button, the countdown of the simulation clock, the pointing hand and the idle wiggle
// of the event level screens. A screen uses it in three steps:
//   1. its template calls BuildEventHintPanel(root, panelGame, spend) and keeps the panel;
//   2. its Initialize calls panel->Setup(level, retryCount) (the hand and the button's face);
//   3. its ShowHint button calls panel->ShowHint(); onHintUsed adds the screen's own reports.
// The panel's own Update runs the per-frame steps (counter label, faces, countdown, wiggle)
// until the level is completed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace veved {
class ButtonWatchAds;
}

namespace veved::flows {

class EventHintPanel : public engine::Component {
public:
    static constexpr float kIdleWiggleAfter = 10;  // seconds without a touch before the wiggle
    static constexpr float kIdleWiggleRepeat = 3;  // seconds between further wiggles

    // What a hint costs the screen's event: the spend's reason and tracking, and the row of
    // the advert placement table.
    struct Spend {
        std::string levelClass;    // reason of the hint spent from stock
        std::string purchaseName;  // "Hint_Winter_Event"
        std::string missionName;   // "Winter"
        std::string eventId;       // the advert's "mission_name"
        std::string advertCaller;  // "WinterFlowView.ShowHint"
    };

    Spend spend;
    // Run after every hint given, with what it cost in coins (the screen's extra reports).
    std::function<void(int32_t price)> onHintUsed;

    int64_t lastHints = -1;  // -1 forces the first refresh
    float playerIdleDuration = 0;

    engine::Ref<engine::ui::Text> hintQuantityText;
    engine::Ref<engine::GameObject> buttonHint;
    engine::Ref<engine::GameObject> buttonHintInventory, buttonHintBuy, buttonHintVideo;
    engine::Ref<engine::ui::Text> buttonHintPriceText;
    engine::Ref<ButtonWatchAds> buttonHintWatchAds;
    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::GameObject> tutorialHandHint;

    // The hand after two failed or retried attempts, unless the last attempt showed the hint,
    // on levels up to the remote "hint"/"hand".
    static bool ShowsHand(int64_t level, int32_t retryCount, bool showHintOnRetry);
    // The countdown's reading: the seconds left raised to the next whole number.
    static int32_t CountdownSeconds(float remaining);

    void Setup(int64_t level, int32_t retryCount);
    void UpdateButtonHint();
    void ShowHint();
    void ShowHintInternal(int32_t price);
    void Update() override;

private:
    void UpdateIdleWiggle();
};

// Builds the button with its faces and counter, the countdown and the hand under panel, and
// the panel component on host.
EventHintPanel* BuildEventHintPanel(engine::GameObject& host, engine::GameObject& panel,
                                    EventHintPanel::Spend spend);

}  // namespace veved::flows
