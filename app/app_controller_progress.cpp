// Progress per level class, the results of finished levels, the chapter gate of the main
// levels and the level thumbnails.
#include <filesystem>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "modes/flow_table.h"
#include "modes/views/main_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/attribution_extension.h"
#include "services/moxo_controller.h"
#include "services/tracker.h"
#include "simulation/game_controller.h"

namespace veved {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using moxo::Tracker;

namespace {

// The line is dropped when no service controller exists, so callers need no check of their own.
void Verbose(const std::string& line) {
    if (auto* services = moxo::MoxoController::Instance()) services->VerboseLog(line);
}

// The social service's standard events for the level milestones that have one.
std::optional<platform::sdk::Social::StandardEvent> SocialMilestone(int64_t level) {
    using E = platform::sdk::Social::StandardEvent;
    // Levels outside these four give no event, and CompleteLevel then skips the standard event for
    // them.
    switch (level) {
        case 20:
            return E::Search;
        case 30:
            return E::AddedToWishlist;
        case 40:
            return E::AddedToCart;
        case 60:
            return E::CompletedRegistration;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The main class keeps its own base name: "main" gives "legacy_level" and "main" with "12" gives
// "legacy_level_12", while a class "x" gives "level_x_12". The bare key holds the current level, a
// number the stars, a number with "_playtime" the seconds, and "completed" the challenge flag.
// Changing the format would cut players off from their saved progress.
std::string AppController::GetLevelPrefsKey(const std::string& levelClass,
                                            const std::string& subKey) {
    std::string base = levelClass == "main" ? "legacy_level" : "level_" + levelClass;
    return subKey.empty() ? base : base + "_" + subKey;
}

// Levels count from 1, so a missing key and a stored 0 both mean level 1. That 1 is written back,
// which makes this read also a write. Before the store is ready the answer is 1 and nothing is
// saved.
int64_t AppController::GetLevelCurrent(const std::string& levelClass) {
    if (!SecurePrefs::IsInitialized()) return 1;
    const std::string key = GetLevelPrefsKey(levelClass);
    int64_t level = SecurePrefs::HasKey(key) ? SecurePrefs::GetLong(key) : 0;
    if (level == 0) {
        SecurePrefs::SetLong(key, 1);
        return 1;
    }
    return level;
}

// The level is stored without a range check; a 0 saved here reads back as 1 through
// GetLevelCurrent.
void AppController::ChooseLevel(const std::string& levelClass, int64_t level) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetLong(GetLevelPrefsKey(levelClass), level);
}

std::string AppController::CurrentLevelID() const {
    return flows::FormatLevelID("10", CurrentLevel());
}

// CompleteLevel takes 0 as a level not yet finished with stars, and the level gate and the search
// for the latest level count only values above 0.
int32_t AppController::GetLevelStars(const std::string& levelClass, int64_t level) {
    if (!SecurePrefs::IsInitialized()) return 0;
    return SecurePrefs::GetInt(GetLevelPrefsKey(levelClass, std::to_string(level)));
}

// Only the stars of this one level go; its playtime, the star total and the highest level keep
// their values.
void AppController::ResetLevel(const std::string& levelClass, int64_t level) {
    if (SecurePrefs::IsInitialized())
        SecurePrefs::DeleteKey(GetLevelPrefsKey(levelClass, std::to_string(level)));
}

int64_t AppController::GetLatestCompletedLevel(const std::string& levelClass) const {
    if (!SecurePrefs::IsInitialized()) return 0;
    const std::string key = PrefsHighestLevel + levelClass;
    const int64_t stored = SecurePrefs::GetLong(key);
    // The stored value is final unless it is 0 while level 1 has stars. A new player has neither,
    // so the scan over the whole list is skipped for them.
    if (stored != 0 || GetLevelStars(levelClass, 1) <= 0) return stored;
    // Saves from before the key existed: the last level with stars.
    int64_t last = 0;
    const int64_t count = GetLevelCount(levelClass);
    for (int64_t n = 1; n <= count; ++n)
        if (GetLevelStars(levelClass, n) > 0) last = n;
    // Saved so that the scan need not run again. Gaps do not matter: stars on levels 1, 2 and 5
    // give 5.
    SecurePrefs::SetLong(key, last);
    return last;
}

int64_t AppController::CurrentStars() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(PrefsStars) : 0;
}

void AppController::CompleteLevel(const std::string& levelClass, int64_t level, int32_t stars,
                                  float totalActivePlaytime) {
    if (!SecurePrefs::IsInitialized()) return;
    const bool main = levelClass == "main";
    const int32_t old = GetLevelStars(levelClass, level);
    // Only an improvement counts. Going from 2 stars to 3 adds 1 to the total, and a replay with
    // fewer or equal stars changes neither the total nor the level's own entry.
    if (stars > old) {
        if (main) SecurePrefs::AddLong(PrefsStars, stars - old);
        SecurePrefs::SetInt(GetLevelPrefsKey(levelClass, std::to_string(level)), stars);
    }
    // The highest level never goes down when an earlier level is replayed. The stars are already
    // written here, so on a first finish of level 1 the lookup may find them by its scan, store 1
    // itself and leave nothing to do.
    if (GetLatestCompletedLevel(levelClass) < level)
        SecurePrefs::SetLong(PrefsHighestLevel + levelClass, level);
    if (!main) {
        // Other classes end here: they add nothing to the star total and send none of the reports
        // or callbacks below.
        if (level >= GetLevelCount(levelClass)) SetChallengeCompleted(levelClass, true);
        return;
    }

    auto& social = platform::sdk::SocialService();
    // The stars from before this call decide, so old must be read before the new value is written.
    // A replay of a level that already has stars skips this block.
    if (old == 0) {
        const std::string unlock = "unlockLevel." + std::to_string(level);
        Tracker::Log(unlock, {Tracker::PayloadBasic()});
        // The event above names the level just finished, this payload the one it opens: finishing
        // 7 logs "unlockLevel.7" with a payload for level 8.
        Tracker::Log("player.unlockLevel",
                     {PayloadUnlockLevel(level + 1), Tracker::PayloadBasic()});
        if (moxo::AttributionExtension::IsUnlockLevelMilestone(level)) {
            moxo::AttributionExtension::TrackUnlockLevel(level);
            // The level must pass the milestone test above as well as have a standard event, and
            // the social service must be running. Otherwise only the attribution call is made.
            if (auto event = SocialMilestone(level); event && social.IsInitialized()) {
                social.LogStandardEvent(*event, {});
                Verbose(std::string("Social event ") + platform::sdk::StandardEventName(*event) +
                        " for level " + std::to_string(level));
            }
        }
        // Called after the stars and the highest level are stored, so listeners that read progress
        // see the new values. Either callback may be unset.
        if (onUpdateChallengeLevelStates) onUpdateChallengeLevelStates(*this);
        if (onRaceMainLevelCompleted) onRaceMainLevelCompleted(*this);
    }
    // Unlike the first-finish block this runs on replays too, as long as the finish earned at
    // least one star.
    if (stars >= 1) {
        Tracker::Log("player.successLevel",
                     {Tracker::PayloadBasic(), PayloadLevel(stars, totalActivePlaytime)});
        if (social.IsInitialized())
            social.LogAppEvent("unlockLevel." + std::to_string(level),
                               {{"star", std::to_string(stars)}});
        UpdateOAPlayerData();
        platform::sdk::MissionReport report;
        auto* game = GameController::Instance();
        // The running game's level is preferred; the argument serves when no game controller
        // exists.
        report.level = game ? game->CurrentLevel() : level;
        // Retries count from 0 and attempts from 1, so a level won with no retry is attempt 1.
        report.attempt = flows::MainFlowView::retryCount + 1;
        report.score = stars;
        // This amount goes into the report only; no coins are added to the wallet here. Without
        // the remote value it is 0.
        const int32_t reward =
            RemoteVars::Has("levelReward") ? RemoteVars::Get<int32_t>("levelReward") : 0;
        report.reward = platform::sdk::RewardRecord{"level_complete", {{"coin", "coin", reward}}};
        report.missionType = "Level";
        report.additionalData = LoadoutPayload();
        platform::sdk::Publisher().Mission(platform::sdk::MissionStep::Completed, report);
    }
}

void AppController::SetChallengeCompleted(const std::string& levelClass, bool completed) {
    if (SecurePrefs::IsInitialized())
        SecurePrefs::SetBool(GetLevelPrefsKey(levelClass, "completed"), completed);
}

bool AppController::IsChallengeCompleted(const std::string& levelClass) const {
    const std::string key = GetLevelPrefsKey(levelClass, "completed");
    // A stored flag wins, even a stored false. Only without one is the answer worked out from the
    // highest finished level.
    if (SecurePrefs::IsInitialized() && SecurePrefs::HasKey(key)) return SecurePrefs::GetBool(key);
    return GetLatestCompletedLevel(levelClass) >= GetLevelCount(levelClass);
}

float AppController::IncrementLevelPlaytime(const std::string& levelClass, int64_t level,
                                            float seconds) {
    if (!SecurePrefs::IsInitialized()) return 0;
    // The time sits beside the stars under its own key, such as "legacy_level_7_playtime", so
    // resetting one leaves the other.
    return SecurePrefs::AddFloat(GetLevelPrefsKey(levelClass, std::to_string(level) + "_playtime"),
                                 seconds);
}

void AppController::ResetLevelPlaytime(const std::string& levelClass, int64_t level) {
    if (SecurePrefs::IsInitialized())
        SecurePrefs::SetFloat(GetLevelPrefsKey(levelClass, std::to_string(level) + "_playtime"), 0);
}

int64_t AppController::GetLevelChapter(int64_t level) {
    // Rounded up, so levels 1..10 are chapter 1 (and 0 or less chapter 0).
    if (level <= 0) return level / LevelsPerChapter;
    // Adding one less than the chapter size rounds up: with 10 levels per chapter, level 10 gives
    // 19 / 10 = 1 and level 11 gives 20 / 10 = 2.
    return (level + LevelsPerChapter - 1) / LevelsPerChapter;
}

int64_t AppController::GetStarsNeededInChapter(int64_t chapter) {
    // Chapter 1 needs 0 stars and each later chapter one more full share, so chapter 3 needs two
    // shares.
    return StarsNeededEachChapter * chapter - StarsNeededEachChapter;
}

bool AppController::IsChapterUnlocked(int64_t chapter) {
    return CurrentStars() >= GetStarsNeededInChapter(chapter);
}

// Two gates apply: the star total must open the chapter, then the levels inside it open in order.
bool AppController::IsLevelUnlocked(int64_t level) {
    const int64_t chapter = GetLevelChapter(level);
    if (!IsChapterUnlocked(chapter)) return false;
    // The first level of an open chapter needs no finished level before it, so unfinished levels
    // of the previous chapter do not block it.
    if (level % LevelsPerChapter == 1) return true;
    const int64_t first = LevelsPerChapter * chapter - (LevelsPerChapter - 1);
    // Starting just before the chapter means that without stars in it only its first level is
    // open. The loop keeps the last level with stars and ignores gaps: in chapter 2 of ten levels,
    // stars on 11 and 13 give a top of 13, so 14 is open and 15 is not.
    int64_t top = first - 1;
    for (int64_t n = first; n <= first + LevelsPerChapter - 1; ++n)
        if (GetLevelStars(n) > 0) top = n;
    return level <= top + 1;
}

std::string AppController::LevelPreviewPath(int64_t level, const std::string& filePrefix) {
    auto* services = moxo::MoxoController::Instance();
    // An empty path tells the callers that there is no data folder to read from or write to.
    if (!services) return {};
    return services->PersistentDataPath() + "/" + filePrefix + std::to_string(level) + ".png";
}

bool AppController::HasCustomLevelPreview(int64_t level, const std::string& filePrefix) {
    const std::string path = LevelPreviewPath(level, filePrefix);
    std::error_code ec;
    // The error code overload turns a file system error into false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::optional<engine::Picture> AppController::GetLevelPreview(int64_t level,
                                                              const std::string& filePrefix) const {
    // A saved thumbnail comes before the level list's own. If it exists but cannot be decoded, a
    // small blank picture is returned, and the list's preview is not tried.
    if (HasCustomLevelPreview(level, filePrefix)) {
        if (auto picture = engine::Picture::LoadPng(LevelPreviewPath(level, filePrefix)))
            return picture;
        // As a texture made at 4 x 4 that the decoder could not resize.
        engine::Log::Warning("The level thumbnail " + LevelPreviewPath(level, filePrefix) +
                             " is not a PNG.");
        return engine::Picture(4, 4);
    }
    auto path = mainLevelList.LoadLevelPreview(level);
    if (!path) return std::nullopt;
    return engine::Picture::LoadPng(engine::Resources::FullPath(*path));
}

bool AppController::SaveLevelPreview(int64_t level, const engine::Picture& picture,
                                     const std::string& filePrefix) {
    const std::string path = LevelPreviewPath(level, filePrefix);
    // These two cases fail without a log line; only a failed write is logged.
    if (path.empty() || picture.empty()) return false;
    if (!picture.SavePng(path)) {
        engine::Log::Error("Could not write the level thumbnail " + path + ".");
        return false;
    }
    return true;
}

}  // namespace veved
