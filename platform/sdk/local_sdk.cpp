/*
 * Answers for the outside services from fields that can be set beforehand, and records what was
 * asked of them. Mediation, pre-bidding, social and the rate dialog normally answer through Post,
 * so the caller has returned before its event or callback runs. Attribution and the dependency
 * check answer from real threads, which are joined before they are replaced or destroyed. A
 * rewarded advert goes from LoadRewardedAd into ready_, by ShowRewardedAd into showing_, and out
 * again by Close or FailDisplay.
 */
#include "platform/sdk/local_sdk.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/sdk/sdk.h"
#include "platform/settings.h"
#include "platform/url_opener.h"

namespace platform::sdk {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

// ---- ads mediation

void LocalAdsMediation::SetSdkKey(const std::string& key) {
    calls.push_back("SetSdkKey");  // the key itself stays out of every record
    sdkKey = key;
}

void LocalAdsMediation::SetExtraParameter(const std::string& key, const std::string& value) {
    // The record names the parameter but not its value, which is kept in extraParameters; setting
    // a key again overwrites it.
    calls.push_back("SetExtraParameter " + key);
    extraParameters[key] = value;
}

void LocalAdsMediation::SetVerboseLogging(bool on) {
    calls.push_back(std::string("SetVerboseLogging ") + (on ? "true" : "false"));
    verboseLogging = on;
}

void LocalAdsMediation::Initialize() {
    calls.push_back("Initialize");
    // Repeated calls are recorded but start nothing new.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    // With initializeAutomatically off, the service stays in the initializing state until
    // CompleteInitialization is called directly.
    if (initializeAutomatically) Post([this] { CompleteInitialization(); });
}

void LocalAdsMediation::CompleteInitialization() {
    // A direct call and a posted one may both arrive; the event is raised for the first alone. The
    // flags are set before the event, so its handlers find the service ready.
    if (initialized_) return;
    initializing_ = false;
    initialized_ = true;
    onSdkInitialized.Raise(configuration);
}

void LocalAdsMediation::LoadRewardedAd(const std::string& adUnitId) {
    calls.push_back("LoadRewardedAd " + adUnitId);
    // A scripted outcome in loads_ goes first and is used up; loadOutcome answers once the queue
    // is empty. With NoFill queued and loadOutcome Ready, the first load fails and the second
    // succeeds.
    LoadOutcome outcome = loadOutcome;
    if (!loads_.empty()) {
        outcome = loads_.front();
        loads_.pop_front();
    }
    if (outcome == LoadOutcome::Hold) {
        // The load stays open until FinishLoad ends it. There is one slot, so a second held load
        // takes the place of the first.
        heldLoad_ = adUnitId;
        return;
    }
    // The unit is captured by value, since the caller's string may be gone when this runs.
    Post([this, adUnitId, outcome] { EndLoad(adUnitId, outcome); });
}

void LocalAdsMediation::FinishLoad(LoadOutcome outcome) {
    // Finishing with Hold is ignored and leaves the load open for a later call.
    if (heldLoad_.empty() || outcome == LoadOutcome::Hold) return;
    // The slot is emptied before the event goes out, so a handler that starts another held load
    // does not have it wiped afterwards.
    std::string unit = std::exchange(heldLoad_, {});
    EndLoad(unit, outcome);
}

void LocalAdsMediation::EndLoad(const std::string& adUnitId, LoadOutcome outcome) {
    switch (outcome) {
        case LoadOutcome::Ready:
            // A unit is listed once however often it is loaded, so two loads still allow one show.
            if (std::find(ready_.begin(), ready_.end(), adUnitId) == ready_.end())
                ready_.push_back(adUnitId);
            // The placement is empty because it is chosen only when the advert is shown.
            onRewardedAdLoaded.Raise(adUnitId, Info(adUnitId, ""));
            break;
        case LoadOutcome::NoFill:
            onRewardedAdLoadFailed.Raise(adUnitId, {204, "NO_FILL", "No advert to show"});
            break;
        case LoadOutcome::Failure:
            onRewardedAdLoadFailed.Raise(
                adUnitId, {-1009, "NETWORK_ERROR", "The network could not be reached"});
            break;
        case LoadOutcome::Hold:
            break;
    }
}

bool LocalAdsMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return std::find(ready_.begin(), ready_.end(), adUnitId) != ready_.end();
}

void LocalAdsMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    calls.push_back("ShowRewardedAd " + adUnitId + " " + placement);
    if (IsShowing()) return;  // one advert on screen at a time
    AdInfo info = Info(adUnitId, placement);
    if (!IsRewardedAdReady(adUnitId)) {
        // An advert that was not loaded fails without touching showing_, so there is nothing to
        // close afterwards.
        Post([this, adUnitId, info] {
            onRewardedAdDisplayFailed.Raise(adUnitId, {-24, "AD_NOT_READY", "No advert loaded"},
                                            info);
        });
        return;
    }
    // Taken off the list before the outcome is known, so a display failure uses the advert up as
    // well and a new load is needed.
    std::erase(ready_, adUnitId);  // a shown advert is used up
    showing_ = adUnitId;
    showInfo_ = info;
    displayed_ = false;

    // The order of choice is a scripted outcome in shows_, then the presenter, then showOutcome.
    // With one Reward queued and a presenter set, the first show is rewarded by script and the
    // next goes to the presenter.
    std::optional<ShowOutcome> outcome;
    if (!shows_.empty()) {
        outcome = shows_.front();
        shows_.pop_front();
    } else if (!presenter_) {
        outcome = showOutcome;
    }
    // No outcome means that a presenter is set, so the call cannot meet an empty function. It runs
    // inside ShowRewardedAd, and the advert counts as showing until Close or FailDisplay.
    if (!outcome) {
        presenter_(adUnitId, info);
        return;
    }
    switch (*outcome) {
        case ShowOutcome::Reward:
            // Events come in the order displayed, revenue paid, reward, hidden. Should a handler
            // close the advert early, the remaining steps find none showing and do nothing.
            Post([this] {
                Display();
                GrantReward();
                Close();
            });
            break;
        case ShowOutcome::EarlyClose:
            Post([this] {
                Display();
                Close();
            });
            break;
        case ShowOutcome::DisplayFailure:
            Post([this] { FailDisplay(); });
            break;
        // Nothing is posted: the advert stays in showing_, and further ShowRewardedAd calls return
        // early, until Close or FailDisplay is called.
        case ShowOutcome::Hold:
            break;
    }
}

void LocalAdsMediation::Display() {
    // The displayed_ flag keeps a second call from reporting the revenue of one show twice.
    if (!IsShowing() || displayed_) return;
    displayed_ = true;
    // Copies, because a handler of the first event may close the advert and clear showing_, while
    // the second event still needs the unit.
    std::string unit = showing_;
    AdInfo info = showInfo_;
    onRewardedAdDisplayed.Raise(unit, info);
    onAdRevenuePaid.Raise(unit, info);  // paid with the impression
}

void LocalAdsMediation::Click() {
    // A click counts only once the advert is on screen, not while it is waiting to be displayed.
    if (IsShowing() && displayed_) onRewardedAdClicked.Raise(showing_, showInfo_);
}

void LocalAdsMediation::GrantReward() {
    // Needs an advert in showing_ but does not ask whether it was displayed; each call raises the
    // event again.
    if (IsShowing()) onRewardedAdReceivedReward.Raise(showing_, {"reward", 1}, showInfo_);
}

void LocalAdsMediation::Close() {
    if (!IsShowing()) return;
    // Cleared before the event, so a handler of the hidden event can show the next advert at once.
    std::string unit = std::exchange(showing_, {});
    displayed_ = false;
    onRewardedAdHidden.Raise(unit, showInfo_);
}

void LocalAdsMediation::FailDisplay() {
    if (!IsShowing()) return;
    // Ends the show as Close does, but with the failure event. A Close that follows finds nothing
    // showing, so no hidden event is raised.
    std::string unit = std::exchange(showing_, {});
    displayed_ = false;
    onRewardedAdDisplayFailed.Raise(unit, {-23, "DISPLAY_FAILED", "The advert could not be shown"},
                                    showInfo_);
}

void LocalAdsMediation::SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                                         const std::string& key,
                                                         const std::string& value) {
    calls.push_back("SetRewardedAdLocalExtraParameter " + adUnitId + " " + key);
    // Unit and key are joined into one map key: unit "rv1" with "prebid_response" is stored under
    // "rv1/prebid_response".
    localExtraParameters[adUnitId + "/" + key] = value;
}

void LocalAdsMediation::ShowMediationDebugger() { calls.push_back("ShowMediationDebugger"); }

void LocalAdsMediation::SetHasUserConsent(bool granted) {
    calls.push_back(std::string("SetHasUserConsent ") + (granted ? "true" : "false"));
    hasUserConsent = granted;
}

