// The overlay home screen over the running game: the buttons each opened level brings, the
// slide timings of the columns and the prompt, the popup queue (one at a time, each once, the
// chest before the bonus-level offer, the daily reward left for a later show), a popup that
// never comes up, and the free spin that waits for the server day.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/overlay_home/new_menu_controller.h"
#include "menus/scene_names.h"
#include "menus/subsystem.h"
#include "modes/views/main_flow_view.h"
#include "services/tracker_clock.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::NewMenuController;
using veved::Steps;
namespace scenes = veved::scenes;
using Ref = engine::Ref<engine::GameObject>;

// The popups the overlay opens stand in as names: a load opens one, an unload closes it, and
// the test reads the order of the loads.
const std::set<std::string> kPopups = {scenes::kUnlockChest, scenes::kBonusLevelOffer,
                                       scenes::kDailyReward, scenes::kReview,
                                       scenes::kGacha,       scenes::kSubscription};

class OverlayHomeTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        veved::menus::RegisterScenes();
        engine::SceneManager::Register(scenes::kGame,
                                       [](engine::Scene&) { veved::BuildGameScene(); });
        for (const auto& name : kPopups)
            if (!engine::SceneManager::IsRegistered(name))
                engine::SceneManager::Register(name, [](engine::Scene&) {});
        auto real = Steps();
        Steps().load = [this, real](const std::string& name) {
            if (!kPopups.count(name)) return real.load(name);
            loads.push_back(name);
            if (!neverLoads.count(name)) open.insert(name);
        };
        Steps().isLoaded = [this, real](const std::string& name) {
            return kPopups.count(name) ? open.count(name) > 0 : real.isLoaded(name);
        };
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }

    // The game on main level solved + 1 with every level before it won, the overlay up over it.
    NewMenuController* Start(int solved) {
        for (int n = 1; n <= solved; ++n)
            SecurePrefs::SetInt(AppController::GetLevelPrefsKey("main", std::to_string(n)), 3);
        AppController::RegisterRemoteDefaults();
        RemoteVars::ForceSet("HomeScreen", int32_t(1));
        EXPECT_TRUE(harness::StartGame("main", solved + 1));
        auto* home = veved::MainController::Instance();
        auto* overlay = home ? home->newMenu.Get() : nullptr;
        if (!overlay) return nullptr;
        overlay->SetActive(true);
        Frames(1);
        return overlay->GetComponent<NewMenuController>();
    }

    // The server-day clock answered: day `day`, an hour to the next.
    static void ClockReady(int64_t day) {
        auto* app = AppController::Instance();
        app->subscriptionInfoState = AppController::SubscriptionInfoState::Ready;
        app->subscriptionInfoData = {day, 3600};
        app->updateSubscriptionLastUpdated = moxo::TrackerClock::Now();
    }
    static void ClockWaiting() {
        AppController::Instance()->subscriptionInfoState =
            AppController::SubscriptionInfoState::Update;
    }

    static bool Shown(const Ref& o) { return o.Get() && o.Get()->activeSelf(); }
    static float PivotX(const Ref& o) { return engine::ui::RectOf(o.Get())->pivot.x; }
    static float PivotY(const Ref& o) { return engine::ui::RectOf(o.Get())->pivot.y; }
    int Loads(const std::string& name) const {
        return int(std::count(loads.begin(), loads.end(), name));
    }
    // A fresh run for the next case of a table.
    void Again() {
        engine::Engine::Reset();
        loads.clear();
        open.clear();
        SetUp();
    }
    // A hide and a show, as a return home makes.
    static void ShowAgain(NewMenuController* c) {
        c->Hide();
        c->Show();
        Frames(1);
    }

    std::vector<std::string> loads;
    std::set<std::string> open;
    std::set<std::string> neverLoads;
};

