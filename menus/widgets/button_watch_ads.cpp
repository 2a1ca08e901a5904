/*
 * Polls for a rewarded advert on a timer and passes the answer to the button and its group.
 */
#include "menus/widgets/button_watch_ads.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "services/adverts/advert_facade.h"

namespace veved {

void ButtonWatchAds::OnEnable() {
    // The first frame after an enable checks at once.
    rewardedAdCheckerCounter = rewardedAdCheckerInterval;
}

void ButtonWatchAds::Start() {
    if (!button) button = gameObject()->GetComponent<engine::ui::Button>();
    if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
}

void ButtonWatchAds::Update() {
    rewardedAdCheckerCounter += engine::Time::deltaTime();
    if (rewardedAdCheckerCounter < rewardedAdCheckerInterval) return;
    // Subtracting keeps the overshoot, so the checks do not drift: with an interval of 0.5, a
    // counter of 0.52 goes on from 0.02. After a long frame that leaves 0.7, the next frame checks
    // again.
    rewardedAdCheckerCounter -= rewardedAdCheckerInterval;
    Refresh();
}

void ButtonWatchAds::Refresh() {
    const bool on = moxo::AdvertFacade::IsRewardedAdAvailable() || forceEnabled;
    if (auto* b = button.Get()) b->interactable = on;
    if (auto* g = canvasGroup.Get()) {
        g->interactable = on;
        g->alpha = on ? 1 : kDisabledAlpha;
    }
}

}  // namespace veved
