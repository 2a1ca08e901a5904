// The challenge-mode buttons in their locked, open and completed states, their texts in the
// player's language, and the challenges badge's count.
#include <functional>

#include "engine/core/handle.h"
#include "menus/widgets/button_challenge.h"
#include "menus/widgets/challenges_menu_badge.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::Localization;
using veved::AppController;
using veved::BuildChallengeButton;
using veved::ButtonChallengeDontSpill;
using veved::ButtonChallengePrecise;
using veved::ChallengeButtonKind;
using veved::ChallengesMenuBadge;

// Widgets are built under a canvas while main level 1 is running, and progress is made through the
// AppController, as play would do it.
class ChallengeButtonsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        holder = engine::GameObject::Create("Holder");
        brisvel::kit::ScreenCanvas(*holder, brisvel::kit::order::kScreen);
    }
    // Completes the levels from first to last, both included. Levels already done may be completed
    // again, which the rows of the first test rely on.
    static void Star(const char* levelClass, int64_t first, int64_t last) {
        for (int64_t n = first; n <= last; ++n)
            AppController::Instance()->CompleteLevel(levelClass, n, 1, 0);
    }
    // An empty reference counts as not shown. Only the object's own flag is read, so a hidden
    // parent goes unnoticed.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static bool Tappable(veved::ButtonChallenge* b) { return b->button.Get()->interactable; }
    engine::GameObject* holder = nullptr;
};