TEST_F(OverlayHomeTest, EachOpenedLevelBringsItsButtons) {
    struct Row {
        int solved;  // the player is on the level after
        bool visible, prompt, cosmetic, shop, levels, freeSpin, vip, challenge;
        bool dailyDue, review;
    } rows[] = {
        {0, false, false, false, false, false, false, false, false, false, false},
        {1, true, true, true, true, true, false, false, false, false, false},
        {2, true, true, true, true, true, false, false, false, false, true},
        {3, true, true, true, true, true, false, false, false, true, true},
        {5, true, true, true, true, true, true, false, false, true, true},
        {7, true, true, true, true, true, true, true, false, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("levels solved: " + std::to_string(r.solved));
        if (&r != rows) Again();
        auto* c = Start(r.solved);
        ASSERT_TRUE(c);
        EXPECT_TRUE(Shown(c->buttonSettings)) << "always, over every main level";
        EXPECT_EQ(c->IsVisible(), r.visible);
        EXPECT_EQ(Shown(c->tapToPlay), r.prompt);
        EXPECT_EQ(Shown(c->buttonCosmetic), r.cosmetic);
        EXPECT_EQ(Shown(c->buttonShop), r.shop);
        EXPECT_EQ(Shown(c->buttonLevels), r.levels);
        EXPECT_EQ(Shown(c->buttonFreeSpin), r.freeSpin);
        EXPECT_EQ(Shown(c->buttonVIP), r.vip);
        EXPECT_EQ(Shown(c->buttonChallenge), r.challenge) << "challenges come at level 31";
        EXPECT_EQ(NewMenuController::ShouldShowDailyReward, r.dailyDue);
        EXPECT_EQ(Loads(scenes::kReview), r.review ? 1 : 0);
        EXPECT_EQ(SecurePrefs::HasKey("nm_free_spin_day"), r.freeSpin);
        if (r.freeSpin) {
            EXPECT_EQ(SecurePrefs::GetLong("nm_free_spin_day"), -1);
        }
        // The level's own way-out buttons would double the overlay's.
        auto views = engine::FindAll<veved::flows::MainFlowView>();
        ASSERT_EQ(views.size(), 1u);
        for (const Ref* b : {&views[0]->buttonShop, &views[0]->buttonCosmetic,
                             &views[0]->buttonChallenge, &views[0]->buttonHome})
            EXPECT_FALSE(Shown(*b));
        // A new player can draw at once; behind the prompt nobody can.
        auto* dc = veved::DrawController::Instance();
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->CurrentDrawMode() == veved::DrawController::DrawMode::Disabled, r.prompt);
    }

    // The challenges button follows its remote level; the settings button shows only in a
    // main level.
    Again();
    AppController::RegisterRemoteDefaults();
    RemoteVars::ForceSet("ui", "challenge_min_level", int32_t(8));
    auto* c = Start(7);
    ASSERT_TRUE(c);
    EXPECT_TRUE(Shown(c->buttonChallenge));
    veved::GameController::selectedGameClass = "flip";
    Frames(1);
    EXPECT_FALSE(Shown(c->buttonSettings));
    veved::GameController::selectedGameClass = "main";
    Frames(1);
    EXPECT_TRUE(Shown(c->buttonSettings));
}

