// Challenge progression: when each challenge level and mode opens, the flags and badges of the
// challenges menu, and the one-time announcements of a newly opened mode.
#include <cmath>
#include <string>

#include "app/app_controller.h"
#include "engine/core/scene.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/roz_u_dovaz_unlocked_controller.h"
#include "menus/scene_names.h"
#include "menus/tutorial_challenges_controller.h"
#include "services/moxo_controller.h"

namespace veved {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

// Decides which challenge content is open and records it, with its badges and one-time
// announcements, as flags in SecurePrefs. Progress comes from stars: main levels and completed
// challenges open further levels, and remote variables set the main level that opens each mode.
// UpdateChallengeLevelStates stores unlocks for numbered levels, whereas the mode checks are
// worked out afresh on each call. AttemptToShowChallengeUnlockedTutorial uses those checks to
// raise badges and open popups, remembering each announcement under its own key.
constexpr const char* kUnlocked = "challenge_level_unlocked_";
constexpr const char* kPlayable = "challenge_level_playable_";
constexpr const char* kFailed = "challenge_level_failed_";
// An integer count shared by level unlocks and mode tabs, unlike the other badge keys, which are
// flags.
constexpr const char* kBadgeMenu = "challenge_level_badge_menu";
constexpr const char* kBadgeTab = "challenge_level_badge_tab";
constexpr const char* kBadgeLevel = "challenge_level_badge_level_";
constexpr const char* kBadgeModeTab = "challenge_badge_tab_";
constexpr const char* kBadgeDontSpillPart = "challenge_dont_spill_badge_part_";
constexpr const char* kTutorialDontSpill = "tutorial_challenge_dont_spill";
constexpr const char* kTutorialDontSpillPart2 = "tutorial_challenge_dont_spill_part_2";
constexpr const char* kTutorialDontSpillPart3 = "tutorial_challenge_dont_spill_part_3";
constexpr const char* kTutorialFlippy = "tutorial_challenge_flippy_glass";

std::string Key(const char* base, int64_t n) { return base + std::to_string(n); }

void Verbose(const std::string& line) {
    if (auto* services = moxo::MoxoController::Instance()) services->VerboseLog(line);
}

bool MainStarred(int64_t level) { return AppController::GetLevelStars(level) > 0; }

// Frame by frame until the popup's controller is up, then its skip runs the request's action.
template <typename Popup>
engine::Routine HandSkip(std::function<void()> onSkip) {
    while (!Popup::Instance()) co_await engine::Wait::NextFrame();
    // The action is a by-value coroutine parameter, so it lives in the coroutine frame across the
    // waits and is still there when the popup appears.
    Popup::Instance()->onSkip.Add(std::move(onSkip));
}

// Loads the popup on top; false when it is not in the game.
bool OpenPopup(const char* scene, const std::string& request) {
    // An unregistered scene is only logged, and the false result stops the caller from starting a
    // routine that would wait for a popup that never comes.
    if (!engine::SceneManager::IsRegistered(scene)) {
        Verbose("Would open " + request);
        return false;
    }
    Verbose("Open " + request);
    Steps().load(scene);
    return true;
}

int64_t DontSpillUnlockLevel() { return RemoteVars::Get<int32_t>("challengeDontSpillLevelUnlock"); }
int64_t FlippyUnlockLevel() { return RemoteVars::Get<int32_t>("challengeFlippyLevelUnlock"); }

}  // namespace

bool AppController::IsChallengeLevelUnlocked(int64_t n) {
    return SecurePrefs::GetBool(Key(kUnlocked, n));
}
bool AppController::IsChallengeLevelPlayable(int64_t n) {
    return SecurePrefs::GetBool(Key(kPlayable, n));
}
void AppController::MarkChallengeLevelPlayable(int64_t n) {
    SecurePrefs::SetBool(Key(kPlayable, n), true);
}
bool AppController::IsChallengeLevelFailed(int64_t n) {
    return SecurePrefs::GetBool(Key(kFailed, n));
}
void AppController::MarkChallengeLevelFailed(int64_t n) {
    SecurePrefs::SetBool(Key(kFailed, n), true);
}
bool AppController::IsChallengeLevelCompleted(int64_t n) {
    return GetLevelStars("challenge", n) > 0;
}

void AppController::UnlockChallengeLevel(int64_t n) {
    // The badges go up only on the first unlock, so a repeated call neither inflates the menu
    // count nor brings back a badge the player has cleared.
    if (!IsChallengeLevelUnlocked(n)) {
        SecurePrefs::AddInt(kBadgeMenu, 1);
        SecurePrefs::SetBool(kBadgeTab, true);
        SecurePrefs::SetBool(Key(kBadgeLevel, n), true);
    }
    SecurePrefs::SetBool(Key(kUnlocked, n), true);
}

