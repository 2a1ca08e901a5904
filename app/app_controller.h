#pragma once
// The run-long application controller, made with the first scene. Its members live in files by
// concern: start-up (app_controller_startup.cpp), the remote-variable defaults as one table
// (app_controller_defaults.cpp), progress and results (app_controller_progress.cpp), the coin
// and hint wallets (app_controller_wallets.cpp), the analytics glue
// (app_controller_analytics.cpp), the overlay screens and small services
// (app_controller_navigation.cpp), and the level catalogue and mode factory
// (app_controller.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/advert_placements.h"
#include "app/free_prize.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/picture.h"
#include "framework/singleton.h"
#include "modes/base_flow.h"
#include "services/tracker.h"
#include "simulation/level_list.h"

namespace engine {
class GameObject;
}

namespace veved {

class AppController : public brisvel::SceneSingleton<AppController> {
public:
    static constexpr const char* ResourcesLevelsPath = "Levels/";
    static constexpr const char* ResourcesViewsPath = "Views/";
    static constexpr const char* ResourcesItemsPath = "Items/";
    static constexpr const char* ResourcesCosmeticsGlassPath = "Cosmetics/Glasses/";
    static constexpr const char* ResourcesCosmeticsFacePath = "Cosmetics/Faces/";
    static constexpr const char* ResourcesCosmeticsPencilPath = "Cosmetics/Pencils/";
    static constexpr const char* ResourcesCosmeticsFXPath = "Cosmetics/FX/";
    static constexpr int64_t LevelsPerChapter = 10;
    static constexpr int64_t StarsNeededEachChapter = 24;
    static constexpr const char* DefaultThumbnailPrefix = "thumbs_";

    // Keys of the store.
    static constexpr const char* PrefsCoins = "coins";
    static constexpr const char* PrefsHints = "hints";
    static constexpr const char* PrefsStars = "star";
    static constexpr const char* PrefsPlayerClass = "player_class";
    static constexpr const char* PrefsSessionOrder = "session_order";
    static constexpr const char* PrefsLanguage = "language";
    static constexpr const char* PrefsRate = "rate";
    static constexpr const char* PrefsHighestLevel = "highest_level_";
    static constexpr const char* CloudDataPrefsKey = "data";

    // Counters reported as user properties.
    static constexpr const char* TkCoinSpend = "tracker_coin_spend";
    static constexpr const char* TkCoinFromSpin = "tracker_coin_from_spin";
    static constexpr const char* TkCoinFromVideoStore = "tracker_coin_from_video_store";
    static constexpr const char* TkHintUsage = "tracker_hint_usage";
    static constexpr const char* TkHintFromSpin = "tracker_hint_from_spin";
    static constexpr const char* TkClickNoAds = "tracker_click_no_ads";
    static constexpr const char* TkOpenStore = "tracker_open_store";
    static constexpr const char* TkSpinWheelIcon = "tracker_spinwheel_icon";
    static constexpr const char* TkSpinWheelPush = "tracker_spinwheel_push";
    static constexpr const char* TkSpinWheelWatch = "tracker_spinwheel_watch";
    static constexpr const char* TkSpinWheelAgainPush = "tracker_spinwheel_again_push";
    static constexpr const char* TkSpinWheelAgainWatch = "tracker_spinwheel_again_watch";
    static constexpr const char* TkGachaIcon = "tracker_gacha_icon";
    static constexpr const char* TkGachaPush = "tracker_gacha_push";
    static constexpr const char* TkGachaWatch = "tracker_gacha_watch";
    static constexpr const char* TkGachaAgainPush = "tracker_gacha_again_push";
    static constexpr const char* TkGachaAgainWatch = "tracker_gacha_again_watch";
    static constexpr const char* TkCollectStarIcon = "tracker_collect_star_icon";
    static constexpr const char* TkCollectStarPush = "tracker_collect_star_push";
    static constexpr const char* TkCollectStarWatch = "tracker_collect_star_watch";
    static constexpr const char* TkVevedPrizeIcon = "tracker_veved_prize_icon";
    static constexpr const char* TkVevedPrizePush = "tracker_veved_prize_push";
    static constexpr const char* TkVevedPrizeWatch = "tracker_veved_prize_watch";
    static constexpr const char* TkGlassPrizeIcon = "tracker_glass_prize_icon";
    static constexpr const char* TkGlassPrizePush = "tracker_glass_prize_push";
    static constexpr const char* TkGlassPrizeWatch = "tracker_glass_prize_watch";
    static constexpr const char* TkPencilPrizeIcon = "tracker_pencil_prize_icon";
    static constexpr const char* TkPencilPrizePush = "tracker_pencil_prize_push";
    static constexpr const char* TkPencilPrizeWatch = "tracker_pencil_prize_watch";
    static constexpr const char* TkStoreVideoIcon = "tracker_store_video_icon";
    static constexpr const char* TkStoreVideoPush = "tracker_store_video_push";
    static constexpr const char* TkStoreVideoWatch = "tracker_store_video_watch";
    static constexpr const char* TkHomePush = "tracker_home_push";
    static constexpr const char* TkCollectionPush = "tracker_collection_push";
    static constexpr const char* TkSkipLevelPush = "tracker_skip_level_push";
    static constexpr const char* TkSkipLevelWatch = "tracker_skip_level_watch";
    static constexpr const char* TkHintPush = "tracker_hint_push";
    static constexpr const char* TkHintWatch = "tracker_hint_watch";

