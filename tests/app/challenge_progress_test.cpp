// Challenge progression: which challenge levels open for which progress, the badges they raise,
// the Roz'u Dovaz part gates and the one-time announcements of the modes.
#include <set>

#include "app_fixture.h"
#include "menus/roz_u_dovaz_unlocked_controller.h"
#include "menus/tutorial_challenges_controller.h"

namespace app_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;

// The tests write stars straight into the saved prefs, have the controller go over the challenge
// levels, and read back which levels are open and which badges are up. Progress lives in the
// prefs, so within a test it adds up from step to step and the order of the steps matters. A test
// that needs a clean slate calls FreshRun and then takes a new controller with MakeApp. The
// queries are static, while the pass over the levels and the announcements go through app.
class ChallengeProgressTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = MakeApp();
        // The expected sets below are written for 18 levels. A fatal failure in SetUp keeps the
        // test body from running, so a changed count shows up here first.
        ASSERT_EQ(app->TotalChallengeLevels(), 18);
    }
    // Writes the prefs only and runs no challenge pass, so a test has to start the pass itself.
    // With last below first nothing is written, which is how a case with 0 main levels works.
    static void Star(const std::string& levelClass, int64_t first, int64_t last, int32_t s = 3) {
        for (int64_t n = first; n <= last; ++n)
            SecurePrefs::SetInt(AppController::GetLevelPrefsKey(levelClass, std::to_string(n)), s);
    }
    // The flip score sits under the key of flip level 1, in the place where other levels keep
    // their stars, so values such as 9 and 10 are valid here.
    static void FlipScore(int32_t score) { Star("flip", 1, 1, score); }
    static std::set<int64_t> Open() {
        std::set<int64_t> out;
        // Looks two levels past the last one, so a level wrongly opened beyond 18 would appear in
        // the set.
        for (int64_t n = 1; n <= 20; ++n)
            if (AppController::IsChallengeLevelUnlocked(n)) out.insert(n);
        return out;
    }
    static std::set<int64_t> Range(int64_t first, int64_t last) {
        std::set<int64_t> out;
        for (int64_t n = first; n <= last; ++n) out.insert(n);
        return out;
    }
    AppController* app = nullptr;
};

TEST_F(ChallengeProgressTest, LevelsOpenWithTheMainLevelsAndPastTwelveOnlyForProvenPlayers) {
    // The expected sets fit one challenge level for every five main levels: 65 reaches 13, 70
    // reaches 14 and 90 reaches 18. Past 12 a flip score of 10 and 12 completed challenge levels
    // are needed as well, so 90 main levels with only 11 completed still stop at 12.
    struct Case {
        const char* what;
        int64_t mainStarred;  // main levels 1..this have stars
        int32_t flip;
        std::set<int64_t> completed;  // challenge levels with stars
        std::set<int64_t> open;
    } cases[] = {
        {"a flip score of 9 stops at 12", 65, 9, Range(1, 12), Range(1, 12)},
        {"10 and 12 completed open 13", 65, 10, Range(1, 12), Range(1, 13)},
        {"11 completed are not enough", 90, 10, Range(1, 11), Range(1, 12)},
        {"12 completed among 1..14 open 14", 70, 10, Range(2, 13), Range(1, 14)},
        {"everything opens everything", 90, 10, Range(1, 12), Range(1, 18)},
        {"main level 5 alone opens 1", 5, 0, {}, {1}},
        {"nothing starred opens nothing", 0, 10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh run the stars and open levels of one case would leak into the next, and
        // the last two cases could not expect one level and none.
        harness::FreshRun();
        app = MakeApp();
        Star("main", 1, c.mainStarred);
        FlipScore(c.flip);
        for (int64_t n : c.completed) Star("challenge", n, n);
        app->UpdateChallengeLevelStates();
        EXPECT_EQ(Open(), c.open);
        // Nothing has cleared the menu badge since the fresh run, so it must equal the number of
        // levels that opened.
        EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), int32_t(c.open.size()));
    }
}

