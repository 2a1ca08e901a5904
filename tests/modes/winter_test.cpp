// The Winter event's level screen: the reward of each level, paid only when the player goes on
// (again on a replay), the event's progress, OK after the last level back home, and the shared
// event hint button and countdown.
#include "economy/counters/currency_effect_controller.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "events/events.h"
#include "framework/popup_alert.h"
#include "harness/ui_driver.h"
#include "modes/flows/winter_flow.h"
#include "modes/views/event_hint_panel.h"
#include "modes/views/winter_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::Events;
using veved::flows::EventHintPanel;
using veved::flows::WinterFlow;
using veved::flows::WinterFlowView;

// The same key starts the levels and looks up the event, so the progress read in a test belongs to
// the levels it plays.
constexpr const char* kClass = "winter2019";

// The accessors look everything up again on each call. Loading a level replaces the game and its
// screen, so a test must call View() or Panel() again after a change of level instead of keeping
// the pointer.
class WinterTest : public SessionTest {
protected:
    // Null when no game runs or when its screen is of another class. The cast is what lets the
    // waiting helpers tell a Winter level from a main level.
    static WinterFlowView* View() {
        return Game() ? dynamic_cast<WinterFlowView*>(Game()->View()) : nullptr;
    }
    static EventHintPanel* Panel() { return View() ? View()->hintPanel.Get() : nullptr; }
    static WinterFlow* Flow() {
        return Level() ? dynamic_cast<WinterFlow*>(Level()->Flow()) : nullptr;
    }
    // An empty reference counts as hidden, so a false result does not prove that the object
    // exists.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static float EventLevel() { return Events::GetEvent(kClass).GetProgress("level"); }
    // A failed ASSERT in a helper returns from the helper only; the test that called it carries
    // on.
    static void StartWinter(int64_t level) { ASSERT_TRUE(harness::StartGame(kClass, level)); }

    // Wins the level by making every glass smile, then waits for the result to finish.
    static void WinAndShowResult() {
        ASSERT_TRUE(Flow());
        Level()->StartSimulation();
        for (auto& g : Flow()->glasses)
            if (auto* glass = g.Get()) glass->ForceSmile();
        // Both waits are capped and leave early on success. The assertion after each loop is what
        // turns a timeout into a failure.
        for (int f = 0; f < 60 && !Game()->IsCompleted(); ++f) Frames(1);
        ASSERT_TRUE(Game()->IsCompleted());
        for (int f = 0; f < 10 * 60 && !View()->IsResultDone(); ++f) Frames(1);
        ASSERT_TRUE(View()->IsResultDone());
    }
    // Preloading has to be allowed before the refresh asks for adverts. The SDK is pumped once
    // after Initialize and again after the refresh, so each step can take effect before a test
    // taps.
    static void AdvertReady() {
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
    }
    static bool TapResult(const char* button) {
        return harness::TapPath(std::string("PanelResult/") + button);
    }
    // Frames until the Winter level is gone and the home screen is back (its start sequence
    // may load a main level).
    static bool LeftForHome(int maxFrames = 300) {
        for (int f = 0; f < maxFrames; ++f) {
            // The fade is checked too, because the Winter screen can be gone while the change of
            // panel is still running.
            if (!View() && !veved::PanelFade::IsFading()) return true;
            Frames(1);
        }
        return false;
    }
    static bool NextWinterLevel(int64_t level, int maxFrames = 300) {
        for (int f = 0; f < maxFrames; ++f) {
            // The level number alone is not enough: the game must also show the Winter screen, or
            // a main level with the same number would pass.
            if (Game() && Game()->CurrentLevel() == level && View() &&
                !veved::PanelFade::IsFading())
                return true;
            Frames(1);
        }
        return false;
    }
};

TEST(WinterRewards, EachLevelCarriesItsFixedReward) {
    // Type 1 is a hint and type 0 is coins, as the payment tests below confirm. Levels 0 and 11
    // lie just outside the event and must give an amount of zero.
    struct Row {
        int64_t level;
        int32_t type, amount;
    } rows[] = {{1, 1, 1},  {2, 0, 20}, {3, 1, 2},  {4, 0, 30},  {5, 1, 3}, {6, 0, 40},
                {7, 0, 40}, {8, 0, 40}, {9, 0, 40}, {10, 0, 40}, {0, 0, 0}, {11, 0, 0}};
    for (const Row& r : rows) {
        const auto reward = WinterFlowView::RewardFor(r.level);
        EXPECT_EQ(reward.type, r.type) << "level " << r.level;
        EXPECT_EQ(reward.amount, r.amount) << "level " << r.level;
    }
}