void LocalAdsMediation::ShowConsentFlow(std::function<void(const std::optional<AdError>&)> done) {
    calls.push_back("ShowConsentFlow");
    // The error is copied now, so changing consentFlowError later does not affect a flow already
    // asked for.
    Post([done = std::move(done), error = consentFlowError] {
        if (done) done(error);
    });
}

float LocalAdsMediation::AdaptiveBannerHeight(float widthDp) const {
    // The step is at 728: a width of 727 gives 50, and 728 gives 90.
    return widthDp >= 728 ? 90.0f : 50.0f;
}

AdInfo LocalAdsMediation::Info(const std::string& adUnitId, const std::string& placement) const {
    return {adUnitId, networkName, placement, "REWARDED", revenuePerShow};
}

// ---- pre-bidding

void LocalPreBidding::Initialize(const std::string& appId, const std::string& adNetwork) {
    // The app id is left out of the record.
    calls.push_back("Initialize " + adNetwork);
}

void LocalPreBidding::RequestVideo(const std::string& slotId, int width, int height,
                                   Success onSuccess, Failure onFailure) {
    calls.push_back("RequestVideo " + slotId + " " + std::to_string(width) + "x" +
                    std::to_string(height));
    // The choice and the answer are fixed at the time of the request, so changing succeed,
    // response or error later affects only new requests. One of the two callbacks is posted, never
    // both.
    if (succeed)
        Post([onSuccess, r = response] {
            if (onSuccess) onSuccess(r);
        });
    else
        Post([onFailure, e = error] {
            if (onFailure) onFailure(e);
        });
}

// ---- attribution

LocalAttribution::~LocalAttribution() { JoinThread(); }

void LocalAttribution::JoinThread() {
    // Assigning to or destroying a std::thread that is still joinable ends the program, so this
    // comes before each new thread and in the destructor.
    if (changer_.joinable()) changer_.join();
}

void LocalAttribution::ChangeAttributionFromThread(const AttributionRecord& record) {
    // Lets a callback begun by Start finish first, so the two do not overlap.
    JoinThread();
    {
        // The lock covers the assignment alone. The callback runs after it is released and may
        // therefore call GetAttribution without a deadlock.
        std::lock_guard lock(mutex_);
        attribution = record;
    }
    auto callback = config.attributionChanged;
    changer_ = std::thread([callback, record] {
        if (callback) callback(record);
    });
    // The callback runs on another thread, yet this method returns only after it has ended. The
    // callback must not wait for the calling thread, or both would hang.
    JoinThread();
}

void LocalAttribution::Start(const AttributionConfig& c) {
    calls.push_back("Start " + std::string(c.sandbox ? "sandbox" : "production") + " " +
                    c.logLevel);
    config = c;
    started_ = true;
    std::optional<AttributionRecord> record;
    {
        // Copied under the lock and used after it, so the callback is never run with mutex_ held.
        std::lock_guard lock(mutex_);
        record = attribution;
    }
    // The callback is made only if a record is already known and changeOnStart asks for it.
    if (changeOnStart && record && config.attributionChanged) {
        JoinThread();
        // Not waited for: it lands while the main thread goes on, as the real service's does.
        changer_ =
            std::thread([callback = config.attributionChanged, r = *record] { callback(r); });
    }
}

void LocalAttribution::TrackEvent(const std::string& token) {
    calls.push_back("TrackEvent " + token);
    eventTokens.push_back(token);
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
    char amount[32];
    // %g keeps six significant digits, so 0.0123456789 is recorded as 0.0123457; the exact number
    // stays in revenues.
    std::snprintf(amount, sizeof amount, "%g", revenue.revenue);
    calls.push_back("TrackAdRevenue " + revenue.source + " " + amount + " " + revenue.currency);
    revenues.push_back(revenue);
}

std::optional<AttributionRecord> LocalAttribution::GetAttribution() const {
    // The record is returned as a copy made under the lock, because the callback's thread may ask
    // for it while another thread changes it.
    std::lock_guard lock(mutex_);
    return attribution;
}

// ---- social

void LocalSocial::Init(std::function<void()> onInitEnded) {
    calls.push_back("Init");
    auto end = [this, onInitEnded] {
        // Read when the end runs, not when Init is called, so initSucceeds can still be changed
        // while an Init is held. The callback runs after a failure too and has to look at the
        // state itself.
        initialized_ = initSucceeds;
        if (onInitEnded) onInitEnded();
    };
    if (holdInit) pending_ = end;
    else Post(end);
}

