// Challenge levels as the player meets them: 3 hearts, the revive for 5 every time they run
// out, the failed flag of every start, the hint's two faces, the win's star and coins, and the
// Precise presentation the last challenge opens once.
#include <functional>

#include "engine/core/handle.h"
#include "framework/popup_alert.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "menus/tutorial_challenges_controller.h"
#include "modes/views/challenge_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::flows::ChallengeFlowView;
namespace scenes = veved::scenes;

// Plays challenge levels through the running game: a test starts a level, loses or wins it, then
// reads hearts, panels, wallet and saved progress back from ChallengeFlowView and AppController. A
// replay brings a new view, so the helpers hold an engine::Ref to the old one and take its
// emptying as the sign that the screen has changed. The hearts outlive the view: StartChallenge
// sets them before the level starts, and later replays carry on with what is left.
class ChallengeFlowTest : public SessionTest {
protected:
    static ChallengeFlowView* View() { return engine::FindFirst<ChallengeFlowView>(); }
    // Counts a second as 60 frames, so the default 15 allows at most 900 steps. The condition is
    // looked at before each step, so one that already holds costs no frame.
    static bool Until(const std::function<bool()>& pred, float seconds = 15) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        // The loop ends on a step, so the state after the last frame still needs this look.
        return pred();
    }
    // ResetLives must come before StartGame, because the new view draws its hearts from those
    // counts. A failed ASSERT here leaves only this helper; the calling test runs on.
    static void StartChallenge(int64_t n, bool afterAdvert = false) {
        ChallengeFlowView::ResetLives(afterAdvert);
        ASSERT_TRUE(harness::StartGame("challenge", n));
        Frames(2);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // Gives hearts drawn first and hearts filled second; after one loss out of three that is {3,
    // 2}.
    static std::pair<int, int> Hearts(ChallengeFlowView* v) {
        int drawn = 0, filled = 0;
        for (auto* heart : v->panelLives.Get()->children()) {
            // A destroyed heart may still be listed among the children and would spoil both
            // counts.
            if (heart->IsDestroyed()) continue;
            ++drawn;
            // The first child is the filling, so each heart must have at least one child; its
            // active flag adds 1 or 0.
            filled += heart->children().front()->activeSelf();
        }
        return {drawn, filled};
    }
    // The water goes with no line drawn until the level replays or the revive is up.
    static void LoseOnce() {
        // Taken before the water goes, since the test below needs to know whether this very view
        // is still alive.
        engine::Ref<ChallengeFlowView> old = View();
        Level()->StartSimulation();
        ASSERT_TRUE(Until(
            [&] {
                // Two ways out: the old view is gone and a new one stands with the fade over, or
                // the old one stays and shows the revive. View() is checked as well because the
                // old screen can be gone before the new one exists.
                return (!old.Get() && View() && !veved::PanelFade::IsFading()) ||
                       (old.Get() && Shown(old->panelRetryRV));
            },
            30));
        Frames(2);
    }
    static bool AdvertReady() {
        return Until(
            [] {
                platform::sdk::Pump();
                return moxo::AdvertFacade::IsRewardedAdAvailable();
            },
            5);
    }
    // Wins the level playing and takes its coins; true once the challenges menu is back.
    static bool WinAndContinue() {
        // Failures come back as false instead of an ASSERT, so the caller can wrap the call in
        // ASSERT_TRUE and stop its own test.
        engine::Ref<ChallengeFlowView> v = View();
        if (!v.Get()) return false;
        v->OnCompleted();
        if (!Until([&] { return v.Get() && Shown(v->panelResult); }, 4)) return false;
        v->Continue();
        // Both halves are needed, as the menu may be loaded while the game scene is still there.
        return Until([] {
            return engine::SceneManager::IsLoaded(scenes::kChallenges) &&
                   !engine::SceneManager::IsLoaded(scenes::kGame);
        });
    }
};

// Runs the same round twice, with 3 hearts and then with the 5 from the advert, so the second
// revive proves that the offer is not limited to one.
TEST_F(ChallengeFlowTest, ThreeHeartsThenAReviveOfFiveEachTimeTheyRunOut) {
    StartChallenge(1);
    EXPECT_TRUE(AppController::IsChallengeLevelFailed(1)) << "set as soon as it starts";
    EXPECT_EQ(Hearts(View()), std::make_pair(3, 3));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first three hearts" : "the five after the advert");
        const int hearts = round == 0 ? 3 : 5;
        // Stops one short: 2 losses of 3, or 4 of 5, leave a single filled heart.
        for (int i = 1; i < hearts; ++i) LoseOnce();
        EXPECT_EQ(Hearts(View()), std::make_pair(hearts, 1));
        // If the last loss replayed the level, this reference would be empty at the ASSERT below.
        engine::Ref<ChallengeFlowView> v = View();
        LoseOnce();
        ASSERT_TRUE(v.Get());
        EXPECT_TRUE(Shown(v->panelRetryRV));
        EXPECT_EQ(v->panelRetryRVText.Get()->text, "Get <size=90><b>5</b></size> more attempts?");
        ASSERT_TRUE(AdvertReady());
        Seconds(2);
        ASSERT_TRUE(harness::TapPath("PanelRetryRV/Window/ButtonWatch"));
        ASSERT_TRUE(Until([&] { return !v.Get() && View() && !veved::PanelFade::IsFading(); }));
        EXPECT_EQ(Hearts(View()), std::make_pair(5, 5));
    }
}