    // ---- fields ----
    // The bandit request was sent in this run.
    static inline bool hasInitializedMABController = false;
    // 0 none; 1 the player had progress when the player class was drawn; 2 that player's first
    // free prize was handed out.
    int isOldUser = 0;
    // The coin balance after the first read; -1: the next read goes to the store.
    int64_t coinsCache = -1;
    bool hasAppliedMABToRemoteVars = false;
    std::vector<std::string> challengeLevels;
    engine::AudioClipPtr soundClick;
    // The two preset main level lists (set by the scene) and the filtered working copy.
    LevelList mainLevelList;
    LevelList controlLevelList;
    LevelList variantCLevelList;

    // ---- start-up (app_controller_startup.cpp) ----
    // The set-up once the store is ready, in the order of its steps; a second controller
    // destroys its own object and changes nothing.
    void OnSecurePrefsInitialized();
    static int64_t SessionOrder();
    // The five player classes, drawn once per install.
    static constexpr const char* kPlayerClasses[5] = {"class_a", "class_b", "class_c", "class_d",
                                                      "class_e"};
    // Picks the player class; tests set it to fix the draw. Answers 0..4.
    static inline std::function<int()> drawPlayerClass;

    // Remote switches, read afresh at every call.
    static bool IsChallengeEnabled();
    static bool IsFillBonusEnabled();
    static bool IsFillBonusRVEnabled() { return true; }
    static bool IsNewMenuActive();
    static bool IsBossLevelEnabled();
    static bool IsRaceEnabled();
    static std::string LevelVariant();
    // Keys collected in levels for the chest (economy/keys/).
    static constexpr const char* NewMenuCollectedKeys = "nm_collected_keys";
    static constexpr const char* NewMenuCollectedKeysLevel = "nm_collected_keys_level";
    static constexpr const char* NewMenuKeyFeatureUnlocked = "nm_key_feature_unlocked";

    // ---- the remote-variable defaults (app_controller_defaults.cpp) ----
    enum class RemoteType { Int, Float, Text };
    struct RemoteDefault {
        const char* collection;  // nullptr: the key is the whole id
        const char* key;
        RemoteType type;
        const char* value;  // in the invariant text form
        std::string Id() const;
    };
    // Every default in registration order.
    static const std::vector<RemoteDefault>& RemoteDefaults();
    // The limited-time cosmetic windows forced at every start, in Unix seconds.
    struct ForcedWindow {
        const char* collection;
        int64_t start, finish;
    };
    static const std::vector<ForcedWindow>& ForcedCosmeticWindows();
    // Registers the table (ids already registered keep their registration), then forces the
    // windows.
    static void RegisterRemoteDefaults();

