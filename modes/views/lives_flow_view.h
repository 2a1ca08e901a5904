#pragma once
// What the level screens with hearts share (boss and challenge levels): the hearts drawn from
// counts that outlive the reload of "Game", the heart a failure or retry costs, the countdown,
// the revive offer's panel with its give-up button, giving up, and paying the win's coins.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace veved::flows {

// The counts a mode keeps across the reloads of one level (static in each mode's screen).
struct LivesState {
    int32_t maxLives = 0;    // hearts drawn
    int32_t life = 0;        // hearts left
    int32_t retryCount = 0;  // failed or retried attempts; analytics report retryCount + 1
};

class LivesFlowView : public BaseFlowView {
public:
    static constexpr float kGiveUpDelay = 1.25f;  // seconds before the give-up button shows
    static constexpr float kPayWait = 1.5f;       // seconds the coins fly before the screen goes

    explicit LivesFlowView(LivesState& state) : lives(state) {}

    LivesState& lives;
    engine::Ref<engine::GameObject> firstHeartIcon;
    bool forceHideTimer = false;

    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelLives;
    engine::Ref<engine::GameObject> panelRetryRV, panelRetryRVWindow, panelRetryRVGiveUp;
    engine::Ref<engine::ui::Text> panelRetryRVText;

    // The retry button: only while a heart is left.
    void ButtonRetry_OnClick() {
        if (lives.life > 0) Retry();
    }
    virtual void SkipRevive();
    void Shop();
    void Cosmetic();

    // The level being played.
    static int64_t Level();
    // A window's opening punch: 0.15 of its scale over 0.2 s, 10 vibrations, out-back.
    static void PunchWindow(const engine::Ref<engine::GameObject>& window);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static bool IsShown(const engine::Ref<engine::GameObject>& object);

protected:
    // One heart per maxLives, filled while below life; the first heart's icon is kept.
    void DrawHearts();
    // A heart and an attempt spent; true while hearts are left (the level replays).
    bool SpendHeart();
    void HideFirstHeart();
    // The countdown of the last seconds while the water runs and nothing hides it.
    void UpdateCountdown();
    // Hides the give-up button at scale 0, then grows it in after kGiveUpDelay.
    engine::Routine RevealGiveUp();
    // Adds the coins, flies them from the touch to the coin counter, waits, then goes on.
    engine::Routine PayCoins(int64_t amount, std::string reason);
    virtual void AfterPayment() {}
};

// The template parts both heart screens lay out alike. The level's bar (home, retry, level,
// hearts, countdown, shop, cosmetics) and the coin counter; returns the bar's panel.
engine::ui::RectTransform* BuildLivesGame(engine::GameObject& root, LivesFlowView* view,
                                          void (*retry)(LivesFlowView&));
// The revive offer: its text, the advert button (watch) and the give-up button.
void BuildReviveOffer(engine::GameObject& root, LivesFlowView* view, void (*watch)(LivesFlowView&));

}  // namespace veved::flows
