// The challenges menu over the real game: the cards' prices, unlock levels and rewards, how
// many cards show, which state wins, buying, the failed card's advert, the tabs and badges, and
// the Roz'u Dovaz parts' first levels.
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/templates.h"
#include "framework/extensions.h"
#include "harness/ui_driver.h"
#include "menus/challenges/challenges_controller.h"
#include "menus/scene_names.h"
#include "menus/widgets/tab_group.h"
#include "modes/flow_table.h"
#include "modes/views/challenge_flow_view.h"
#include "modes/views/main_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::Localization;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::ChallengesController;
using veved::ChallengesItem;
namespace scenes = veved::scenes;
using State = ChallengesItem::State;

// The fixture keeps no state of its own: progress, coins and flags live in the game's singletons
// and static fields. A test therefore prepares them in the callback it gives Open, then reads the
// result from the controller's items, where the card of level n sits at index n - 1.
class ChallengesMenuTest : public SessionTest {
protected:
    // Counts sixty frames to the second, so the default waits at most 600 frames. The condition is
    // tested before a frame is run, which means one that already holds costs no frame.
    static bool Until(const std::function<bool()>& pred, float seconds = 10) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        // The loop ends on a frame whose outcome has not been looked at yet; this last call
        // catches a condition that came true in it.
        return pred();
    }
    // The game at main level 1, then the menu opened from the home screen.
    static ChallengesController* Open(const std::function<void()>& before = {}) {
        // A failed start gives null, which the ASSERT_TRUE(c) in the tests turns into a stop
        // before any card is read.
        if (!harness::StartGame("main", 1)) return nullptr;
        // Runs between the start of the game and the opening of the menu:
        // AppController::Instance() is needed by the callbacks, and the flags they set have to be
        // there before the menu is built.
        if (before) before();
        veved::MainController::Instance()->ChooseChallenges();
        // The result of the wait is not used here. If the menu never comes up, Instance() below is
        // null and the calling test stops on its own assertion.
        Until([] { return ChallengesController::Instance() && !veved::PanelFade::IsFading(); });
        Frames(2);
        return ChallengesController::Instance();
    }
    // Completes the levels from first to last, both included; a last below first completes
    // nothing. The star count goes to CompleteLevel unchanged, which is how the flip score is set
    // further down.
    static void Star(const char* levelClass, int64_t first, int64_t last, int32_t stars = 1) {
        for (int64_t n = first; n <= last; ++n)
            AppController::Instance()->CompleteLevel(levelClass, n, stars, 0);
    }
    // Counts the entries whose reference still leads to a card, so an empty entry in the list adds
    // nothing.
    static int Cards(ChallengesController* c) {
        int n = 0;
        for (auto& i : c->items) n += i.Get() != nullptr;
        return n;
    }
    // Looks at the object's own active flag, not at its parents', and takes an empty reference as
    // not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // Waits up to 300 frames for a rewarded advert. The SDK is pumped before the question is put,
    // on each try, because the wait itself only runs frames.
    static bool AdvertReady() {
        return Until(
            [] {
                platform::sdk::Pump();
                return moxo::AdvertFacade::IsRewardedAdAvailable();
            },
            5);
    }
};

