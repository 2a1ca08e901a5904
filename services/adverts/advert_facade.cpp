/*
 * Runs rewarded adverts as a cycle of load, show and reload, driven by the mediation service's
 * events. RefreshAllAds starts the first load through the pre-bidding service. ShowRewardedAd
 * keeps the caller's context in the one shared State until an event ends the show:
 * OnReceivedReward only notes the reward, and OnHidden then pays it out and loads again, while
 * OnDisplayFailed ends the show without one. RegisterCallbacks has to run before a show, since the
 * handlers are what closes it and frees the state for the next.
 */
#include "services/adverts/advert_facade.h"

#include <array>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "platform/sdk/sdk.h"
#include "platform/settings.h"
#include "services/attribution_extension.h"
#include "services/launchers/launchers.h"
#include "services/moxo_controller.h"
#include "services/telemetry_extension.h"
#include "services/tracker.h"

namespace moxo {

namespace {

using platform::sdk::AdError;
using platform::sdk::AdInfo;
using platform::sdk::AdReward;
using platform::sdk::RewardRecord;

// Runs the facade's waits (the load retry, the delayed debugger); lives for the run.
class AdvertHost : public engine::Component {};

// The context of one show, held from ShowRewardedAd until EndShow. ShowRewardedAd fills it by
// position, so the order of the fields matters: source and the two placements are all strings, and
// swapping them would still compile.
struct Show {
    RewardedAdCallback callback;
    std::string source;
    std::string mediationPlacement;
    std::string oaPlacement;
    AdParameters parameters;
    std::optional<RewardRecord> spentProduct;
    RewardedAdTracking tracking;
    std::function<void()> onFailed;
};

struct State {
    Show show;
    bool open = false;  // a show was accepted and has not ended
    // Set by OnReceivedReward and used up by OnHidden; EndShow leaves it alone, so whoever ends a
    // show clears it too.
    bool success = false;
    // Separate from open: ClearWatchingAd drops this flag while the show stays open, and a second
    // show is still refused then.
    bool watching = false;
    // True once RefreshAllAds has issued its load; it does not tell whether a bid or an advert
    // arrived.
    bool hasPreBidLoaded = false;
    bool allowedToPreload = false;
    // Compared by address with the service in use, to tell whether the handlers are already
    // registered there.
    platform::sdk::AdsMediation* registeredWith = nullptr;
    std::vector<uint64_t> subscriptions;
    std::function<void(const std::string&)> verbose;
    engine::Ref<AdvertHost> host;
};

State& S() {
    static State state;
    return state;
}

void Verbose(const std::string& line) {
    if (S().verbose) S().verbose(line);
}

// Creates the host on first need, and again whenever the handle no longer yields one, so callers
// can start a routine without a null check.
AdvertHost* Host() {
    if (auto* h = S().host.Get()) return h;
    auto* obj =
        engine::GameObject::Create("Adverts", nullptr, engine::SceneManager::PersistentScene());
    auto* host = obj->AddComponent<AdvertHost>();
    S().host = host;
    return host;
}

// Loads without force, so an advert that became ready during the wait is kept.
engine::Routine LoadLater(float seconds) {
    co_await engine::Wait::For(seconds);
    AdvertFacade::LoadRewardedAd();
}

engine::Routine DebuggerLater(float seconds) {
    co_await engine::Wait::For(seconds);
    platform::sdk::Mediation().ShowMediationDebugger();
}

std::string CurrentLevelId() {
    auto* app = veved::AppController::Instance();
    return app ? app->CurrentLevelID() : std::string();
}

// Reads the setting at each call, so the comparison follows a changed unit id. Handlers use it to
// ignore events of other units.
bool IsRewardedUnit(const std::string& adUnitId) {
    return adUnitId == AdvertFacade::RewardedAdUnitId();
}

// Ends the current show and hands its context to the caller, so a callback that runs next may
// start the next advert without this one's context overwriting it.
Show EndShow() {
    auto& s = S();
    // Moving from an optional leaves it engaged, so without the reset below a spentProduct would
    // linger in the shared state.
    Show ended = std::move(s.show);
    s.show = {};
    s.open = false;
    s.watching = false;
    return ended;
}

void OnLoaded(const std::string& adUnitId, const AdInfo&) {
    Verbose("Rewarded ad loaded: " + adUnitId);
}

void OnLoadFailed(const std::string& adUnitId, const AdError& error) {
    S().watching = false;
    // The wait comes before the next try, so a lasting network failure leads to one attempt per
    // delay and not to a tight loop of failures.
    Host()->StartRoutine(LoadLater(AdvertFacade::kLoadRetryDelay));
    veved::TelemetryExtension::TrackRewardedVideo(CurrentLevelId(), "", true, "", 0);
    Verbose("Rewarded ad failed to load: " + adUnitId + ", " + error.codeName + ": " +
            error.message);
}

void OnDisplayed(const std::string& adUnitId, const AdInfo& info) {
    if (!IsRewardedUnit(adUnitId)) return;
    auto& s = S();
    s.watching = true;
    AttributionExtension::TrackViewRewardedVideo();
    // A reference into the shared state, valid here because this handler does not end the show.
    const auto& t = s.show.tracking;
    veved::TelemetryExtension::TrackRewardedVideo(t.levelId, t.reason, false, t.resourceName,
                                                  t.resourceQuantity);
    platform::sdk::Publisher().RewardedVideoShown(s.show.oaPlacement, info.networkName,
                                                  std::nullopt, s.show.parameters);
    Verbose("Rewarded ad displayed: " + adUnitId);
}

void OnDisplayFailed(const std::string& adUnitId, const AdError& error, const AdInfo&) {
    if (!IsRewardedUnit(adUnitId)) return;
    engine::Log::Warning("Rewarded ad failed to display: " + error.codeName + ": " + error.message);
    // The show ends before the reload and the caller's notice, so onFailed already finds the
    // facade free and may ask for another advert.
    Show ended = EndShow();
    S().success = false;
    veved::TelemetryExtension::TrackRewardedVideo(ended.tracking.levelId, ended.tracking.reason,
                                                  true, ended.tracking.resourceName,
                                                  ended.tracking.resourceQuantity);
    AdvertFacade::LoadRewardedAd(true);
    // The screen that asked is released; its reward callback never runs.
    if (ended.onFailed) ended.onFailed();
    else MoxoController::EnableInput();
}

void OnClicked(const std::string& adUnitId, const AdInfo&) {
    if (IsRewardedUnit(adUnitId)) AttributionExtension::TrackClickRewardedVideo();
}

void OnReceivedReward(const std::string& adUnitId, const AdReward&, const AdInfo&) {
    auto& s = S();
    // The reward is only noted here. The caller's callback waits for OnHidden, so the game grants
    // nothing while the advert still covers it.
    s.success = true;
    Tracker::Log("player.watchVideo",
                 {Tracker::PayloadBasic(), Tracker::PayloadWatchVideo(s.show.source)});
    const int64_t n = Tracker::GetOrder("watchVideoOrder");
    AttributionExtension::TrackEvent("watchVideo");
    // Counts that get an event of their own besides the plain one: n = 10 also sends
    // "watchVideo.10times", while n = 11 sends nothing more.
    constexpr std::array<int64_t, 8> kMilestones{1, 5, 10, 15, 20, 30, 40, 50};
    for (int64_t m : kMilestones)
        if (n == m) AttributionExtension::TrackEvent("watchVideo." + std::to_string(n) + "times");
    Verbose("Watch Video Order: " + std::to_string(n));
    Verbose("Rewarded ad reward received: " + adUnitId);
}

void OnHidden(const std::string& adUnitId, const AdInfo&) {
    auto& s = S();
    // Read and cleared before the callback runs, so a show started from inside the callback begins
    // without this one's reward. An advert closed early arrives here with false: neither callback
    // nor onFailed runs, and only the reload follows.
    const bool granted = s.success;
    s.success = false;
    Show ended = EndShow();
    if (granted) {
        std::optional<RewardRecord> record;
        // The show has already ended, so open is false and the callback may itself call
        // ShowRewardedAd.
        if (ended.callback) record = ended.callback();
        veved::TelemetryExtension::TrackRewardedVideoComplete(ended.tracking.levelId,
                                                              ended.tracking.reason);
        if (record)
            platform::sdk::Publisher().RewardedVideoCollected(ended.oaPlacement, *record,
                                                              std::nullopt, ended.parameters);
        // Reported only when the reward was earned, but independently of record: a callback that
        // answers none still has its spent product reported.
        if (ended.spentProduct)
            platform::sdk::Publisher().Purchase(ended.oaPlacement, ended.oaPlacement,
                                                *ended.spentProduct);
    }
    Verbose(std::string("Rewarded ad received: success = ") + (granted ? "True" : "False") +
            ", source = " + ended.source);
    AdvertFacade::LoadRewardedAd(true);
    Verbose("Rewarded ad hidden: " + adUnitId);
}

void OnRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    // The two reports are checked separately, so either service gets the revenue without the
    // other. Nothing is stored for a service that has not launched yet; that impression is simply
    // not sent to it.
    if (AnalyticsLauncher::IsLaunched)
        platform::sdk::Analytics().LogEvent(
            "ad_impression", {{"ad_platform", std::string(platform::sdk::kMediationPlatformName)},
                              {"ad_source", info.networkName},
                              {"ad_unit_name", adUnitId},
                              {"ad_format", info.format},
                              {"value", info.revenue},
                              {"currency", std::string("USD")}});
    if (AttributionLauncher::IsLaunched)
        platform::sdk::AttributionService().TrackAdRevenue(
            {platform::sdk::kAdRevenueSourceMediation, info.revenue, "USD", info.networkName,
             adUnitId, info.placement});
}

}  // namespace