TEST_F(OverlayHomeTest, ColumnsSlideInStaggeredAndOutOnTheTap) {
    auto* c = Start(1);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->buttonsRight.size(), 3u);
    ASSERT_EQ(c->buttonsLeft.size(), 3u);
    // One frame of the slide-in has run (1/60 s).
    EXPECT_GT(PivotX(c->buttonsRight[0]), NewMenuController::kRightOut) << "the first moves";
    EXPECT_EQ(PivotX(c->buttonsRight[1]), NewMenuController::kRightOut) << "0.1 s later";
    EXPECT_EQ(PivotX(c->buttonsLeft[2]), NewMenuController::kLeftOut) << "0.2 s later";
    Frames(16);  // 0.283 s
    EXPECT_NE(PivotX(c->buttonsRight[0]), NewMenuController::kRest);
    Frames(1);  // 0.3 s: the first is in, the third not yet
    EXPECT_FLOAT_EQ(PivotX(c->buttonsRight[0]), NewMenuController::kRest);
    EXPECT_FLOAT_EQ(PivotX(c->buttonsLeft[0]), NewMenuController::kRest);
    EXPECT_NE(PivotX(c->buttonsRight[2]), NewMenuController::kRest);
    Frames(12);  // 0.5 s: all in
    for (auto* column : {&c->buttonsLeft, &c->buttonsRight})
        for (auto& b : *column) EXPECT_FLOAT_EQ(PivotX(b), NewMenuController::kRest);
    Frames(6);  // 0.6 s: the prompt's text has come up from below
    EXPECT_FLOAT_EQ(PivotY(c->tapToPlayText), NewMenuController::kRest);

    // The tap: the columns leave in 0.6 s each, 0.1 s apart, and drawing opens.
    c->TapToPlay();
    EXPECT_FALSE(c->IsVisible());
    EXPECT_FALSE(Shown(c->tapToPlay));
    Frames(35);  // 0.583 s
    EXPECT_NE(PivotX(c->buttonsRight[0]), NewMenuController::kRightOut);
    Frames(1);
    EXPECT_FLOAT_EQ(PivotX(c->buttonsRight[0]), NewMenuController::kRightOut);
    EXPECT_NE(PivotX(c->buttonsLeft[2]), NewMenuController::kLeftOut);
    Frames(12);  // 0.8 s
    EXPECT_FLOAT_EQ(PivotX(c->buttonsLeft[2]), NewMenuController::kLeftOut);
    EXPECT_FLOAT_EQ(PivotX(c->buttonsRight[2]), NewMenuController::kRightOut);
    EXPECT_EQ(veved::DrawController::Instance()->CurrentDrawMode(),
              veved::DrawController::DrawMode::Enabled);

    // The next show starts the same slide over from off the screen.
    c->Show();
    EXPECT_EQ(PivotX(c->buttonsRight[1]), NewMenuController::kRightOut);
    EXPECT_EQ(PivotY(c->tapToPlayText), NewMenuController::kPromptOut);
    Frames(30);
    EXPECT_FLOAT_EQ(PivotX(c->buttonsRight[2]), NewMenuController::kRest);
}

TEST_F(OverlayHomeTest, QueueOpensTheChestThenTheOfferOnceEachAndTheDailyRewardLater) {
    SecurePrefs::SetInt("nm_collected_keys", 3);
    SecurePrefs::SetBool(AppController::PrefsRate, true);
    NewMenuController::ShouldOfferBonusLevel = true;
    auto* c = Start(3);
    ASSERT_TRUE(c);
    ClockReady(10);
    Frames(5);
    EXPECT_EQ(loads, (std::vector<std::string>{scenes::kUnlockChest}))
        << "one at a time; the offer waits and the daily reward waits for a later show";
    EXPECT_FALSE(NewMenuController::ShouldOfferBonusLevel);
    EXPECT_FALSE(NewMenuController::ShouldShowDailyReward);

    // Neither the open chest nor the waiting offer is queued a second time.
    EXPECT_FALSE(c->RequestLoadScene(scenes::kUnlockChest));
    EXPECT_FALSE(c->RequestLoadScene(scenes::kBonusLevelOffer));
    EXPECT_TRUE(engine::Log::Contains(
        "The popup \"UnlockChest\" is already queued or open; not queued again."));
    EXPECT_EQ(c->actionQueue.Count(), 2u);

    SecurePrefs::SetInt("nm_collected_keys", 0);  // the chest pays and resets them
    open.erase(scenes::kUnlockChest);
    Frames(5);
    EXPECT_EQ(loads.back(), scenes::kBonusLevelOffer);
    open.erase(scenes::kBonusLevelOffer);
    Frames(5);
    EXPECT_EQ(loads, (std::vector<std::string>{scenes::kUnlockChest, scenes::kBonusLevelOffer}));
    EXPECT_TRUE(c->actionQueue.IsEmpty());

    // The next show brings the daily reward, once in the run.
    ShowAgain(c);
    Frames(3);
    EXPECT_EQ(Loads(scenes::kDailyReward), 1);
    open.erase(scenes::kDailyReward);
    Frames(3);
    ShowAgain(c);
    Frames(5);
    EXPECT_EQ(Loads(scenes::kDailyReward), 1);
    EXPECT_TRUE(c->actionQueue.IsEmpty());
}

TEST_F(OverlayHomeTest, DailyRewardWaitsForTheServerDayAndSkipsADayAlreadyTaken) {
    SecurePrefs::SetLong("nm_daily_reward_day", 10);
    auto* c = Start(3);
    ASSERT_TRUE(c);
    ClockWaiting();
    Frames(10);
    EXPECT_FALSE(NewMenuController::HasShownDailyReward) << "no check before the day is known";
    ClockReady(10);
    Frames(5);
    EXPECT_TRUE(NewMenuController::HasShownDailyReward);
    EXPECT_EQ(Loads(scenes::kDailyReward), 0) << "already taken today";
}