    // ---- the level catalogue and the mode factory (app_controller.cpp) ----
    // A fresh rules object of the level class; none for a class the game does not have.
    static std::unique_ptr<flows::BaseFlow> LoadFlow(const std::string& levelClass);
    // The view template's path "Views/" + class; none when there is no such template.
    static std::optional<std::string> LoadView(const std::string& levelClass);
    std::optional<std::string> LoadLevel(const std::string& levelClass, int64_t level) const;
    int64_t GetLevelCount(const std::string& levelClass) const;
    int64_t LevelCount() const { return mainLevelList.LevelCount(); }
    int64_t ChapterCount() const {
        return (LevelCount() + LevelsPerChapter - 1) / LevelsPerChapter;
    }
    int64_t TotalChallengeLevels() const { return int64_t(challengeLevels.size()); }
    static int64_t ConvertFromBossLevelToMainLevel(int64_t bossLevel);
    // The boss levels: the count text of their folder ("Levels/boss/count").
    static int64_t BossLevelCount();
    int64_t ConvertFromChallengeLevelToMainLevel(int64_t challengeLevel) const;
    void ValidateMainLevelList();
    // The preset list of a class folder: "level_1" .. "level_" + its count text.
    static LevelList PresetLevelList(const std::string& levelClass);
    // A preset list shipped as a text of level names, one a line ("Levels/main/list_control");
    // the count-based list when the text is missing or names nothing.
    static LevelList PresetLevelList(const std::string& levelClass, const std::string& listName);

    // ---- progress and results (app_controller_progress.cpp) ----
    // "legacy_level" for "main", "level_" + class otherwise; + "_" + subKey when given.
    static std::string GetLevelPrefsKey(const std::string& levelClass,
                                        const std::string& subKey = "");
    // The stored current level; a missing or 0 one is stored as 1.
    static int64_t GetLevelCurrent(const std::string& levelClass);
    static int64_t CurrentLevel() { return GetLevelCurrent("main"); }
    static void ChooseLevel(const std::string& levelClass, int64_t level);
    static void ChooseLevel(int64_t level) { ChooseLevel("main", level); }
    std::string CurrentLevelID() const;
    static int32_t GetLevelStars(const std::string& levelClass, int64_t level);
    static int32_t GetLevelStars(int64_t level) { return GetLevelStars("main", level); }
    static void ResetLevel(const std::string& levelClass, int64_t level);
    // "highest_level_" + class; when 0 but level 1 has stars, rebuilt from the stars.
    int64_t GetLatestCompletedLevel(const std::string& levelClass) const;
    int64_t HighestLevel() const { return GetLatestCompletedLevel("main"); }
    static int64_t CurrentStars();
    // Records a finished level: best and total stars, the highest level, the completed flag
    // of other classes, and for "main" the unlock and success reports.
    void CompleteLevel(const std::string& levelClass, int64_t level, int32_t stars,
                       float totalActivePlaytime);
    void CompleteLevel(int64_t level, int32_t stars, float totalActivePlaytime) {
        CompleteLevel("main", level, stars, totalActivePlaytime);
    }
    static void SetChallengeCompleted(const std::string& levelClass, bool completed);
    bool IsChallengeCompleted(const std::string& levelClass) const;
    static float IncrementLevelPlaytime(const std::string& levelClass, int64_t level,
                                        float seconds);
    static void ResetLevelPlaytime(const std::string& levelClass, int64_t level);

    // Chapters of the main levels (10 levels each; 24 more stars open the next).
    static int64_t GetLevelChapter(int64_t level);
    static int64_t GetStarsNeededInChapter(int64_t chapter);
    static bool IsChapterUnlocked(int64_t chapter);
    static bool IsLevelUnlocked(int64_t level);

    // Thumbnails: prefix + level + ".png" in the services controller's data folder.
    static std::string LevelPreviewPath(int64_t level, const std::string& filePrefix);
    static bool HasCustomLevelPreview(int64_t level, const std::string& filePrefix);
    // The saved picture; a file that is no PNG gives a 4 x 4 picture; with no file, the
    // built-in thumbnail of that main level (none when there is none either).
    std::optional<engine::Picture> GetLevelPreview(int64_t level,
                                                   const std::string& filePrefix) const;
    static bool SaveLevelPreview(int64_t level, const engine::Picture& picture,
                                 const std::string& filePrefix);

