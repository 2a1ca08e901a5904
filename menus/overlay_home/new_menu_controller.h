#pragma once
// The overlay home screen: a column of buttons on each side and a tap-to-play prompt over the
// current main level, which is already playing behind it. Buttons come in step by step as main
// levels unlock. It also runs the popups it owes the player (the chest, the bonus-level offer,
// the daily reward) one at a time through its queue.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/action_queue.h"
#include "framework/singleton.h"

namespace veved {

class NewMenuController : public brisvel::SceneSingleton<NewMenuController> {
public:
    // Slide timings, in seconds and in pivot fractions of a button's own width.
    static constexpr float kSlideStagger = 0.1f;      // between two buttons of a column
    static constexpr float kSlideInDuration = 0.3f;   // each button's slide in
    static constexpr float kSlideOutDuration = 0.6f;  // each button's slide out
    static constexpr float kPromptDuration = 0.6f;    // the prompt's text, in or out
    static constexpr float kRightOut = -2;            // right column, off the screen
    static constexpr float kLeftOut = 2;              // left column, off the screen
    static constexpr float kRest = 0.5f;              // either column, in place
    static constexpr float kPromptOut = 4;            // the prompt's text, below the screen
    // How long a queued popup may take to come up before it is dropped, so one that never
    // loads cannot hold every later popup back.
    static constexpr int kPopupLoadWaitFrames = 300;

    // Set by the main result when a bonus level is to be offered; read at the next show.
    static inline bool ShouldOfferBonusLevel = false;
    // Set at a show once main level 4 is open; a bonus-level offer at that show clears it.
    static inline bool ShouldShowDailyReward = false;
    // The daily reward check was made in this run.
    static inline bool HasShownDailyReward = false;
    static void ResetRunState();

    bool isFreeSpinAvailable = false;
    brisvel::ActionQueue actionQueue;

    engine::Ref<engine::GameObject> buttonSettings, buttonShop, buttonCosmetic, buttonChallenge,
        buttonVIP, buttonLevels, buttonFreeSpin;
    engine::Ref<engine::GameObject> buttonVIPIcon, buttonVIPLoading, buttonVIPRetry;
    engine::Ref<engine::ui::Text> buttonFreeSpinFreeText, buttonFreeSpinTimerText;
    // In slide order, top first.
    std::vector<engine::Ref<engine::GameObject>> buttonsLeft, buttonsRight;
    engine::Ref<engine::GameObject> tapToPlay;
    engine::Ref<engine::GameObject> tapToPlayText;

    bool IsVisible() const { return isVisible_; }
    // Brings the buttons in for what is unlocked and queues what is due; nothing when visible.
    void Show();
    // Slides the buttons away; nothing when hidden.
    void Hide();
    // The prompt: the buttons go and the player may draw.
    void TapToPlay();
    void ClaimFreeSpin();
    void AccessVIP();
    void ShowDailyReward();
    // Queues a popup scene; false (with a line in the log) when it is already queued or open.
    bool RequestLoadScene(const std::string& sceneName);
    // The scene waits in the queue or is loaded.
    bool IsQueuedOrOpen(const std::string& sceneName) const;

    void OnEnable() override { Show(); }
    void LateUpdate() override;

private:
    void BuildSlideIn();
    void BuildSlideOut();
    void RefreshVIP();
    void RefreshFreeSpin();
    void OpenReview();

    bool isVisible_ = false;
    engine::tween::Sequence slideIn_, slideOut_;
    // The popups queued and not yet closed or dropped, in request order.
    std::vector<std::string> queuedScenes_;
};

}  // namespace veved
