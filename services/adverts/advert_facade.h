#pragma once
// Rewarded adverts: the one place that talks to the ads mediation service. One rewarded advert
// is kept loaded; a show stores why it runs, and the caller's reward callback runs once, when the
// advert closed after the service reported the reward earned. A failed load is retried 5 s
// later in game time; after every close the next load starts at once. No interstitial, banner
// or app-open advert is ever shown. The services controller forwards its advert operations here.
//
// One show at a time: a second ShowRewardedAd while one is open is refused like an advert that
// is not ready (the alert, its callback never runs), so no reward reaches the wrong caller. A
// ready advert that fails to display resets the show, reloads, and runs the caller's failure
// notice (never its reward callback) and lifts the input lock, so no screen waits for ever.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/publisher_analytics.h"

namespace moxo {

// Why a rewarded advert is shown, as analytics sees it.
struct RewardedAdTracking {
    std::string levelId;
    std::string reason;        // "hint", "retry", "multiplier", ...
    std::string resourceName;  // "hint", "coin", ...
    int32_t resourceQuantity = 0;
};

struct InterstitialAdTracking {
    std::string levelId;
    std::string reason;
};

// Grants the reward; may answer the reward record for the publisher's analytics, or none.
using RewardedAdCallback = std::function<std::optional<platform::sdk::RewardRecord>()>;
using AdParameters = platform::sdk::PublisherParams;

class AdvertFacade {
public:
    // Seconds of game time between a failed load and the next try.
    static constexpr float kLoadRetryDelay = 5;

    // The rewarded unit id (setting "rewarded_ad_unit_id", 16 hexadecimal digits) and the
    // pre-bidding slot for rewarded video (setting "prebid_rewarded_slot_id", a UUID).
    static std::string RewardedAdUnitId();
    static std::string PreBidRewardedSlotId();

    // The mediation service reports the rewarded unit ready.
    static bool IsRewardedAdAvailable();
    // An advert is on screen or being started.
    static bool IsWatchingAd();
    // The app came back from the pause an advert caused.
    static void ClearWatchingAd();

    // Set by the services controller once the mediation service is ready; loads wait for it.
    static bool IsAllowedToPreloadAds();
    static void SetAllowedToPreloadAds(bool allowed);

    // Registers the rewarded callbacks and the revenue callback with the mediation service in
    // use; once per run, in the services controller's creation sequence.
    static void RegisterCallbacks();

    // Nothing unless the mediation service is initialized and loads are allowed; then a load.
    static void RefreshAllAds();
    // The first load of a run asks the pre-bidding service first; later ones go straight to the
    // mediation service. Without force, a unit that is ready is left alone.
    static void LoadRewardedAd(bool force = false);

    // Not available or a show already open: the alert, and callback never runs. onFailed runs
    // when the advert that was ready fails to display.
    static void ShowRewardedAd(RewardedAdCallback callback, const RewardedAdTracking& trackingInfo,
                               const std::string& source, const std::string& mediationPlacement,
                               const std::string& oaPlacement,
                               const AdParameters& additionalParameters = {},
                               std::optional<platform::sdk::RewardRecord> spentProduct = {},
                               std::function<void()> onFailed = {});
    // The test form: a callback that logs "Rewarded ads success", placements "test".
    static void ShowRewardedAd();

    // Run callback at once and show nothing.
    static void ShowInterstitialAd(std::function<void()> callback,
                                   const InterstitialAdTracking& adTracking,
                                   const std::string& source, const std::string& mediationPlacement,
                                   const std::string& oaPlacement,
                                   const AdParameters& additionalParameters = {});
    static void ShowInterstitialAd();
    static void ShowBannerAd() {}
    static void HideBannerAd() {}
    // The mediation service's debugging screen, now or after delay seconds of game time.
    static void ShowMediationDebugger(float delay = 0);

    // The alert shown when no advert can be shown: the language table's "whoops",
    // "rewarded_ad_error" and "ok", or their English when no table is ready.
    static void ShowNoAdvertAlert();

    // Where the facade writes its diagnostic lines (the services controller's verbose log);
    // none writes nothing.
    static void SetVerboseLog(std::function<void(const std::string&)> sink);

    // A new run's state: nothing loaded, no show, callbacks not registered.
    static void ResetRunState();
};

}  // namespace moxo