std::string AdvertFacade::RewardedAdUnitId() {
    // The built-in id applies only when neither the environment nor the file has the setting; an
    // empty value in the file counts as set.
    return platform::Settings::Get("rewarded_ad_unit_id", "4f1c9a7e20b36d85");
}

std::string AdvertFacade::PreBidRewardedSlotId() {
    return platform::Settings::Get("prebid_rewarded_slot_id",
                                   "c81b6f0e-3a94-4d27-b5e2-91f7a6d04c3b");
}

bool AdvertFacade::IsRewardedAdAvailable() {
    return platform::sdk::Mediation().IsRewardedAdReady(RewardedAdUnitId());
}

bool AdvertFacade::IsWatchingAd() { return S().watching; }
void AdvertFacade::ClearWatchingAd() { S().watching = false; }

bool AdvertFacade::IsAllowedToPreloadAds() { return S().allowedToPreload; }
void AdvertFacade::SetAllowedToPreloadAds(bool allowed) { S().allowedToPreload = allowed; }

void AdvertFacade::RegisterCallbacks() {
    auto& s = S();
    auto& m = platform::sdk::Mediation();
    // A second call with the same service does nothing. Registering twice would run each handler
    // twice per event, doubling the analytics and the reloads.
    if (s.registeredWith == &m) return;
    s.registeredWith = &m;
    s.subscriptions = {
        m.onRewardedAdLoaded.Add(OnLoaded),
        m.onRewardedAdLoadFailed.Add(OnLoadFailed),
        m.onRewardedAdDisplayed.Add(OnDisplayed),
        m.onRewardedAdDisplayFailed.Add(OnDisplayFailed),
        m.onRewardedAdClicked.Add(OnClicked),
        m.onRewardedAdReceivedReward.Add(OnReceivedReward),
        m.onRewardedAdHidden.Add(OnHidden),
        m.onAdRevenuePaid.Add(OnRevenuePaid),
    };
}