TEST_F(ChallengesMenuTest, CardNCostsAHundredNNeedsLevelFiveNAndPaysOneFiftyN) {
    auto* c = Open([] {
        AppController::UnlockChallengeLevel(2);
        AppController::UnlockChallengeLevel(3);
        AppController::MarkChallengeLevelPlayable(3);
        // Adding the difference sets the balance to exactly 1000 whatever the game started with:
        // from 300 it adds 700.
        AppController::Instance()->AddCoins(1000 - AppController::Instance()->Coins(), "test");
    });
    ASSERT_TRUE(c);
    ASSERT_GE(Cards(c), 4);
    // Levels 2 and 3 were unlocked above and level 4 was not, so this card stays locked and names
    // main level 5 x 4 = 20.
    ChallengesItem* locked = c->items[3].Get();  // level 4
    EXPECT_EQ(locked->CurrentState, State::Locked);
    EXPECT_EQ(locked->panelLockedText.Get()->text,
              Localization::GetText("challenge_card_locked", {{"0", "20"}}));
    ChallengesItem* open = c->items[1].Get();
    EXPECT_EQ(open->CurrentState, State::Unlocked);
    // Level 2 costs 100 x 2 = 200. The expected text goes through the same Format as a displayed
    // number, so the test does not depend on digit grouping.
    EXPECT_EQ(open->priceText.Get()->text, brisvel::Extensions::Format(200));
    ChallengesItem* bought = c->items[2].Get();
    EXPECT_EQ(bought->CurrentState, State::Playable);
    // Level 3 is already bought, so its card shows the reward instead of a price: 150 x 3 = 450.
    EXPECT_EQ(bought->panelPlayableRewardText.Get()->text, brisvel::Extensions::Format(450));

    // Buying takes the price, marks the level bought and turns the card over in place.
    open->OnClick();
    // 1000 coins less the price of 200.
    EXPECT_EQ(AppController::Instance()->Coins(), 800);
    EXPECT_TRUE(AppController::IsChallengeLevelPlayable(2));
    EXPECT_EQ(open->CurrentState, State::Playable);
    EXPECT_TRUE(Shown(open->panelPlayable));
    // The latest entry in the local publisher's list is the purchase the click has just made; the
    // amount spent in it has to agree with the coins taken.
    const auto& bought2 = platform::sdk::LocalPublisher()->purchases.back();
    EXPECT_EQ(bought2.name, "challenge");
    EXPECT_EQ(bought2.location, "General");
    EXPECT_EQ(bought2.spent.products.at(0).amount, 200);
}

TEST_F(ChallengesMenuTest, TooFewCoinsShowTheShortFaceAndBuyNothing) {
    auto* c = Open([] {
        AppController::UnlockChallengeLevel(2);
        // 150 coins is above the price of card 1 and below the 200 that card 2 costs, so the card
        // is unlocked but can't be paid for.
        AppController::Instance()->AddCoins(150 - AppController::Instance()->Coins(), "test");
    });
    ASSERT_TRUE(c);
    ChallengesItem* card = c->items[1].Get();
    EXPECT_TRUE(Shown(card->panelNoCoins));
    // The click has to leave both sides alone: no coins taken and no level marked as bought.
    card->OnClick();
    EXPECT_EQ(AppController::Instance()->Coins(), 150);
    EXPECT_FALSE(AppController::IsChallengeLevelPlayable(2));
}

// The expected fill is the flip score plus the challenges done, over 10 + 12 = 22. A score of 9
// with 12 done gives 21/22, and so does 10 with 11, so each condition is seen falling short by one
// while the other is met.
TEST_F(ChallengesMenuTest, TwelveCardsUntilTheFlipScoreAndTwelveChallengesPass) {
    struct Row {
        const char* name;
        int32_t flip;
        int64_t done;
        bool all;
        float fill;
    } rows[] = {
        {"flip 9 and 12 done", 9, 12, false, 21.f / 22},
        {"flip 10 and 11 done", 10, 11, false, 21.f / 22},
        {"flip 10 and 12 done", 10, 12, true, 1},
        {"flip 5 and 3 done", 5, 3, false, 8.f / 22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Progress adds up within a run, and the rows do not only go upwards: the last one has 3
        // challenges done after a row with 12. It can hold only if the earlier row's levels are
        // gone.
        harness::FreshRun();
        auto* c = Open([&] {
            // The flip score is given as the star count of flip level 1, so a score of 9 is one
            // completed level with 9 stars.
            if (row.flip > 0) Star("flip", 1, 1, row.flip);
            Star("challenge", 1, row.done);
        });
        ASSERT_TRUE(c);
        // Asked from the game rather than written as a number, so adding challenge levels does not
        // break the row that shows them all.
        const int64_t total = AppController::Instance()->TotalChallengeLevels();
        EXPECT_EQ(Cards(c), row.all ? total : 12);
        // The progress panel is the counterpart of the short grid: it shows as long as cards are
        // held back and goes once all are there.
        EXPECT_EQ(Shown(c->challengePanelProgress), !row.all);
        EXPECT_FLOAT_EQ(c->challengePanelProgressFill.Get()->fillAmount, row.fill);
    }
}

// From strongest to weakest: completed, failed, playable, unlocked, locked. The last row has
// neither the unlocked nor the playable flag and still has to read completed, which shows that a
// card does not need the weaker flags to reach a stronger state.
TEST_F(ChallengesMenuTest, ACardShowsTheStrongestOfItsFlags) {
    struct Row {
        bool unlocked, playable, failed, completed;
        State state;
    } rows[] = {
        {false, false, false, false, State::Locked}, {true, false, false, false, State::Unlocked},
        {true, true, false, false, State::Playable}, {true, true, true, false, State::Failed},
        {true, true, true, true, State::Completed},  {false, false, true, true, State::Completed},
    };
    auto* c = Open([&] {
        for (int i = 0; i < 6; ++i) {
            const Row& r = rows[i];
            // Row i describes level i + 1, whose card is read back at index i below.
            const int64_t n = i + 1;
            if (r.unlocked) AppController::UnlockChallengeLevel(n);
            if (r.playable) AppController::MarkChallengeLevelPlayable(n);
            if (r.failed) AppController::MarkChallengeLevelFailed(n);
            // There is no flag setter for completion here; the level is completed through the same
            // call as in the other tests.
            if (r.completed) Star("challenge", n, n);
        }
    });
    ASSERT_TRUE(c);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c->items[size_t(i)]->CurrentState, rows[i].state) << i;
}