TEST_F(ChallengeButtonsTest, DontSpillShowsItsLockCoversAndAFinishedSetAsCompleted) {
    // The rows share one session and progress is never taken back, so they must stay in order from
    // least to most progress. Locked and tappable are separate: the rows with the second and third
    // covers are locked, yet can be tapped.
    struct Row {
        const char* name;
        std::function<void()> progress;
        bool locked, cover2, cover3, tappable, browse;
    } rows[] = {
        {"before the unlock level", [] {}, true, false, false, false, false},
        {"level 10 done: open at its progress", [] { Star("main", 1, 10); }, false, false, false,
         true, false},
        {"part 1 done and main 25 not: the second cover, tappable",
         [] {
             // Main level 25 is still open here, and that is what keeps part 2 under its cover.
             Star("main", 1, 10);
             Star("dont_drop", 1, 10);
         },
         true, true, false, true, false},
        {"main 25 done and 60 not, part 2 done: the third cover",
         [] {
             // Level 25 lifts the second cover, and finishing levels 11 to 15 brings up the third,
             // which waits for main level 60.
             Star("main", 1, 25);
             Star("dont_drop", 1, 15);
         },
         true, false, true, true, false},
        {"a finished set is open and completed, not locked",
         [] {
             Star("main", 1, 25);
             Star("dont_drop", 1, 20);
             // The completed flag is stored apart from the levels, so the test sets it itself.
             // Main level 60 is still not done, yet no cover is shown.
             AppController::SetChallengeCompleted("dont_drop", true);
         },
         false, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.progress();
        // The button is built after the progress was made, so it must read its state while being
        // built; no UpdateUI is called here. The cast is unchecked and holds only while this kind
        // builds this class.
        auto* b = static_cast<ButtonChallengeDontSpill*>(
            BuildChallengeButton(ChallengeButtonKind::DontSpill, holder, {0.5f, 0.5f}, {}));
        EXPECT_EQ(b->IsLocked(), row.locked);
        EXPECT_EQ(Shown(b->panelLocked2), row.cover2);
        EXPECT_EQ(Shown(b->panelLocked3), row.cover3);
        // The plain lock shows only when neither of the other covers does, so at most one of the
        // three is visible.
        EXPECT_EQ(Shown(b->panelLocked), row.locked && !row.cover2 && !row.cover3);
        EXPECT_EQ(Tappable(b), row.tappable);
        EXPECT_EQ(Shown(b->browseIcon), row.browse);
        if (row.locked) {
            // The text names level 10 in every locked row, even where another cover hides the
            // plain lock.
            EXPECT_EQ(b->lockedText.Get()->text,
                      Localization::GetText("challenge_unlock", {{"0", "10"}}));
        }
        engine::GameObject::Destroy(b->gameObject());
    }
}

TEST_F(ChallengeButtonsTest, PreciseReadsItsLockInThePlayersLanguage) {
    auto* b = static_cast<ButtonChallengePrecise*>(
        BuildChallengeButton(ChallengeButtonKind::Precise, holder, {0.5f, 0.5f}, {}));
    // Read from the controller, so the test holds when levels are added.
    const std::string total = std::to_string(AppController::Instance()->TotalChallengeLevels());
    EXPECT_TRUE(b->IsLocked());
    EXPECT_EQ(b->lockedText.Get()->text, "Clear " + total + " challenge levels");
    // The button stays alive through the change, and no UpdateUI is called, so it must follow the
    // language by itself.
    Localization::ChangeLanguage("ZH");
    EXPECT_EQ(b->lockedText.Get()->text, "通关 " + total + " 挑战关卡")
        << "refreshed on the change";
    Localization::ChangeLanguage("EN");

    Star("challenge", 1, AppController::Instance()->TotalChallengeLevels());
    // The button was built before these levels were done, so it is asked to read the progress
    // again.
    b->UpdateUI();
    EXPECT_FALSE(b->IsLocked());
    EXPECT_TRUE(Tappable(b));
    // Opening the mode finishes none of its levels, so the count starts at 0.
    EXPECT_EQ(b->progressText.Get()->text,
              "0/" + std::to_string(AppController::Instance()->GetLevelCount("precise")));
}

TEST_F(ChallengeButtonsTest, FlippyOpensAtItsLevelAndShowsTheBestScore) {
    auto* b = BuildChallengeButton(ChallengeButtonKind::FlippyGlass, holder, {0.5f, 0.5f}, {});
    auto* flippy = static_cast<veved::ButtonChallengeFlippyGlass*>(b);
    EXPECT_TRUE(b->IsLocked());
    EXPECT_EQ(flippy->lockedText.Get()->text,
              Localization::GetText("challenge_unlock", {{"0", "20"}}));
    Star("main", 1, 20);
    // The 7 passed here comes back as the progress text below: this mode shows a score where the
    // precise mode shows levels done out of a total.
    AppController::Instance()->CompleteLevel("flip", 1, 7, 0);
    b->UpdateUI();
    EXPECT_FALSE(b->IsLocked());
    EXPECT_EQ(flippy->progressText.Get()->text, "7");
}

TEST_F(ChallengeButtonsTest, TheBadgeCountsNewChallengesAndHidesAtNone) {
    auto* badge = veved::BuildChallengesMenuBadge(holder);
    // With no new challenges, both backgrounds are disabled and the text object is inactive, so no
    // "0" is seen.
    EXPECT_FALSE(badge->background.Get()->enabled());
    EXPECT_FALSE(badge->background2.Get()->enabled());
    EXPECT_FALSE(badge->text.Get()->gameObject()->activeSelf());
    brisvel::SecurePrefs::SetInt("challenge_level_badge_menu", 3);
    // Storing the count does not redraw the badge; this static call makes the live badges read it
    // again.
    ChallengesMenuBadge::RefreshBadges();
    EXPECT_TRUE(badge->background.Get()->enabled());
    EXPECT_TRUE(badge->text.Get()->gameObject()->activeSelf());
    EXPECT_EQ(badge->text.Get()->text, "3");
    engine::GameObject::Destroy(badge->gameObject());
    Frames(1);
    // A destroyed badge must leave the static list, or a later refresh would still find it there.
    // The frame before lets the removal finish.
    EXPECT_TRUE(ChallengesMenuBadge::activeBadges.empty());
}

}  // namespace
}  // namespace session_test