void AdvertFacade::RefreshAllAds() {
    if (!platform::sdk::Mediation().IsInitialized() || !S().allowedToPreload) return;
    Verbose("Refreshing ads...");
    // Has to come before the flag is set: LoadRewardedAd takes the pre-bid path only while the
    // flag is false.
    LoadRewardedAd(false);
    S().hasPreBidLoaded = true;
}

void AdvertFacade::LoadRewardedAd(bool force) {
    const std::string unit = RewardedAdUnitId();
    auto& m = platform::sdk::Mediation();
    // This path returns before force is looked at. Both answers end in a load, so a failed pre-bid
    // costs the bid but not the advert; the extra parameter is set first so that the load can
    // carry it.
    if (!S().hasPreBidLoaded) {
        Verbose("Requesting a pre-bid for rewarded video");
        platform::sdk::Bidding().RequestVideo(
            PreBidRewardedSlotId(), 320, 480,
            [unit](const std::string& response) {
                auto& mediation = platform::sdk::Mediation();
                mediation.SetRewardedAdLocalExtraParameter(unit, platform::sdk::kPreBidResponseKey,
                                                           response);
                mediation.LoadRewardedAd(unit);
            },
            [unit](const std::string& error) {
                auto& mediation = platform::sdk::Mediation();
                mediation.SetRewardedAdLocalExtraParameter(unit, platform::sdk::kPreBidErrorKey,
                                                           error);
                mediation.LoadRewardedAd(unit);
            });
        return;
    }
    // Force requests a load even when the service reports the unit ready, as after a close or a
    // failed display.
    if (!m.IsRewardedAdReady(unit) || force) m.LoadRewardedAd(unit);
}