TEST_F(ChallengesMenuTest, AFailedCardsAdvertStartsItWithFiveHearts) {
    auto* c = Open([] {
        AppController::UnlockChallengeLevel(1);
        AppController::MarkChallengeLevelPlayable(1);
        AppController::MarkChallengeLevelFailed(1);
    });
    ASSERT_TRUE(c);
    // The advert has to be available before the click, since the test is about the path on which
    // it can be shown.
    ASSERT_TRUE(AdvertReady());
    c->items[0]->OnClick();
    // Waits for the whole change of scene: the menu unloaded, a game controller present and the
    // fade over. Reading the level or the lives any earlier could meet the state from before the
    // start.
    ASSERT_TRUE(Until([] {
        return !engine::SceneManager::IsLoaded(scenes::kChallenges) &&
               veved::GameController::Instance() && !veved::PanelFade::IsFading();
    }));
    EXPECT_EQ(veved::GameController::selectedGameClass, "challenge");
    EXPECT_EQ(veved::GameController::Instance()->CurrentLevel(), 1);
    // The count of lives and its maximum are checked apart, so five hearts out of some other
    // maximum would not pass.
    EXPECT_EQ(veved::flows::ChallengeFlowView::lives.life, 5);
    EXPECT_EQ(veved::flows::ChallengeFlowView::lives.maxLives, 5);
}

TEST_F(ChallengesMenuTest, TabTargetOpensItsTabOnceAndTakesItsBadge) {
    auto* c = Open([] {
        AppController::EnableChallengeTabBadge("flip");
        // The target is a static field, so it can be set before there is a controller; the menu
        // picks it up while opening.
        ChallengesController::tabTarget = 2;
    });
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tabGroup->activeTab, 2);
    EXPECT_TRUE(c->tabGroup->pages[2].page.Get()->activeSelf());
    // Opening the tab has to clear the stored flag as well as the badge on screen, otherwise the
    // badge would be back at the next opening.
    EXPECT_FALSE(AppController::IsChallengeTabBadgeEnabled("flip"));
    EXPECT_FALSE(Shown(c->badgeFlippy));
    EXPECT_EQ(ChallengesController::tabTarget, 0) << "the next opening starts on the grid";
}