void AppController::UpdateChallengeLevelStates() {
    // Read once before the loop, as the flip score is the same condition for every later level.
    const int32_t flip = GetLevelStars("flip", 1);
    const int64_t total = TotalChallengeLevels();
    if (total < 1) return;
    int64_t completed = 0;  // among the challenge levels 1..n
    for (int64_t n = 1; n <= total; ++n) {
        // Counted before the gate below, so level n itself is included: at level 13, twelve
        // completions among levels 1 to 13 are enough.
        if (IsChallengeLevelCompleted(n)) ++completed;
        // Levels 13 and up open only for a player who has shown the flip mode and the first
        // challenges; the first level that fails this ends the pass.
        if (n > ChallengeLevelPart2MinLevel &&
            !(flip >= ChallengeLevelPart2FlippyScore && completed >= ChallengeLevelPart2MinLevel))
            break;
        // Each challenge level hangs on its own main level, a multiple of ChallengeLevelMinLevel.
        // If that were 5, challenge level 3 would need a star on main level 15. A missing star
        // skips just this level and the pass goes on, unlike the gate above, which ends it.
        if (MainStarred(ChallengeLevelMinLevel * n) && !IsChallengeLevelUnlocked(n)) {
            UnlockChallengeLevel(n);
            Verbose("Unlocked Challenge level " + std::to_string(n));
        }
    }
}

int64_t AppController::CalculateChallengeLevelReward(int64_t n) {
    // The product is formed in double and rounded once at the end, so a fractional multiplier is
    // not cut off early. In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double reward =
        double(n) * double(ChallengeLevelBasePrice) * double(ChallengeLevelRewardMultiplier);
    return int64_t(std::nearbyint(reward));  // halves to even
}

int32_t AppController::GetChallengeLevelMenuBadge() { return SecurePrefs::GetInt(kBadgeMenu); }
// Clears the whole count at once, whatever raised it; the tab, level and mode badges have their
// own keys and stay.
void AppController::RemoveChallengeLevelMenuBadge() { SecurePrefs::DeleteKey(kBadgeMenu); }
void AppController::RemoveChallengeLevelTabBadge() { SecurePrefs::DeleteKey(kBadgeTab); }
bool AppController::IsChallengeLevelTabBadgeEnabled() { return SecurePrefs::GetBool(kBadgeTab); }
bool AppController::IsChallengeLevelBadgeEnabled(int64_t n) {
    return SecurePrefs::GetBool(Key(kBadgeLevel, n));
}
void AppController::RemoveChallengeLevelBadge(int64_t n) {
    SecurePrefs::DeleteKey(Key(kBadgeLevel, n));
}

void AppController::EnableChallengeTabBadge(const std::string& mode) {
    const std::string key = kBadgeModeTab + mode;
    // The key's presence is the badge, so a second call while it is up does not add to the menu
    // count again. Once removed, a later call raises it anew; the tutorial flags are what keep
    // announcements to one time.
    if (SecurePrefs::HasKey(key)) return;
    SecurePrefs::AddInt(kBadgeMenu, 1);
    SecurePrefs::SetBool(key, true);
}
bool AppController::IsChallengeTabBadgeEnabled(const std::string& mode) {
    return SecurePrefs::HasKey(kBadgeModeTab + mode);
}
void AppController::RemoveChallengeTabBadge(const std::string& mode) {
    SecurePrefs::DeleteKey(kBadgeModeTab + mode);
}

void AppController::EnableDontSpillBadge(int64_t part) {
    SecurePrefs::SetBool(Key(kBadgeDontSpillPart, part), true);
}
bool AppController::IsDontSpillBadgeEnabled(int64_t part) {
    return SecurePrefs::GetBool(Key(kBadgeDontSpillPart, part));
}
void AppController::RemoveDontSpillBadge(int64_t part) {
    SecurePrefs::DeleteKey(Key(kBadgeDontSpillPart, part));
}

int64_t AppController::GetDontSpillPartFromLevel(int64_t level) {
    if (level >= 1 && level <= 10) return 1;
    if (level >= 11 && level <= 15) return 2;
    if (level >= 16 && level <= 20) return 3;
    // Levels outside 1 to 20 fall back to part 1, whereas IsChallengeDontSpillLevelUnlocked
    // refuses them.
    return 1;
}

bool AppController::IsChallengeDontSpillLevelUnlocked(int64_t level) {
    // The mode's own main level gates every part, including the first ten levels, which need
    // nothing more.
    if (!MainStarred(DontSpillUnlockLevel())) return false;
    auto allCompleted = [](int64_t first, int64_t last) {
        for (int64_t n = first; n <= last; ++n)
            if (!IsChallengeLevelCompleted(n)) return false;
        return true;
    };
    if (level >= 1 && level <= 10) return true;
    // Part 2 needs challenge levels 1 to 5 completed and a star on main level 25. Part 3 below
    // asks for challenges 6 to 12 and main level 60, without testing part 2's conditions again.
    if (level >= 11 && level <= 15) return allCompleted(1, 5) && MainStarred(25);
    if (level >= 16 && level <= 20) return allCompleted(6, 12) && MainStarred(60);
    return false;
}