void LocalSocial::EndInit() {
    // Emptied before the call, so a second EndInit does nothing and the callback may itself start
    // another held Init.
    if (auto end = std::exchange(pending_, {})) end();
}

void LocalSocial::ActivateApp() { calls.push_back("ActivateApp"); }

namespace {
std::string WithParams(std::string line, const Social::Params& params) {
    // Name "buy" with item set to hat gives the line "AppEvent buy item=hat".
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    return line;
}
}  // namespace

const char* StandardEventName(Social::StandardEvent event) {
    switch (event) {
        case Social::StandardEvent::AchievedLevel:
            return "AchievedLevel";
        case Social::StandardEvent::Search:
            return "Search";
        case Social::StandardEvent::AddedToWishlist:
            return "AddedToWishlist";
        case Social::StandardEvent::AddedToCart:
            return "AddedToCart";
        case Social::StandardEvent::CompletedRegistration:
            return "CompletedRegistration";
    }
    return "Unknown";
}

void LocalSocial::LogStandardEvent(StandardEvent event, const Params& params) {
    calls.push_back(WithParams(std::string("StandardEvent ") + StandardEventName(event), params));
}

void LocalSocial::LogAppEvent(const std::string& name, const Params& params) {
    calls.push_back(WithParams("AppEvent " + name, params));
}

// ---- app analytics

LocalAppAnalytics::~LocalAppAnalytics() { JoinCheck(); }

void LocalAppAnalytics::JoinCheck() {
    if (check_.joinable()) check_.join();
}

void LocalAppAnalytics::CheckDependencies(std::function<void(DependencyStatus)> continuation) {
    calls.push_back("CheckDependencies");
    // An earlier check must have ended before check_ is assigned again, so a second call waits for
    // the first continuation.
    JoinCheck();
    // The status is copied on the calling thread, so the worker reads no member of this object.
    // The thread is not waited for here; the next check or the destructor joins it.
    check_ = std::thread([continuation, status = dependencyStatus] {
        if (continuation) continuation(status);
    });
}

void LocalAppAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // While collection is off an event leaves no trace, neither in calls nor in events.
    if (!collectionEnabled) return;
    calls.push_back("LogEvent " + name);
    events.push_back({name, params});
}

void LocalAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    calls.push_back(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "true" : "false"));
    collectionEnabled = enabled;
}

// ---- haptics

bool LocalHaptics::PerformHapticFeedback(int key) {
    // Counts requests, including those answered with false.
    ++feedbackCount;
    return answer;
}

// ---- rate dialog

std::string StorePageUrl(const std::string& urlOrAppId) {
    // A full link is used as it stands; anything else is taken for an app id.
    if (Url::IsWebLink(urlOrAppId)) return urlOrAppId;
    std::string id;
    // Taken as unsigned, since isalnum is undefined for negative values and bytes above 127 may be
    // negative as plain char.
    for (unsigned char c : urlOrAppId) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            id += char(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero. A space becomes %20,
            // and a two-byte UTF-8 letter becomes two such groups, for example %C3%A9.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            id += hex;
        }
    }
    return "https://" + Settings::Get("store_host", "store.veved.example") +
           "/store/apps/details?id=" + id;
}

void LocalRateDialog::Show(const RateRequest& request) {
    requests.push_back(request);
    // Request and choice are copied, so a later change of choice does not alter a dialog already
    // shown. Exactly one of the callbacks is run, if it is set.
    Post([request, c = choice] {
        switch (c) {
            case Choice::Rate:
                // The store page is opened before onRate is told, and onRate runs whatever came of
                // the opening.
                Url::Open(StorePageUrl(request.urlOrAppId));
                if (request.onRate) request.onRate();
                break;
            case Choice::Decline:
                if (request.onDecline) request.onDecline();
                break;
            case Choice::Remind:
                if (request.onRemind) request.onRemind();
                break;
            case Choice::Dismiss:
                if (request.onDismiss) request.onDismiss();
                break;
        }
    });
}

// ---- publisher analytics

void LocalPublisherAnalytics::GameStart() { calls.push_back("GameStart"); }

void LocalPublisherAnalytics::RewardedVideoShown(const std::string& placement,
                                                 const std::string& network,
                                                 std::optional<int> levelNumber,
                                                 const PublisherParams& params) {
    calls.push_back("RewardedVideoShown " + placement + " " + network);
}