    // Run by CompleteLevel on a first main completion, in this order, when set: the challenge
    // unlock states, then the race step. The challenge progression and the race set them.
    static inline std::function<void(AppController&)> onUpdateChallengeLevelStates;
    static inline std::function<void(AppController&)> onRaceMainLevelCompleted;

    // ---- wallets (app_controller_wallets.cpp) ----
    int64_t Coins();
    // Adds a signed amount and answers the new balance, with the counters and reports.
    int64_t AddCoins(int64_t amount, const std::string& reason);
    int64_t AddCoins(int64_t amount, const std::string& reason, int32_t itemType) {
        (void)itemType;  // kept by the callers' signature; it changes nothing
        return AddCoins(amount, reason);
    }
    static int64_t Hints();
    int64_t AddHints(int64_t amount, const std::string& reason,
                     const std::string& trackingPurchaseName = "",
                     const nlohmann::ordered_json& trackingAdditionalData = {});
    // A spend that the balance covers: spent (true) or refused with nothing changed (false),
    // with the warning "Refused to spend <price> coins for <reason>: the balance is <n>."
    // Every caller that pays goes through these, so no wallet goes below zero.
    bool TrySpendCoins(int64_t price, const std::string& reason);
    bool TrySpendHints(int64_t count, const std::string& reason,
                       const std::string& trackingPurchaseName = "",
                       const nlohmann::ordered_json& trackingAdditionalData = {});

    // ---- analytics glue (app_controller_analytics.cpp) ----
    using Payload = moxo::Tracker::Payload;
    static Payload PayloadLevel(int32_t totalStar, float playtimeToSuccess);
    static Payload PayloadRetryLevel();
    static Payload PayloadFail(int64_t levelFail);
    static Payload PayloadHint(int32_t hintAmountSpendCoin);
    static Payload PayloadChallengeLevel(int64_t levelChallenge);
    static Payload PayloadCosmetic(const std::string& name, const std::string& type, int32_t price);
    static Payload PayloadUnlockLevel(int64_t levelUnlock);
    static Payload PayloadGetCoin(int64_t coin, const std::string& source);
    static Payload PayloadSpendCoin(int64_t coin, const std::string& source);
    // The equipped items and the hint balance, sent with every level report.
    static nlohmann::ordered_json LoadoutPayload();
    void LogPlayChallengeEvent();
    // The publisher's player data: coins, highest main level, total stars.
    void UpdateOAPlayerData();
    // The hooks, once per run at the end of the set-up (before the first frame): tracker
    // events, user properties, the basic payload, and the remote-variables listener.
    void HookAnalytics();
    void OnEventLogged(const std::string& name, const moxo::Tracker::Fields& fields);
    void OnPayloadBasicCreated(Payload& payload);
    void OnUserPropertiesUpdated(moxo::Tracker::Fields& properties);
    void OnRemoteVarsUpdated();

    // ---- overlay screens and small services (app_controller_navigation.cpp) ----
    void OpenShop();
    void OpenCosmetic();
    void OpenSettings();
    void OpenChallenge();
    void NewGacha();
    void NewGachaBall();
    void ShowNotEnoughCoins(std::function<void()> callback);
    void ShowRateUs(std::function<void(bool)> callback);
    bool isShopOpen = false;
    void OnButtonExClicked(engine::GameObject* button);
    static void ApplyVevedColor();
    static void ClearSpawnedObjects();
    void ForceNewUX();
    static std::string SecondsToTimer(int64_t seconds);
    void SaveToCloud();
    void LoadFromCloud();
    // Replaces the store with a cloud block only when it reads; false (the store untouched)
    // otherwise, with the reason in *reason.
    bool ReplaceStoreWithBlock(const std::vector<uint8_t>& block, std::string* reason);

    // Later parts add their members below, each as its own block.

