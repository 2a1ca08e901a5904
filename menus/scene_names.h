#pragma once
// The name of every scene the game loads or unloads. "Main" stays loaded for the whole run and
// every other scene is loaded on top of it; code names a scene only through these.
namespace veved::scenes {

inline constexpr const char* kMain = "Main";  // the home screen, under everything
inline constexpr const char* kGame = "Game";  // a level
inline constexpr const char* kLevels = "Levels";
inline constexpr const char* kChallenges = "Challenges";
inline constexpr const char* kTutorialChallenges = "TutorialChallenges";
inline constexpr const char* kDontSpillPart2Unlocked = "DontSpillPart2Unlocked";
inline constexpr const char* kDontSpillBrowser = "DontSpillBrowser";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kGDPR = "GDPR";
inline constexpr const char* kTOS = "TOS";
inline constexpr const char* kReview = "Review";
inline constexpr const char* kPreviewAnswer = "PreviewAnswer";
inline constexpr const char* kCompleteStars = "CompleteStars";
inline constexpr const char* kTutorialStars = "TutorialStars";
inline constexpr const char* kFillBonusReward = "FillBonusReward";
inline constexpr const char* kDeepLinkReward = "DeepLinkReward";
inline constexpr const char* kNotEnoughCoins = "NotEnoughCoins";
inline constexpr const char* kShop = "Shop";
inline constexpr const char* kSubscription = "Subscription";
inline constexpr const char* kCosmetic = "Cosmetic";
inline constexpr const char* kCosmeticBrowser = "CosmeticBrowser";
inline constexpr const char* kGacha = "Gacha";
inline constexpr const char* kGachaBall = "GachaBall";
inline constexpr const char* kDailyReward = "DailyReward";
inline constexpr const char* kUnlockChest = "UnlockChest";
inline constexpr const char* kBonusLevelOffer = "BonusLevelOffer";
// Opened by nothing in the game; kept so its name is not reused.
inline constexpr const char* kChallenge = "Challenge";
// The event popups, each opened by its event's banner on the home screen.
inline constexpr const char* kEventValentine = "EventValentine";
inline constexpr const char* kEventEaster = "EventEaster";
inline constexpr const char* kEventMooncake = "EventMooncake";
inline constexpr const char* kEventWinter = "EventWinter";

}  // namespace veved::scenes
