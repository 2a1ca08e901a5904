#pragma once
// Local stand-ins for the outside services: each records every call as one line of text (tests
// read `calls`) and answers as scripted. Answers that a real service gives later are posted to
// the main-thread queue of sdk.h and arrive in the next frame; the attribution change and the
// analytics dependency check come from threads of their own, as the real services' do.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/ads_mediation.h"
#include "platform/sdk/app_analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/pre_bidding.h"
#include "platform/sdk/publisher_analytics.h"
#include "platform/sdk/rate_dialog.h"
#include "platform/sdk/social.h"

namespace platform::sdk {

// How the next rewarded load ends. Hold: nothing happens until FinishLoad.
enum class LoadOutcome { Ready, NoFill, Failure, Hold };
// How the next rewarded show goes. Reward: displayed, reward received, hidden. EarlyClose:
// displayed, hidden. DisplayFailure: the display-failed event only. Hold: nothing until the
// test (or the presenter) drives it with Display, GrantReward, Close or FailDisplay.
enum class ShowOutcome { Reward, EarlyClose, DisplayFailure, Hold };

class LocalAdsMediation : public AdsMediation {
public:
    // Called instead of finishing a show on its own, when set and no outcome is queued: the
    // window's placeholder, which drives the show through the calls further down.
    using Presenter = std::function<void(const std::string& adUnitId, const AdInfo& info)>;

    // Script.
    bool initializeAutomatically = true;  // else CompleteInitialization starts it
    MediationConfiguration configuration;
    LoadOutcome loadOutcome = LoadOutcome::Ready;   // for loads with nothing queued
    ShowOutcome showOutcome = ShowOutcome::Reward;  // for shows with nothing queued
    std::string networkName = "LocalNetwork";
    double revenuePerShow = 0.01;
    void QueueLoad(LoadOutcome outcome) { loads_.push_back(outcome); }
    void QueueShow(ShowOutcome outcome) { shows_.push_back(outcome); }
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    bool HasPresenter() const { return bool(presenter_); }

    // Record.
    std::vector<std::string> calls;
    std::map<std::string, std::string> extraParameters;
    std::map<std::string, std::string> localExtraParameters;  // "<unit>/<key>" -> value
    std::string sdkKey;
    bool verboseLogging = false;

    // Driving what is held.
    void CompleteInitialization();
    void FinishLoad(LoadOutcome outcome);  // a held load
    bool IsShowing() const { return !showing_.empty(); }
    void Display();
    void Click();
    void GrantReward();
    void Close();  // hidden, and the revenue of a displayed advert
    void FailDisplay();

    void SetSdkKey(const std::string& key) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetVerboseLogging(bool on) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) override;
    void ShowMediationDebugger() override;
    // Recorded as "SetHasUserConsent true|false" and "ShowConsentFlow"; the flow ends in the
    // next pump with consentFlowError.
    std::optional<bool> hasUserConsent;
    std::optional<AdError> consentFlowError;
    void SetHasUserConsent(bool granted) override;
    void ShowConsentFlow(std::function<void(const std::optional<AdError>&)> done) override;
    float AdaptiveBannerHeight(float widthDp) const override;

private:
    void EndLoad(const std::string& adUnitId, LoadOutcome outcome);
    AdInfo Info(const std::string& adUnitId, const std::string& placement) const;

    std::deque<LoadOutcome> loads_;
    std::deque<ShowOutcome> shows_;
    Presenter presenter_;
    bool initializing_ = false, initialized_ = false;
    std::vector<std::string> ready_;  // units with an advert loaded
    std::string heldLoad_;            // unit of a held load
    std::string showing_;             // unit on screen (or being started)
    AdInfo showInfo_;
    bool displayed_ = false;
};

class LocalPreBidding : public PreBidding {
public:
    bool succeed = true;
    std::string response = "local-bid";
    std::string error = "no bid";
    std::vector<std::string> calls;

    void Initialize(const std::string& appId, const std::string& adNetwork) override;
    void RequestVideo(const std::string& slotId, int width, int height, Success onSuccess,
                      Failure onFailure) override;
};

class LocalAttribution : public Attribution {
public:
    // Script: the record GetAttribution answers; with changeOnStart, Start also delivers it to
    // the attribution-changed callback from a thread of its own.
    std::optional<AttributionRecord> attribution;
    bool changeOnStart = false;
    std::vector<std::string> calls;  // "Start <token> production", "TrackEvent <token>", ...
    std::vector<std::string> eventTokens;
    std::vector<AdRevenue> revenues;
    AttributionConfig config;

