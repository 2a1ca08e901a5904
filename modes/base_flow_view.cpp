/*
 * Button handlers shared by the mode screens: they call hooks that other code installs and count
 * the presses. A hook that is unset is skipped, while its press is still counted where a counter
 * exists. Prize offers share one helper, which counts the push before asking for an advert.
 */
#include "modes/base_flow_view.h"

#include "framework/secure_prefs.h"

namespace veved::flows {

namespace {
void Count(const char* key) {
    if (brisvel::SecurePrefs::IsInitialized()) brisvel::SecurePrefs::AddLong(key, 1);
}

void OfferPrize(const char* pushKey, const char* watchKey, const BaseFlowView::RewardedOffer& offer,
                const std::function<void()>& grant) {
    Count(pushKey);
    if (!BaseFlowView::showRewardedAd) return;
    std::string watch = watchKey;
    // The callback may run after this call has returned, so it owns copies of the grant and the
    // key. A watch is counted only here, once the reward arrives.
    BaseFlowView::showRewardedAd(offer, [grant, watch] {
        if (grant) grant();
        Count(watch.c_str());
    });
}
}  // namespace

void BaseFlowView::Home() {
    if (gameHome) gameHome();
    Count("tracker_home_push");
}

void BaseFlowView::Retry() {
    if (gameRetry) gameRetry();
}

void BaseFlowView::Gacha() {
    OfferPrize("tracker_spinwheel_push", "tracker_spinwheel_watch",
               {"gacha", "gacha", 1, "result", "gacha", "gacha"}, newGacha);
}

void BaseFlowView::GachaBall() {
    OfferPrize("tracker_gacha_push", "tracker_gacha_watch",
               {"gacha_ball", "gacha_ball", 1, "result_gacha_ball", "gacha_ball", "gacha_ball"},
               newGachaBall);
}

}  // namespace veved::flows