TEST_F(WinterTest, TheRulesOfTheClassRunItsLevels) {
    // Flow() and View() cast to the Winter classes, so a level that fell back to other rules or
    // another screen gives null and stops the test before the fields are read.
    StartWinter(3);
    ASSERT_TRUE(Flow()) << "the class has its own rules";
    ASSERT_TRUE(View()) << "and its own screen";
    EXPECT_EQ(Game()->CurrentLevelID(), "63003");
    EXPECT_EQ(Flow()->GetStarReceived(), 3);
    EXPECT_EQ(Level()->ThumbnailPrefix(), "") << "no level picture";
    EXPECT_EQ(View()->levelText.Get()->text, "Level 3");
}

TEST_F(WinterTest, LevelOnePaysItsHintOnNextLevelOnlyAndLoadsLevelTwo) {
    StartWinter(1);
    auto* app = AppController::Instance();
    // Balances are noted before the win and compared as differences, so the test does not depend
    // on what a new player starts with.
    const int64_t hints = AppController::Hints();
    const int64_t coins = app->Coins();
    WinAndShowResult();
    EXPECT_EQ(EventLevel(), 1) << "a first completion moves the event on";
    EXPECT_TRUE(Shown(View()->rewardHint));
    EXPECT_FALSE(Shown(View()->rewardCoin));
    EXPECT_EQ(View()->rewardText.Get()->text, "1");
    EXPECT_TRUE(Shown(View()->buttonNextLevel));
    EXPECT_FALSE(Shown(View()->buttonOk));
    EXPECT_EQ(AppController::Hints(), hints) << "nothing paid when the result appears";

    // No frame runs between the two taps, so the second reaches the button before the screen has
    // had a frame to react to the first.
    ASSERT_TRUE(TapResult("ButtonNextLevel"));
    ASSERT_TRUE(TapResult("ButtonNextLevel")) << "a second tap";
    Frames(1);
    EXPECT_EQ(AppController::Hints(), hints + 1) << "paid once";
    EXPECT_EQ(app->Coins(), coins);
    ASSERT_TRUE(View()->paidRecord);
    EXPECT_EQ(View()->paidRecord->name, "event_winter");
    EXPECT_EQ(View()->paidRecord->products.at(0).name, "hint");
    EXPECT_EQ(View()->paidRecord->products.at(0).type, "booster");
    // One frame and 1.4 s after the taps the old level must still be there, just short of the 1.5
    // s flight. The payment itself was already checked after the first frame.
    Seconds(1.4f);
    EXPECT_EQ(Game()->CurrentLevel(), 1) << "the reward flies for 1.5 s first";
    ASSERT_TRUE(NextWinterLevel(2));
    EXPECT_EQ(WinterFlowView::retryCount, 0);
}

TEST_F(WinterTest, LeavingTheResultByHomePaysNothing) {
    StartWinter(2);
    const int64_t coins = AppController::Instance()->Coins();
    WinAndShowResult();
    ASSERT_TRUE(TapResult("ButtonResultHome"));
    ASSERT_TRUE(LeftForHome());
    EXPECT_EQ(AppController::Instance()->Coins(), coins);
    // Level 2 was won, yet the expected progress is 1: the value does not simply take the number
    // of the level played.
    EXPECT_EQ(EventLevel(), 1);
}

TEST_F(WinterTest, AReplayLeavesTheEventAndPaysAgain) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StartWinter(2);
        // Progress is set in the first round only. The second round therefore also proves that the
        // first replay left it at 5, while the 20 coins are paid in both.
        if (round == 0) Events::GetEvent(kClass).SetProgress("level", 5, true);
        auto* app = AppController::Instance();
        const int64_t coins = app->Coins();
        WinAndShowResult();
        EXPECT_EQ(EventLevel(), 5);
        EXPECT_TRUE(Shown(View()->buttonNextLevel));
        EXPECT_TRUE(Shown(View()->rewardCoin));
        ASSERT_TRUE(TapResult("ButtonNextLevel"));
        Frames(2);
        EXPECT_EQ(app->Coins(), coins + 20);
        ASSERT_TRUE(NextWinterLevel(3));
    }
}