    ~LocalAttribution() override;
    // Sets the record and calls the callback from a new thread; returns once it has run.
    void ChangeAttributionFromThread(const AttributionRecord& record);

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& token) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    std::optional<AttributionRecord> GetAttribution() const override;

private:
    void JoinThread();
    mutable std::mutex mutex_;  // attribution is written from the change thread
    std::thread changer_;
    bool started_ = false;
};

class LocalSocial : public Social {
public:
    // Script: whether initialization works, and whether its end waits for EndInit.
    bool initSucceeds = true;
    bool holdInit = false;
    std::vector<std::string> calls;

    // Ends a held initialization.
    void EndInit();
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitEnded) override;
    void ActivateApp() override;
    // Recorded as "StandardEvent <name> k=v ..." and "AppEvent <name> k=v ...".
    void LogStandardEvent(StandardEvent event, const Params& params) override;
    void LogAppEvent(const std::string& name, const Params& params) override;

private:
    bool initialized_ = false;
    std::function<void()> pending_;
};

class LocalAppAnalytics : public AppAnalytics {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::vector<std::string> calls;
    std::vector<Event> events;

    ~LocalAppAnalytics() override;
    // Waits for a running dependency check to end.
    void JoinCheck();
    void CheckDependencies(std::function<void(DependencyStatus)> continuation) override;
    // Off: LogEvent keeps nothing. Recorded as "SetAnalyticsCollectionEnabled true|false".
    bool collectionEnabled = true;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

private:
    std::thread check_;
};

class LocalHaptics : public Haptics {
public:
    bool answer = false;  // nothing to feel on a desktop
    int feedbackCount = 0;
    int vibrateCount = 0;
    int HapticFeedbackKey() const override { return 3; }
    bool PerformHapticFeedback(int key) override;
    void Vibrate() override { ++vibrateCount; }
};

class LocalRateDialog : public RateDialog {
public:
    // A desktop has no dialog of its own: the scripted choice is taken at once (posted). Rate
    // opens the store page.
    enum class Choice { Rate, Decline, Remind, Dismiss };
    Choice choice = Choice::Dismiss;
    std::vector<RateRequest> requests;
    void Show(const RateRequest& request) override;
};

class LocalPublisherAnalytics : public PublisherAnalytics {
public:
    std::vector<std::string> calls;  // "GameStart", "RewardedVideoShown <placement> ...", ...
    std::vector<RewardRecord> collected;
    std::vector<RewardRecord> spent;
    void GameStart() override;
    void RewardedVideoShown(const std::string& placement, const std::string& network,
                            std::optional<int> levelNumber, const PublisherParams& params) override;
    void RewardedVideoCollected(const std::string& placement, const RewardRecord& reward,
                                std::optional<int> levelNumber,
                                const PublisherParams& params) override;
    void Purchase(const std::string& name, const std::string& location,
                  const RewardRecord& spent) override;

    // Record of the calls below: "PlayerData 120 4 9", "Mission Completed Level 4 ...",
    // "VirtualPurchase <name> <location>", "ABCohort <experiment> <cohort>",
    // "GlobalAdditionalData <json>", "WhitelistPriorityLevel P2", "WhitelistCountries a,b".
    std::optional<PlayerData> playerData;
    std::optional<int32_t> softCurrency;
    std::vector<std::pair<MissionStep, MissionReport>> missions;
    std::vector<VirtualPurchase> purchases;
    std::optional<PublisherJson> globalAdditionalData;
    std::optional<PriorityLevel> priorityLevel;
    std::vector<std::string> whitelistCountries;
    void SetPlayerData(const PlayerData& data) override;
    void SetSoftCurrency(int32_t coins) override;
    void Mission(MissionStep step, const MissionReport& report) override;
    void Purchase(const VirtualPurchase& purchase) override;
    void ABCohort(const std::string& experiment, const std::string& cohort,
                  const std::optional<PublisherJson>& additionalData) override;
    void SetGlobalAdditionalData(const PublisherJson& data) override;
    void SetWhitelistPriorityLevel(PriorityLevel level) override;
    void AddWhitelistCountries(const std::vector<std::string>& countries) override;
};

}  // namespace platform::sdk