bool AppController::IsChallengeFlippyUnlocked() { return MainStarred(FlippyUnlockLevel()); }

bool AppController::IsChallengePreciseUnlocked() const {
    // One unfinished challenge level keeps the mode shut. With a total of zero the loop does not
    // run and the result is true.
    for (int64_t n = 1; n <= TotalChallengeLevels(); ++n)
        if (!IsChallengeLevelCompleted(n)) return false;
    return true;
}

bool AppController::AttemptToShowChallengeUnlockedTutorial(int64_t classicModeLevel,
                                                           std::function<void()> onSkip) {
    // At most one popup is requested per call, and true tells the caller so; onSkip has then been
    // handed over. On false it has not been moved from, and nothing was announced by popup. The
    // mode's introduction comes first, so the later parts wait for another call.
    if (classicModeLevel >= DontSpillUnlockLevel() && !SecurePrefs::GetBool(kTutorialDontSpill)) {
        ShowTutorialChallenges(int32_t(TutorialChallengesController::ChallengeType::DontSpill),
                               std::move(onSkip));
        SecurePrefs::SetBool(kTutorialDontSpill, true);
        EnableChallengeTabBadge("dont_drop");
        EnableDontSpillBadge(1);
        return true;
    }
    // Flippy gets a badge but no popup, so the code carries on and the same call can still
    // announce a Don't Spill part.
    if (classicModeLevel >= FlippyUnlockLevel() && !SecurePrefs::GetBool(kTutorialFlippy)) {
        SecurePrefs::SetBool(kTutorialFlippy, true);
        EnableChallengeTabBadge("flip");
    }
    if (classicModeLevel < 25) return false;
    // The flag is set only when the announcement is made, so a player who reaches level 25 with
    // challenges unfinished is checked again on later calls. Asking about level 11, the part's
    // first level, applies the conditions of the whole part.
    if (!SecurePrefs::GetBool(kTutorialDontSpillPart2) && IsChallengeDontSpillLevelUnlocked(11)) {
        ShowTutorialDontSpillParts(11, 15, std::move(onSkip));
        SecurePrefs::SetBool(kTutorialDontSpillPart2, true);
        EnableChallengeTabBadge("dont_drop");
        EnableDontSpillBadge(2);
        return true;
    }
    // Part 3 has its turn once part 2 is not due: if both are ready at level 60, this call
    // announces levels 11 to 15 and the next one 16 to 20.
    if (classicModeLevel >= 60 && !SecurePrefs::GetBool(kTutorialDontSpillPart3) &&
        IsChallengeDontSpillLevelUnlocked(16)) {
        ShowTutorialDontSpillParts(16, 20, std::move(onSkip));
        SecurePrefs::SetBool(kTutorialDontSpillPart3, true);
        EnableChallengeTabBadge("dont_drop");
        EnableDontSpillBadge(3);
        return true;
    }
    return false;
}

// The request is kept with its skip action; the popup opens on top and hands its skip to it.
void AppController::ShowTutorialChallenges(int32_t challengeType, std::function<void()> onSkip) {
    // Set before the scene is loaded, so the popup can find its type in the static field when it
    // starts.
    TutorialChallengesController::challengeType =
        TutorialChallengesController::ChallengeType(challengeType);
    // The action is copied here and moved only into the routine below, so the stored request keeps
    // a working copy even when the scene cannot be opened.
    tutorialRequests.push_back({"TutorialChallenges " + std::to_string(challengeType), onSkip});
    if (!OpenPopup(scenes::kTutorialChallenges, tutorialRequests.back().name)) return;
    StartRoutine(HandSkip<TutorialChallengesController>(std::move(onSkip)));
}

void AppController::ShowTutorialDontSpillParts(int64_t levelStart, int64_t levelEnd,
                                               std::function<void()> onSkip) {
    // The level range travels through static fields too, and must be in place before OpenPopup.
    // Both later parts share this one scene and differ only in the range.
    DontSpillPart2UnlockedController::LevelStart = levelStart;
    DontSpillPart2UnlockedController::LevelEnd = levelEnd;
    tutorialRequests.push_back(
        {"DontSpillPart2Unlocked " + std::to_string(levelStart) + " " + std::to_string(levelEnd),
         onSkip});
    if (!OpenPopup(scenes::kDontSpillPart2Unlocked, tutorialRequests.back().name)) return;
    StartRoutine(HandSkip<DontSpillPart2UnlockedController>(std::move(onSkip)));
}

// The hook that a first main completion runs (CompleteLevel); every controller installs it.
bool AppController::InstallChallengeProgression() {
    // The controller arrives as an argument and nothing is captured, so installing the hook again
    // from another controller does no harm.
    onUpdateChallengeLevelStates = [](AppController& app) { app.UpdateChallengeLevelStates(); };
    return true;
}

}  // namespace veved