// The flag passed to ResetLives is the only difference from a plain start, which gives 3.
TEST_F(ChallengeFlowTest, AReplayAfterTheMenusAdvertStartsWithFiveHearts) {
    StartChallenge(2, true);
    EXPECT_EQ(Hearts(View()), std::make_pair(5, 5));
}

// Each row sets the wallet and the skip mode, then taps up to twice. With 2 hints in mode 0 the
// count goes 2, 1, 1 and the second tap raises the alert; in mode 2 it goes 2, 1, 0 with no alert.
TEST_F(ChallengeFlowTest, TheHintComesFromTheWalletOrAnAdvertAndOnlyOnce) {
    struct Row {
        const char* name;
        int64_t hints;
        int32_t skipMode;
        bool walletFace;
        int64_t hintsAfterTwoTaps;
        bool secondTapAlerts;
    } rows[] = {
        {"an empty wallet shows the advert face", 0, 0, false, 0, false},
        {"one hint is spent, the second tap says no_hint", 2, 0, true, 1, true},
        {"skip mode 2 sells it again", 2, 2, true, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        harness::FreshRun();
        StartChallenge(3);
        // Forced in every row, so that no row depends on the mode set by the one before.
        brisvel::RemoteVars::ForceSet("skip", "mode", row.skipMode);
        auto* app = AppController::Instance();
        // Adds the difference, which may be negative, so the wallet ends on exactly row.hints
        // whatever the run started with.
        app->AddHints(row.hints - AppController::Hints(), "test", "test", {});
        Frames(2);
        ChallengeFlowView* v = View();
        EXPECT_EQ(Shown(v->buttonHintInventory), row.walletFace);
        EXPECT_EQ(Shown(v->buttonHintVideo), !row.walletFace);
        // With the advert face there is no hint to spend, so the taps below do not apply.
        if (!row.walletFace) continue;
        EXPECT_EQ(v->buttonHintQuantityText.Get()->text, std::to_string(row.hints));
        v->ShowHint();
        EXPECT_TRUE(veved::DrawController::Instance()->IsHintShown());
        EXPECT_EQ(AppController::Hints(), row.hints - 1);
        v->ShowHint();
        Frames(2);
        auto* alert = engine::FindFirst<PopupAlert>();
        EXPECT_EQ(alert != nullptr, row.secondTapAlerts);
        if (alert) {
            EXPECT_EQ(alert->textMessage.Get()->text, brisvel::Localization::GetText("no_hint"));
        }
        EXPECT_EQ(AppController::Hints(), row.hintsAfterTwoTaps);
    }
}

TEST_F(ChallengeFlowTest, AWinGivesOneStarAndItsCoinsAndGoesBackToTheMenu) {
    EXPECT_EQ(AppController::CalculateChallengeLevelReward(4), 600);
    StartChallenge(4);
    auto* app = AppController::Instance();
    // Read before the win, so the check is on the gain and not on the starting balance.
    const int64_t coins = app->Coins();
    ASSERT_TRUE(WinAndContinue());
    EXPECT_EQ(app->Coins(), coins + 600);
    EXPECT_EQ(AppController::GetLevelStars("challenge", 4), 1);
    EXPECT_TRUE(AppController::IsChallengeLevelCompleted(4));
    EXPECT_TRUE(AppController::IsChallengeLevelFailed(4)) << "the flag stays; the star wins";
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kTutorialChallenges));
}

TEST_F(ChallengeFlowTest, TheLastChallengeWinOpensThePrecisePresentationOnce) {
    StartChallenge(1);
    auto* app = AppController::Instance();
    const int64_t last = app->TotalChallengeLevels();
    // Makes sure that level 1, started above, is not itself the last one.
    ASSERT_GT(last, 1);
    // Completes all but the last level directly, leaving one win to be made through the screen.
    for (int64_t n = 1; n < last; ++n) app->CompleteLevel("challenge", n, 1, 0);
    // Held across the reload, so the wait below cannot take the level 1 screen for the new one.
    engine::Ref<ChallengeFlowView> first = View();
    veved::MainController::Instance()->ReloadGameScene("challenge", last);
    ASSERT_TRUE(Until([&] { return !first.Get() && View() && !veved::PanelFade::IsFading(); }));
    ASSERT_TRUE(WinAndContinue());
    EXPECT_TRUE(SecurePrefs::GetBool("tutorial_challenge_precise"));
    EXPECT_TRUE(AppController::IsChallengeTabBadgeEnabled("precise"));
    EXPECT_TRUE(engine::SceneManager::IsLoaded(scenes::kTutorialChallenges));
    EXPECT_EQ(veved::TutorialChallengesController::challengeType,
              veved::TutorialChallengesController::ChallengeType::Precise);

    // Later wins open nothing.
    engine::SceneManager::UnloadScene(scenes::kTutorialChallenges);
    // WinAndContinue waits for this scene to be loaded, so a copy left from the first win would
    // meet half of its condition too early.
    engine::SceneManager::UnloadScene(scenes::kChallenges);
    Frames(2);
    // Cleared so that a badge seen after the second win could only come from that win.
    AppController::RemoveChallengeTabBadge("precise");
    veved::MainController::Instance()->ReloadGameScene("challenge", last);
    ASSERT_TRUE(Until([] { return View() && !veved::PanelFade::IsFading(); }));
    ASSERT_TRUE(WinAndContinue());
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kTutorialChallenges));
    EXPECT_FALSE(AppController::IsChallengeTabBadgeEnabled("precise"));
}

}  // namespace
}  // namespace session_test