TEST_F(ChallengeProgressTest, ALevelRaisesItsBadgesOnlyTheFirstTimeItOpens) {
    AppController::UnlockChallengeLevel(3);
    AppController::UnlockChallengeLevel(3);
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 1);
    EXPECT_TRUE(AppController::IsChallengeLevelTabBadgeEnabled());
    EXPECT_TRUE(AppController::IsChallengeLevelBadgeEnabled(3));
    EXPECT_FALSE(AppController::IsChallengeLevelBadgeEnabled(4));

    // The menu clears what the player has seen; a pass over open levels raises nothing again.
    AppController::RemoveChallengeLevelMenuBadge();
    AppController::RemoveChallengeLevelBadge(3);
    // Fifteen main levels earn challenge levels 1 to 3. Level 3 is open already, so the cleared
    // menu badge climbs from 0 to 2 and the second pass adds nothing.
    Star("main", 1, 15);
    app->UpdateChallengeLevelStates();
    app->UpdateChallengeLevelStates();
    EXPECT_EQ(Open(), (std::set<int64_t>{1, 2, 3}));
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 2) << "levels 1 and 2, once each";
    EXPECT_FALSE(AppController::IsChallengeLevelBadgeEnabled(3));

    // A mode's tab counts in the same menu badge as the levels: 2 becomes 3, and enabling a tab
    // that is already on leaves it there.
    AppController::EnableChallengeTabBadge("flip");
    AppController::EnableChallengeTabBadge("flip");
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 3);
    EXPECT_TRUE(AppController::IsChallengeTabBadgeEnabled("flip"));
    AppController::RemoveChallengeTabBadge("flip");
    EXPECT_FALSE(AppController::IsChallengeTabBadgeEnabled("flip"));

    // The reward is 150 times the level number, so level 18 gives 18 * 150 = 2700.
    EXPECT_EQ(AppController::CalculateChallengeLevelReward(1), 150);
    EXPECT_EQ(AppController::CalculateChallengeLevelReward(18), 2700);
}

TEST_F(ChallengeProgressTest, AFirstMainCompletionRunsTheChallengePass) {
    // The test gives main levels 1 to 4 no stars, so challenge level 1 depends on main level 5
    // itself and not on a count.
    app->CompleteLevel("main", 5, 2, 10.0f);
    EXPECT_TRUE(AppController::IsChallengeLevelUnlocked(1));
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 1);
}

TEST_F(ChallengeProgressTest, TheListBuiltAtStartOpensWhatTheSavedProgressEarned) {
    harness::FreshRun();
    // The stars must be in the prefs before MakeApp, because no pass is called here. Twelve main
    // levels are past 5 and 10 but short of 15, hence levels 1 and 2.
    Star("main", 1, 12);
    app = MakeApp();
    EXPECT_EQ(Open(), (std::set<int64_t>{1, 2}));
}