    // ---- rewarded adverts (app_controller_ads.cpp) ----
    // Counts a tap made while no advert is ready, refreshes the publisher's player data and
    // hands the request to the advert facade unchanged. The callback runs only after the
    // advert paid out; with no advert ready the facade tells the player and never calls back.
    void ShowRewardedAd(moxo::RewardedAdCallback callback,
                        const moxo::RewardedAdTracking& adTracking, const std::string& source,
                        const std::string& MediationPlacement, const std::string& OAPlacement,
                        const moxo::AdParameters& additionalParameters = {},
                        std::optional<platform::sdk::RewardRecord> spentProduct = {});
    // The same for a call site of the placement table ("MainFlowView.ShowHint"), its record
    // filled from the row, the level session and args; false, with an error line and nothing
    // shown, for a caller the table does not list.
    bool ShowRewardedAd(std::string_view caller, moxo::RewardedAdCallback callback,
                        const AdvertPlacementArgs& args = {});
    AdvertPlacementContext CurrentPlacementContext() const;
    // Routes the level screens' rewarded offers (BaseFlowView::showRewardedAd) through the
    // table's row of the same reason and source; every controller installs it.
    static bool InstallRewardedOffers();
    bool rewardedOffersInstalled = InstallRewardedOffers();

    // ---- the server-day clock and the daily bonus (app_controller_daily.cpp) ----
    enum class SubscriptionInfoState { Update = 0, Error = 1, Ready = 2 };
    struct SubscriptionInfoData {
        int64_t d = 0;  // the server day index
        int64_t r = 0;  // seconds until the next server day
    };
    static constexpr const char* PrefsSubscriptionAvailable = "Plimbo_subscription_available";
    static constexpr const char* PrefsSubscriptionVersionSubscribed =
        "Plimbo_subscription_version_subscribed";
    static constexpr const char* PrefsSubscriptionRedeemDay = "Plimbo_subscription_redeem_day";
    static constexpr const char* PrefsSubscriptionRewardCoins = "Plimbo_subscription_reward_coins";
    static constexpr const char* PrefsSubscriptionRewardHints = "Plimbo_subscription_reward_hints";
    // The day service's address ("https://host[:port]"; none by default: no daily bonus) and
    // a shorter time-out than the 10 s, both settings.
    static constexpr const char* kDayServiceSetting = "day_service_url";
    static constexpr const char* kDayServiceTimeoutSetting = "day_service_timeout_seconds";
    static constexpr double kDayServiceTimeoutSeconds = 10;
    // No request without force within 30 s of a good answer or of the last request; after an
    // error the frame step retries at once, then every 60 s.
    static constexpr int64_t kSubscriptionFloorTicks = 300'000'000;
    static constexpr int64_t kSubscriptionRetryTicks = 600'000'000;

    SubscriptionInfoState subscriptionInfoState = SubscriptionInfoState::Update;
    SubscriptionInfoData subscriptionInfoData;
    int64_t updateSubscriptionLastUpdated = 0;  // UTC ticks of the last good answer
    int64_t updateSubscriptionLastRetried = 0;  // UTC ticks of the last retry after an error
    int64_t updateSubscriptionLastSent = 0;     // UTC ticks of the last request sent
    bool updateSubscriptionRunning = false;     // a day request is running
    bool dayServiceMissingLogged = false;

    // Asks the day service unless a request runs, or (without force) one was answered or sent
    // in the last 30 s; then only the daily bonus is refreshed.
    void UpdateSubscription(bool force);
    // The frame loop's part, once a frame: the retries after an error, and a new request once
    // the next server day has begun.
    void UpdateSubscriptionClock();
    int64_t SubscriptionRedeemDayIndex() const { return subscriptionInfoData.d; }
    // UTC ticks until the next server day; negative once it has begun.
    int64_t SubscriptionNextRedeemDuration() const;
    static float CoinMultiplier();
    static bool IsSubscriptionEnabled() { return true; }
    static int32_t GetUnredeemedSubscriptionRewardCoins();
    static int32_t GetUnredeemedSubscriptionRewardHints();
    // Pays the waiting amount and answers it; 0 when nothing waits.
    int32_t RedeemSubscriptionRewardCoins();
    int32_t RedeemSubscriptionRewardHints();
    // A day reply; none, with the reason, unless it is an object with whole numbers "d" and
    // "r", "r" above 0.
    static std::optional<SubscriptionInfoData> ParseSubscriptionInfo(std::string_view body,
                                                                     std::string* error);
    void RefreshSubscriptionReward();
    engine::Routine SubscriptionRequest(std::string url);