TEST_F(OverlayHomeTest, RatingPopupIsNeverOpenedTwice) {
    auto* c = Start(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(Loads(scenes::kReview), 1);
    ShowAgain(c);
    EXPECT_EQ(Loads(scenes::kReview), 1) << "still open";
    open.erase(scenes::kReview);  // closed unanswered
    ShowAgain(c);
    EXPECT_EQ(Loads(scenes::kReview), 2) << "it comes back until answered";
    open.erase(scenes::kReview);
    SecurePrefs::SetBool(AppController::PrefsRate, true);
    ShowAgain(c);
    EXPECT_EQ(Loads(scenes::kReview), 2);
}

TEST_F(OverlayHomeTest, PopupThatNeverComesUpIsDroppedAndTheNextOneOpens) {
    neverLoads = {scenes::kUnlockChest};
    SecurePrefs::SetInt("nm_collected_keys", 3);
    NewMenuController::ShouldOfferBonusLevel = true;
    auto* c = Start(1);
    ASSERT_TRUE(c);
    Frames(NewMenuController::kPopupLoadWaitFrames - 10);
    EXPECT_EQ(Loads(scenes::kBonusLevelOffer), 0) << "held while the chest may still come";
    Frames(20);
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Warning,
        "Dropped the popup \"UnlockChest\" from the queue: it had not loaded after 300 frames."));
    EXPECT_EQ(Loads(scenes::kBonusLevelOffer), 1);
    // Dropped, it may be asked for again.
    EXPECT_FALSE(c->IsQueuedOrOpen(scenes::kUnlockChest));
}

TEST_F(OverlayHomeTest, FreeSpinWaitsForTheServerDayAndIsTakenOncePerDay) {
    auto* c = Start(5);
    ASSERT_TRUE(c);
    ClockWaiting();
    Frames(1);
    EXPECT_FALSE(c->isFreeSpinAvailable) << "day 0 is no day";
    EXPECT_TRUE(c->buttonFreeSpinTimerText.Get()->gameObject()->activeSelf());
    c->ClaimFreeSpin();
    EXPECT_TRUE(PopupAlert::IsVisible());
    EXPECT_EQ(SecurePrefs::GetLong("nm_free_spin_day"), -1) << "a refused spin stores nothing";
    EXPECT_EQ(Loads(scenes::kGacha), 0);

    ClockReady(12);
    Frames(1);
    EXPECT_TRUE(c->isFreeSpinAvailable);
    EXPECT_TRUE(c->buttonFreeSpinFreeText.Get()->gameObject()->activeSelf());
    c->ClaimFreeSpin();
    EXPECT_EQ(SecurePrefs::GetLong("nm_free_spin_day"), 12);
    EXPECT_EQ(Loads(scenes::kGacha), 1);
    Frames(1);
    EXPECT_FALSE(c->isFreeSpinAvailable);
    EXPECT_EQ(c->buttonFreeSpinTimerText.Get()->text.substr(0, 3), "00:") << "under an hour";
    ClockReady(13);
    Frames(1);
    EXPECT_TRUE(c->isFreeSpinAvailable) << "the next server day";
}

}  // namespace

// A challenge started from the overlay replaces the level behind it: the old "Game" goes
// before the new one loads, and one level runs afterwards, the challenge's.
TEST_F(OverlayHomeTest, ChallengeStarterReplacesTheLevelBehindTheOverlay) {
    ASSERT_TRUE(Start(40));
    std::vector<std::string> steps;
    auto inner = Steps();
    Steps().load = [&steps, inner](const std::string& name) {
        if (name == scenes::kGame) steps.push_back("load");
        inner.load(name);
    };
    Steps().unload = [&steps, inner](const std::string& name) {
        if (name == scenes::kGame) steps.push_back("unload");
        inner.unload(name);
    };
    veved::MainController::Instance()->PlayChallengeFlippyGlass();
    Frames(120);
    EXPECT_EQ(steps, (std::vector<std::string>{"unload", "load"}));
    EXPECT_EQ(engine::FindAll<veved::LevelController>().size(), 1u);
    EXPECT_EQ(veved::GameController::selectedGameClass, "flip");
}