TEST_F(ChallengeProgressTest, RozuDovazPartsOpenWithTheirChallengeLevelsAndMainLevels) {
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas must capture nothing; they can still call Star
        // because it is static.
        void (*progress)();
        bool open[4];  // Roz'u Dovaz levels 1, 11, 16, 21
    } steps[] = {
        {"before main level 10", [] {}, {false, false, false, false}},
        {"main level 10", [] { Star("main", 10, 10); }, {true, false, false, false}},
        {"challenge levels 1..5", [] { Star("challenge", 1, 5); }, {true, false, false, false}},
        {"and main level 25", [] { Star("main", 25, 25); }, {true, true, false, false}},
        {"challenge levels 6..11", [] { Star("challenge", 6, 11); }, {true, true, false, false}},
        {"main level 60", [] { Star("main", 60, 60); }, {true, true, false, false}},
        {"challenge level 12", [] { Star("challenge", 12, 12); }, {true, true, true, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Nothing is reset between steps: each one adds to the progress before it, and the checks
        // after the loop build on the sum.
        s.progress();
        const int64_t levels[] = {1, 11, 16, 21};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(AppController::IsChallengeDontSpillLevelUnlocked(levels[i]), s.open[i])
                << levels[i];
    }
    EXPECT_TRUE(AppController::IsChallengeDontSpillLevelUnlocked(15));
    EXPECT_TRUE(AppController::IsChallengeDontSpillLevelUnlocked(20));
    EXPECT_FALSE(AppController::IsChallengeDontSpillLevelUnlocked(0));
    // Levels 1 to 10 are part 1, 11 to 15 part 2 and 16 to 20 part 3. Anything outside falls back
    // to part 1, so the part number does not tell whether a level exists.
    const std::pair<int64_t, int64_t> parts[] = {{1, 1},  {10, 1}, {11, 2}, {15, 2}, {16, 3},
                                                 {20, 3}, {21, 1}, {0, 1},  {-4, 1}};
    for (auto [level, part] : parts)
        EXPECT_EQ(AppController::GetDontSpillPartFromLevel(level), part) << level;

    // Main levels 10, 25 and 60 have stars by now and flip is still closed, so it waits for level
    // 20 itself.
    EXPECT_FALSE(AppController::IsChallengeFlippyUnlocked());
    Star("main", 20, 20);
    EXPECT_TRUE(AppController::IsChallengeFlippyUnlocked());
    EXPECT_FALSE(app->IsChallengePreciseUnlocked());
    // The steps above starred challenge levels 1 to 12; these six complete all 18.
    Star("challenge", 13, 18);
    EXPECT_TRUE(app->IsChallengePreciseUnlocked());
}

TEST_F(ChallengeProgressTest, EachModeIsAnnouncedOnceAsTheClassicLevelsGoOn) {
    int skips = 0;
    auto skip = [&] { ++skips; };
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(9, skip));

    Star("main", 1, 10);
    EXPECT_TRUE(app->AttemptToShowChallengeUnlockedTutorial(10, skip));
    ASSERT_EQ(app->tutorialRequests.size(), 1u);
    EXPECT_EQ(app->tutorialRequests[0].name, "TutorialChallenges 0");
    EXPECT_EQ(veved::TutorialChallengesController::challengeType,
              veved::TutorialChallengesController::ChallengeType::DontSpill);
    app->tutorialRequests[0].onSkip();
    EXPECT_EQ(skips, 1) << "the popup's skip runs the caller's action";
    EXPECT_TRUE(AppController::IsChallengeTabBadgeEnabled("dont_drop"));
    EXPECT_TRUE(AppController::IsDontSpillBadgeEnabled(1));
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(11, skip)) << "once only";

    // The flip tab is marked without a popup.
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(20, skip));
    EXPECT_TRUE(AppController::IsChallengeTabBadgeEnabled("flip"));
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 2) << "dont_drop and flip";
    EXPECT_EQ(app->tutorialRequests.size(), 1u);

    // A refused call does not use up the announcement: the same call with 25 succeeds once the
    // part is open.
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(25, skip)) << "part 2 is not open";
    Star("main", 25, 25);
    Star("challenge", 1, 5);
    EXPECT_TRUE(app->AttemptToShowChallengeUnlockedTutorial(25, skip));
    EXPECT_EQ(app->tutorialRequests.back().name, "DontSpillPart2Unlocked 11 15");
    EXPECT_EQ(veved::DontSpillPart2UnlockedController::LevelStart, 11);
    EXPECT_EQ(veved::DontSpillPart2UnlockedController::LevelEnd, 15);
    EXPECT_TRUE(AppController::IsDontSpillBadgeEnabled(2));
    EXPECT_EQ(AppController::GetChallengeLevelMenuBadge(), 2) << "the dont_drop tab was on";

    Star("main", 60, 60);
    Star("challenge", 6, 12);
    // Part 3 is already open at this point, so only the level passed in holds the popup back.
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(59, skip)) << "part 3 from 60 on";
    EXPECT_TRUE(app->AttemptToShowChallengeUnlockedTutorial(60, skip));
    EXPECT_EQ(app->tutorialRequests.back().name, "DontSpillPart2Unlocked 16 20");
    EXPECT_TRUE(AppController::IsDontSpillBadgeEnabled(3));
    EXPECT_FALSE(app->AttemptToShowChallengeUnlockedTutorial(61, skip));
    EXPECT_EQ(app->tutorialRequests.size(), 3u);
}

}  // namespace
}  // namespace app_test