TEST_F(WinterTest, OkAfterTheTenthLevelPaysItsCoinsCompletesTheEventAndGoesHome) {
    StartWinter(10);
    // With progress at 9, winning level 10 is a first completion: it brings the progress to 10 and
    // completes the event.
    Events::GetEvent(kClass).SetProgress("level", 9, true);
    auto* app = AppController::Instance();
    const int64_t coins = app->Coins();
    WinAndShowResult();
    EXPECT_EQ(EventLevel(), 10);
    EXPECT_TRUE(Events::IsCompleted(kClass));
    EXPECT_TRUE(Shown(View()->buttonOk));
    EXPECT_FALSE(Shown(View()->buttonNextLevel));
    ASSERT_TRUE(TapResult("ButtonOk"));
    Frames(2);
    EXPECT_EQ(app->Coins(), coins + 40);
    ASSERT_TRUE(LeftForHome());
}

TEST_F(WinterTest, AFailureOrRetryCountsTowardsTheHandOnLevelsUpToTheRemoteLimit) {
    // Each row differs from a neighbour in one condition: with two retries level 8 shows the hand
    // and level 9 does not, one retry is too few on level 3, and hintOnRetry turns the hand off
    // even after two.
    struct Row {
        int64_t level;
        int32_t retries;
        bool hintOnRetry, hand;
    } rows[] = {
        {8, 2, false, true}, {9, 2, false, false}, {3, 1, false, false}, {3, 2, true, false}};
    StartWinter(4);
    for (const Row& r : rows)
        EXPECT_EQ(EventHintPanel::ShowsHand(r.level, r.retries, r.hintOnRetry), r.hand)
            << "level " << r.level << " retries " << r.retries;
    WinterFlowView::retryCount = 1;
    // The reference empties when the old game is destroyed. Without it the wait below could end at
    // once, because the old screen is still a valid View().
    engine::Ref<veved::GameController> old = Game();
    View()->Retry();
    EXPECT_EQ(WinterFlowView::retryCount, 2);
    for (int f = 0; f < 240 && !(!old.Get() && View() && !veved::PanelFade::IsFading()); ++f)
        Frames(1);
    Frames(2);
    ASSERT_TRUE(Panel());
    EXPECT_TRUE(Shown(Panel()->tutorialHandHint)) << "the third attempt shows the hand";

    // A lost level raises the count through the rules.
    Level()->StartSimulation();
    // No frame has run since StartSimulation, so the pipes and the empty retry handler are in
    // place before the simulation advances. The failure then raises the count from 2 to 3.
    for (auto& p : Flow()->pipes) p.Get()->vevedCount = 0;
    Game()->customFailedRetry = [] {};
    for (int f = 0; f < 600 && !Game()->IsRetrying(); ++f) Frames(1);
    EXPECT_EQ(WinterFlowView::retryCount, 3);
}