TEST_F(ChallengesMenuTest, TheThreePartsStartAtLevelsOneElevenAndSixteen) {
    // The parts' gates open with main levels 10, 25 and 60 and the challenge levels before them.
    auto* c = Open([] {
        // Both kinds of progress go in before the menu opens: main levels 1 to 60 reach the
        // highest of the three main gates, and the twelve challenge levels cover the other
        // condition.
        Star("main", 1, 60);
        Star("challenge", 1, 12);
    });
    ASSERT_TRUE(c);
    // The mode's rules and screen, so the starters act whatever the mode's state in the game.
    const bool ready = ChallengesController::IsModeReady("dont_drop");
    // A flow and a view template are registered only where the mode has none ready, so the mode's
    // own are left in place when they exist.
    if (!ready) {
        veved::flows::FlowTable::RegisterFlow(
            "dont_drop", [] { return std::make_unique<veved::flows::BaseFlow>(); });
        // Checked separately from the flow, because the view may be registered already while the
        // mode as a whole is not ready.
        if (!engine::Templates::Exists("Views/dont_drop"))
            engine::Templates::Register("Views/dont_drop", [](engine::GameObject&) {});
    }
    // Pairs each starter with the level it must select; member pointers let one loop run all three
    // on the same controller.
    struct Part {
        void (ChallengesController::*play)();
        int64_t level;
    } parts[] = {{&ChallengesController::PlayDontSpillPart1, 1},
                 {&ChallengesController::PlayDontSpillPart2, 11},
                 {&ChallengesController::PlayDontSpillPart3, 16}};
    for (const Part& p : parts) {
        // Turns the first level into the number of the part: 1 gives 1, 11 gives 2 and 16 gives 3.
        AppController::EnableDontSpillBadge(p.level == 1 ? 1 : p.level == 11 ? 2 : 3);
        // Cleared before each starter, so a starter that selects nothing reads 0 instead of the
        // level left by the one before.
        veved::GameController::selectedLevel = 0;
        (c->*p.play)();
        EXPECT_EQ(veved::GameController::selectedGameClass, "dont_drop");
        EXPECT_EQ(veved::GameController::selectedLevel, p.level);
        // The starter also has to store the level as the mode's current one, not just select it
        // for the coming load.
        EXPECT_EQ(AppController::GetLevelCurrent("dont_drop"), p.level);
    }
    EXPECT_FALSE(AppController::IsDontSpillBadgeEnabled(3)) << "a part's start takes its badge";
    // Takes back the flow registered above, and only if this test registered it, because the table
    // outlives the test.
    if (!ready) veved::flows::FlowTable::RegisterFlow("dont_drop", nullptr);
}

TEST_F(ChallengesMenuTest, HomeGoesBackToWhereTheMenuWasOpenedFrom) {
    // Over the level the home screen keeps: the cover lifts on that same level.
    auto* c = Open();
    ASSERT_TRUE(c);
    // Holds on to the level object from before Home(), so the check below is about that same
    // object and not about one loaded anew.
    engine::Ref<veved::GameController> kept = veved::GameController::Instance();
    ASSERT_TRUE(kept.Get());
    c->Home();
    ASSERT_TRUE(Until([] {
        return !engine::SceneManager::IsLoaded(scenes::kChallenges) &&
               !veved::PanelFade::IsFading();
    }));
    EXPECT_TRUE(kept.Get()) << "the level under the menu stays";

    // From the level's own challenges button, which leaves the level: the level comes back.
    engine::FindFirst<veved::flows::MainFlowView>()->Challenge();
    // The second opening starts from inside the level and takes the game scene away, unlike the
    // first, which lay over it. previousScene is what records where to go back to.
    ASSERT_TRUE(
        Until([] { return ChallengesController::Instance() && !veved::PanelFade::IsFading(); }));
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kGame));
    EXPECT_EQ(ChallengesController::previousScene, scenes::kGame);
    ChallengesController::Instance()->Home();
    // The game scene was unloaded, so this wait also asks for a GameController, which the first
    // one did not need.
    ASSERT_TRUE(Until([] {
        return !engine::SceneManager::IsLoaded(scenes::kChallenges) &&
               veved::GameController::Instance() && !veved::PanelFade::IsFading();
    }));
    EXPECT_EQ(veved::GameController::selectedGameClass, "main");
}

}  // namespace
}  // namespace session_test