    // ---- the free prize (free_prize.cpp) ----
    using FreePrizeType = veved::FreePrizeType;
    // The kind to offer now; each call takes one entry of the stored cycle.
    FreePrizeType GetCurrentFreePrizeType();
    // A new cycle of the 18 template entries in random order, stored and answered.
    static std::string RenewFreePrizeCycle();

    // ---- challenge progression (app_controller_challenges.cpp) ----
    static constexpr int64_t ChallengeLevelMinLevel = 5;  // level n needs main level 5 x n
    static constexpr int64_t ChallengeLevelBasePrice = 100;
    static constexpr float ChallengeLevelRewardMultiplier = 1.5f;
    // Levels 13 and up need 12 completed challenge levels and a flip best score of 10.
    static constexpr int64_t ChallengeLevelPart2MinLevel = 12;
    static constexpr int32_t ChallengeLevelPart2FlippyScore = 10;
    static bool IsChallengeLevelUnlocked(int64_t n);
    static bool IsChallengeLevelPlayable(int64_t n);
    static void MarkChallengeLevelPlayable(int64_t n);
    static bool IsChallengeLevelFailed(int64_t n);
    static void MarkChallengeLevelFailed(int64_t n);
    static bool IsChallengeLevelCompleted(int64_t n);
    // Opens level n; the badges go up only the first time.
    static void UnlockChallengeLevel(int64_t n);
    // Opens every challenge level whose condition holds.
    void UpdateChallengeLevelStates();
    static int64_t CalculateChallengeLevelReward(int64_t n);
    static int32_t GetChallengeLevelMenuBadge();
    static void RemoveChallengeLevelMenuBadge();
    static void RemoveChallengeLevelTabBadge();
    static bool IsChallengeLevelTabBadgeEnabled();
    static bool IsChallengeLevelBadgeEnabled(int64_t n);
    static void RemoveChallengeLevelBadge(int64_t n);
    static void EnableChallengeTabBadge(const std::string& mode);
    static bool IsChallengeTabBadgeEnabled(const std::string& mode);
    static void RemoveChallengeTabBadge(const std::string& mode);
    static void EnableDontSpillBadge(int64_t part);
    static bool IsDontSpillBadgeEnabled(int64_t part);
    static void RemoveDontSpillBadge(int64_t part);
    static int64_t GetDontSpillPartFromLevel(int64_t level);
    // The mode gates.
    static bool IsChallengeDontSpillLevelUnlocked(int64_t level);
    static bool IsChallengeFlippyUnlocked();
    bool IsChallengePreciseUnlocked() const;
    // After a classic level: opens the announcement of a newly opened mode; true when it did.
    bool AttemptToShowChallengeUnlockedTutorial(int64_t classicModeLevel,
                                                std::function<void()> onSkip);
    // challengeType: DontSpill 0, FlippyGlass 1, Precise 2.
    void ShowTutorialChallenges(int32_t challengeType, std::function<void()> onSkip);
    void ShowTutorialDontSpillParts(int64_t levelStart, int64_t levelEnd,
                                    std::function<void()> onSkip);
    // The announcements asked for, oldest first ("TutorialChallenges 0",
    // "DontSpillPart2Unlocked 11 15"), each with its skip action, until their popups exist.
    struct TutorialRequest {
        std::string name;
        std::function<void()> onSkip;
    };
    std::vector<TutorialRequest> tutorialRequests;
    // Every controller puts the challenge pass into CompleteLevel's hook.
    static bool InstallChallengeProgression();
    bool challengeProgressionInstalled = InstallChallengeProgression();

    // ---- the frame loop, pause and resume (app_controller_frame.cpp) ----
    static constexpr const char* ProductName = "Veved";
    // The daily-bonus reminder's text in the language table.
    static constexpr const char* ReminderTextId = "reminder_daily_bonus";
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // The quit dialog of the back key on the home screen: NO closes it, YES saves and quits.
    void ShowQuitDialog();
    // The bandit reply's picks forced into their remote variables.
    void ApplyMABToRemoteVars();
};

}  // namespace veved