void AdvertFacade::ShowRewardedAd(RewardedAdCallback callback,
                                  const RewardedAdTracking& trackingInfo, const std::string& source,
                                  const std::string& mediationPlacement,
                                  const std::string& oaPlacement,
                                  const AdParameters& additionalParameters,
                                  std::optional<RewardRecord> spentProduct,
                                  std::function<void()> onFailed) {
    auto& s = S();
    if (s.open) {
        // Taking it would hand this caller's reward to the advert already on screen.
        engine::Log::Warning("A rewarded advert is already open; another was refused (source " +
                             source + ")");
        ShowNoAdvertAlert();
        return;
    }
    // Tested before anything is stored, so a refused request leaves the state untouched and needs
    // no cleaning up.
    if (!IsRewardedAdAvailable()) {
        ShowNoAdvertAlert();
        return;
    }
    s.success = false;
    s.show = {std::move(callback),  source,
              mediationPlacement,   oaPlacement,
              additionalParameters, std::move(spentProduct),
              trackingInfo,         std::move(onFailed)};
    // Both flags are set before the service is called. Should it report a failure from inside that
    // call, OnDisplayFailed clears them, and setting them afterwards would leave a finished show
    // marked open.
    s.open = true;
    s.watching = true;
    auto& m = platform::sdk::Mediation();
    if (m.IsRewardedAdReady(RewardedAdUnitId()))
        m.ShowRewardedAd(RewardedAdUnitId(), mediationPlacement);
}

void AdvertFacade::ShowRewardedAd() {
    ShowRewardedAd(
        []() -> std::optional<RewardRecord> {
            engine::Log::Info("Rewarded ads success");
            // No record, so OnHidden reports no collected reward to the publisher's analytics.
            return std::nullopt;
        },
        {}, "test", "test", "test");
}

void AdvertFacade::ShowInterstitialAd(std::function<void()> callback, const InterstitialAdTracking&,
                                      const std::string&, const std::string&, const std::string&,
                                      const AdParameters&) {
    // Runs before this function returns, so the caller must be ready to continue at once.
    if (callback) callback();
}

void AdvertFacade::ShowInterstitialAd() {}

void AdvertFacade::ShowMediationDebugger(float delay) {
    // A delay of 0 or less opens the screen within this call; 2.5 starts a routine on the host
    // that opens it later.
    if (delay <= 0) platform::sdk::Mediation().ShowMediationDebugger();
    else Host()->StartRoutine(DebuggerLater(delay));
}

void AdvertFacade::ShowNoAdvertAlert() {
    using brisvel::Localization;
    // English stands in until the language table is ready, since an advert can be refused before
    // that.
    std::string title = "Whoops!";
    std::string message =
        "We are having trouble connecting to the network.\nPlease check your connection or try "
        "again later.";
    std::string button = "Ok";
    if (Localization::IsReady()) {
        title = Localization::GetText("whoops");
        message = Localization::GetText("rewarded_ad_error");
        button = Localization::GetText("ok");
    }
    // When no alert could be created, nothing is shown and the caller simply carries on.
    if (auto* alert = PopupAlert::Create(title, message)) alert->AddAction(button, [] {})->Show();
}

void AdvertFacade::SetVerboseLog(std::function<void(const std::string&)> sink) {
    S().verbose = std::move(sink);
}

void AdvertFacade::ResetRunState() {
    auto& s = S();
    // The stored pointer is followed only when it equals the service in use; after a swap the old
    // service may no longer exist, so its handlers are not removed through it.
    if (s.registeredWith == &platform::sdk::Mediation()) {
        auto& m = *s.registeredWith;
        // The ids were taken in this order in RegisterCallbacks.
        if (s.subscriptions.size() == 8) {
            m.onRewardedAdLoaded.Remove(s.subscriptions[0]);
            m.onRewardedAdLoadFailed.Remove(s.subscriptions[1]);
            m.onRewardedAdDisplayed.Remove(s.subscriptions[2]);
            m.onRewardedAdDisplayFailed.Remove(s.subscriptions[3]);
            m.onRewardedAdClicked.Remove(s.subscriptions[4]);
            m.onRewardedAdReceivedReward.Remove(s.subscriptions[5]);
            m.onRewardedAdHidden.Remove(s.subscriptions[6]);
            m.onAdRevenuePaid.Remove(s.subscriptions[7]);
        }
    }
    // Destroyed explicitly, because resetting the state drops only the handle and would leave the
    // object in the persistent scene.
    if (auto* h = s.host.Get()) engine::GameObject::Destroy(h->gameObject());
    // This also forgets the verbose sink and the permission to preload, so a new run has to call
    // SetVerboseLog, SetAllowedToPreloadAds and RegisterCallbacks again.
    s = State{};
}

}  // namespace moxo