TEST_F(WinterTest, HintButtonFacesAndWhatAPressCosts) {
    // The order must match the faces array below, where the loop index is compared with this
    // value.
    enum Face { Inventory, Buy, Video };
    // A hint in stock wins over the advert mode: 2 hints become 1 and the 40 coins stay. With none
    // in stock, mode 0 offers buying: 150 coins leave 50 after a hint of 100, while 50 coins open
    // the shop and stay untouched. Mode 1 offers the advert and changes neither balance.
    struct Row {
        const char* name;
        int64_t hints, coins;
        int32_t hintMode;
        Face face;
        bool hintShown, shop;
        int64_t hintsAfter, coinsAfter;
    } rows[] = {
        {"a hint in stock is used", 2, 40, 1, Inventory, true, false, 1, 40},
        {"50 coins cannot buy a hint of 100", 0, 50, 0, Buy, false, true, 0, 50},
        {"150 coins buy one", 0, 150, 0, Buy, true, false, 0, 50},
        {"an advert pays for it", 0, 40, 1, Video, true, false, 0, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new run; otherwise hint lines already shown or tracker counts from an
        // earlier row would spoil its expectations.
        harness::FreshRun();
        StartWinter(4);
        RemoteVars::ForceSet("hint", "mode", row.hintMode);
        auto* app = AppController::Instance();
        // Adding the difference lands on the wanted balance from any start: with 5 hints and 2
        // wanted, it adds -3.
        app->AddHints(row.hints - AppController::Hints(), "test");
        app->AddCoins(row.coins - app->Coins(), "test");
        Frames(2);
        EventHintPanel* panel = Panel();
        ASSERT_TRUE(panel);
        const engine::Ref<engine::GameObject>* faces[] = {
            &panel->buttonHintInventory, &panel->buttonHintBuy, &panel->buttonHintVideo};
        for (int f = 0; f < 3; ++f) EXPECT_EQ(Shown(*faces[f]), f == row.face) << "face " << f;
        if (row.face == Inventory) {
            EXPECT_EQ(panel->hintQuantityText.Get()->text, std::to_string(row.hints));
        }
        if (row.face == Video) AdvertReady();
        // Cleared before the tap, so that an open shop afterwards can only come from this press.
        app->isShopOpen = false;
        ASSERT_TRUE(harness::TapPath("PanelGame/ButtonHint"));
        platform::sdk::Pump();
        Frames(2);
        EXPECT_EQ(AppController::Hints(), row.hintsAfter);
        EXPECT_EQ(app->Coins(), row.coinsAfter);
        EXPECT_EQ(veved::DrawController::Instance()->IsHintShown(), row.hintShown);
        EXPECT_EQ(app->isShopOpen, row.shop);
        if (row.face == Video) {
            EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_push"), 1);
            EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_watch"), 1);
        }
        // The row that only opened the shop has no lines on screen, so the further press does not
        // apply to it.
        if (!row.hintShown) continue;
        // Once the lines are shown a further press only explains.
        ASSERT_TRUE(harness::TapPath("PanelGame/ButtonHint"));
        Frames(1);
        EXPECT_TRUE(PopupAlert::IsVisible()) << "the alert \"no_hint\"";
        EXPECT_EQ(AppController::Hints(), row.hintsAfter);
        EXPECT_EQ(app->Coins(), row.coinsAfter);
    }
}

TEST_F(WinterTest, TheCountdownShowsOnlyInTheLastSecondsOfARunningSimulation) {
    // Part seconds round up: 2.999 reads 3 and 0.01 still reads 1, so the display never shows 0
    // while time remains.
    EXPECT_EQ(EventHintPanel::CountdownSeconds(2.999f), 3);
    EXPECT_EQ(EventHintPanel::CountdownSeconds(2.0f), 2);
    EXPECT_EQ(EventHintPanel::CountdownSeconds(0.01f), 1);
    StartWinter(4);
    Game()->simulationMaxDuration = 5;
    Game()->simulationMinResetDuration = 3;
    Game()->customFailedRetry = [] {};
    Frames(2);
    EXPECT_FALSE(Shown(Panel()->panelTimer)) << "hidden before the water is released";
    Level()->StartSimulation();
    // Without glasses the rules neither end the level nor reset the clock: only time runs.
    Flow()->glasses.clear();
    // The panel may be destroyed when the level ends, so the loop asks the reference again after
    // each frame instead of trusting a raw pointer.
    engine::Ref<EventHintPanel> panel = Panel();
    std::vector<std::string> readings;
    float shownAt = -1;
    for (int f = 0; f < 8 * 60 && panel.Get() && Game()->TimeRemaining() > 0; ++f) {
        Frames(1);
        if (!panel.Get() || !Shown(panel.Get()->panelTimer)) continue;
        if (shownAt < 0) shownAt = Level()->SimulationTime();
        const std::string& t = panel.Get()->panelTimerText.Get()->text;
        // Only changes are recorded. Many frames reading "3" give one entry, so the exact list
        // below also rules out a skipped number or a "0".
        if (readings.empty() || readings.back() != t) readings.push_back(t);
    }
    // The run lasts 5 s and the countdown covers the last 3, so it may first appear at 5 - 3 = 2
    // s. If it never appears, shownAt stays -1 and this fails.
    EXPECT_GE(shownAt, 2.0f) << "hidden while more than 3 s remain";
    EXPECT_EQ(readings, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(WinterTest, TheHintButtonWigglesAfterTenIdleSecondsThenEveryThree) {
    StartWinter(4);
    engine::GameObject* hint = Panel()->buttonHint.Get();
    // Starts the idle clock from zero. The checks then fall at 9.9, 10.1, 11.1 and 13.05 s, the
    // last one just past 10 + 3.
    Panel()->playerIdleDuration = 0;
    Seconds(9.9f);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "not before 10 s";
    Seconds(0.2f);
    EXPECT_TRUE(engine::tween::IsTweening(hint));
    Seconds(1);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "one short wiggle";
    Seconds(1.95f);
    EXPECT_TRUE(engine::tween::IsTweening(hint)) << "again 3 s after the first";
    engine::Input::InjectPointerDown({270, 400});
    Frames(2);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "a touch stops it at once";
    // Two frames after the touch the idle time is close to zero, so it was restarted and not
    // merely paused at 13 s.
    EXPECT_LT(Panel()->playerIdleDuration, 0.02f);
    // Releases the injected pointer, so it is not left pressed after the test.
    engine::Input::InjectPointerUp({270, 400});
    Frames(1);
}

}  // namespace
}  // namespace session_test