void LocalPublisherAnalytics::RewardedVideoCollected(const std::string& placement,
                                                     const RewardRecord& reward,
                                                     std::optional<int> levelNumber,
                                                     const PublisherParams& params) {
    calls.push_back("RewardedVideoCollected " + placement + " " + reward.name);
    collected.push_back(reward);
}

void LocalPublisherAnalytics::Purchase(const std::string& name, const std::string& location,
                                       const RewardRecord& spentRecord) {
    // The other Purchase overload records its calls as "VirtualPurchase", so the two can be told
    // apart.
    calls.push_back("Purchase " + name + " " + location);
    spent.push_back(spentRecord);
}

void LocalPublisherAnalytics::SetPlayerData(const PlayerData& data) {
    calls.push_back("PlayerData " + std::to_string(data.softCurrency) + " " +
                    std::to_string(data.playerLevel) + " " + std::to_string(data.playerExperience));
    playerData = data;
}

void LocalPublisherAnalytics::SetSoftCurrency(int32_t coins) {
    calls.push_back("SoftCurrency " + std::to_string(coins));
    softCurrency = coins;
}

void LocalPublisherAnalytics::Mission(MissionStep step, const MissionReport& report) {
    // Indexed by the step's number, so the names must stay in the order of the MissionStep values.
    static const char* const kSteps[] = {"Started", "Completed", "Failed", "Abandoned"};
    std::string line = std::string("Mission ") + kSteps[int(step)] + " " + report.missionType;
    // Parts that are not set are left out. Type "daily" at level 3, first attempt, without id or
    // score, gives "Mission Started daily 3 attempt 1".
    if (report.level) line += " " + std::to_string(*report.level);
    if (report.missionId) line += " " + *report.missionId;
    line += " attempt " + std::to_string(report.attempt);
    if (report.score) line += " score " + std::to_string(*report.score);
    calls.push_back(line);
    missions.emplace_back(step, report);
}

void LocalPublisherAnalytics::Purchase(const VirtualPurchase& purchase) {
    calls.push_back("VirtualPurchase " + purchase.name + " " + purchase.location);
    purchases.push_back(purchase);
}

void LocalPublisherAnalytics::ABCohort(const std::string& experiment, const std::string& cohort,
                                       const std::optional<PublisherJson>& additionalData) {
    calls.push_back("ABCohort " + experiment + " " + cohort);
}

void LocalPublisherAnalytics::SetGlobalAdditionalData(const PublisherJson& data) {
    calls.push_back("GlobalAdditionalData " + data.dump());
    globalAdditionalData = data;
}

void LocalPublisherAnalytics::SetWhitelistPriorityLevel(PriorityLevel level) {
    calls.push_back(std::string("WhitelistPriorityLevel ") + PriorityLevelName(level));
    priorityLevel = level;
}

void LocalPublisherAnalytics::AddWhitelistCountries(const std::vector<std::string>& countries) {
    std::string line = "WhitelistCountries ";
    // The comma goes before every country but the first: FR and DE give "WhitelistCountries
    // FR,DE".
    for (size_t i = 0; i < countries.size(); ++i) line += (i ? "," : "") + countries[i];
    calls.push_back(line);
    // Countries add up over several calls and duplicates are kept, whereas the priority level is
    // replaced each time.
    whitelistCountries.insert(whitelistCountries.end(), countries.begin(), countries.end());
}

const char* PriorityLevelName(PriorityLevel level) {
    static const char* const kNames[] = {"P0", "P1", "P2", "P3", "P4", "P5"};
    const int i = int(level);
    // The bounds test keeps a cast value from reading past the table; such a value is named "P1".
    return i >= 0 && i < 6 ? kNames[i] : "P1";
}

// Accepts a digit from 0 to 5 with or without a P in either case, and blanks around it. " p3 " is
// trimmed to "p3", cut to "3" and gives level 3, while "P6", "12" and a text of blanks give none.
std::optional<PriorityLevel> ParsePriorityLevel(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t\r\n");
    std::string t = text.substr(b, e - b + 1);
    // Only a two-character text loses its P, so a lone "P" stays and fails the digit test below.
    if (t.size() == 2 && (t[0] == 'P' || t[0] == 'p')) t = t.substr(1);
    if (t.size() != 1 || t[0] < '0' || t[0] > '5') return std::nullopt;
    return PriorityLevel(t[0] - '0');
}

}  // namespace platform::sdk
