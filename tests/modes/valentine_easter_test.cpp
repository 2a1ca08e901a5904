// The Valentine and Easter event screens: a first completion moves the event on and starts the
// day's wait, a replay does not; the countdown, the skip advert, the grand prize on the last
// level, and the next level loaded only once the old one is gone.
#include <optional>

#include "economy/game_clock.h"
#include "events/events.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "modes/flows/event_day_flow.h"
#include "modes/views/event_day_flow_view.h"
#include "platform/sdk/local_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using veved::AppController;
using veved::Cosmetics;
using veved::Events;
using veved::GameClock;
using veved::flows::EasterFlowView;
using veved::flows::EventDayFlow;
using veved::flows::EventDayFlowView;
using veved::flows::ValentineFlowView;
namespace scenes = veved::scenes;

// Plays the Valentine and Easter levels under a fixed clock, so stored timestamps and countdown
// texts can be compared to the second. A test usually sets the event's progress and timestamp,
// calls Start, then Win, and reads the event, the coins and the buttons shown. The level number
// against the stored progress decides between a first completion and a replay. The clock and the
// scene steps are global, so TearDown puts both back.
constexpr int64_t kNow = 1'900'000'000;  // Unix seconds of the test clock
// Event timestamps use the game clock's count of seconds, which is offset from Unix time. Stored
// values must be compared with this constant and not with kNow.
constexpr int64_t kNowTicks = kNow + GameClock::kUnixEpochTickSeconds;
constexpr int64_t kHour = 3600;

class EventDayTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        GameClock::SetForTests([] { return kNow; });
    }
    // A fresh run puts the system clock back; the tests keep theirs.
    static void Fresh() {
        harness::FreshRun();
        GameClock::SetForTests([] { return kNow; });
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its own clean-up. The replaced steps refer to that
        // test's locals, so they must be gone before the base class tears the session down.
        veved::Steps() = veved::EngineSteps();
        GameClock::SetForTests(nullptr);
        SessionTest::TearDown();
    }

    static EventDayFlowView* View() {
        // Null without a game and for a screen of another kind, so one check covers both.
        return Game() ? dynamic_cast<EventDayFlowView*>(Game()->View()) : nullptr;
    }
    static EventDayFlow* Flow() {
        return Level() ? dynamic_cast<EventDayFlow*>(Level()->Flow()) : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        // Asks for the whole hierarchy: an active button under a hidden panel does not count as
        // shown.
        return o.Get() && o.Get()->activeInHierarchy();
    }
    static const veved::EventItem& Event(const char* id) { return Events::GetEvent(id); }
    // An ASSERT in a helper ends only the helper. The calling test goes on, with the failure
    // recorded.
    static void Start(const char* levelClass, int64_t level) {
        ASSERT_TRUE(harness::StartGame(levelClass, level));
        ASSERT_TRUE(View()) << levelClass << " has its own screen";
    }
    // Wins the level by making every glass smile and runs the result to its end.
    static void Win() {
        ASSERT_TRUE(Flow());
        // Nothing is drawn: the simulation starts and the glasses are made to smile directly, so
        // the win doesn't depend on the level's layout or on where the water goes.
        Level()->StartSimulation();
        for (auto& g : Flow()->glasses)
            if (auto* glass = g.Get()) glass->ForceSmile();
        // Allows one second for the win to register and then ten for the result. On return
        // resultDone is set, so callers read the final buttons and coins.
        for (int f = 0; f < 60 && !Game()->IsCompleted(); ++f) Frames(1);
        ASSERT_TRUE(Game()->IsCompleted());
        for (int f = 0; f < 10 * 60 && !View()->resultDone; ++f) Frames(1);
        ASSERT_TRUE(View()->resultDone);
    }
    static bool Until(const std::function<bool()>& done, int maxFrames = 400) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static bool PlayingLevel(const char* levelClass, int64_t level) {
        // The old game can still be there while scenes change, so the number, class and screen
        // must all match and the fade must be over before the level counts as playing.
        return Until([&] {
            return Game() && Game()->CurrentLevel() == level && View() &&
                   veved::GameController::selectedGameClass == levelClass &&
                   !veved::PanelFade::IsFading();
        });
    }
};

// Levels 1 to 13 pay 25 coins and level 14 gives the grand prize. The numbers just outside, 0 and
// 15, fall back to zero coins.
TEST(EventDayRules, RewardsAndCountdownText) {
    struct Reward {
        int64_t level;
        int32_t type, amount;
    } rewards[] = {{1, EventDayFlowView::Coins, 25},
                   {13, EventDayFlowView::Coins, 25},
                   {14, EventDayFlowView::GrandPrize, 0},
                   {0, EventDayFlowView::Coins, 0},
                   {15, EventDayFlowView::Coins, 0}};
    for (const Reward& r : rewards) {
        EXPECT_EQ(EventDayFlowView::RewardFor(r.level).type, r.type) << r.level;
        EXPECT_EQ(EventDayFlowView::RewardFor(r.level).amount, r.amount) << r.level;
    }
    // The text is what remains of 86,400 seconds: 86,341 elapsed leaves 59. It stays within the
    // day at both ends, so 90,000 gives zero and -5 a full day. The last row is the time elapsed
    // since a timestamp of 0.
    struct Timer {
        int64_t elapsed;
        const char* text;
    } timers[] = {{0, "24:00:00"},      {1, "23:59:59"},        {3 * kHour, "21:00:00"},
                  {86'341, "00:00:59"}, {86'400, "00:00:00"},   {90'000, "00:00:00"},
                  {-5, "24:00:00"},     {kNowTicks, "00:00:00"}};
    for (const Timer& t : timers)
        EXPECT_EQ(EventDayFlowView::CountdownText(t.elapsed), t.text) << t.elapsed;
}

TEST_F(EventDayTest, EachTwinRunsItsClassOnItsEvent) {
    struct Row {
        const char* levelClass;
        int64_t level;
        const char* id;
        const char* eventId;
    } rows[] = {{"valentine2019", 7, "60007", "valentine2020"},
                {"easter2019", 3, "61003", "easter2019"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.levelClass);
        Fresh();
        Start(r.levelClass, r.level);
        ASSERT_TRUE(Flow());
        EXPECT_EQ(Game()->CurrentLevelID(), r.id);
        EXPECT_EQ(View()->eventId, r.eventId) << "the event table's id, not the level class";
        // Compares addresses: both ids must lead to the same table entry, not to two equal ones.
        EXPECT_EQ(&Events::GetEvent(View()->eventId), &Events::GetEvent(r.eventId));
        EXPECT_NE(View()->Event().id, "dummy_event");
        EXPECT_EQ(Flow()->GetStarReceived(), 3);
        EXPECT_EQ(Level()->ThumbnailPrefix(), "");
        EXPECT_EQ(View()->levelText.Get()->text, "Level " + std::to_string(r.level));
    }
}

TEST_F(EventDayTest, AFirstCompletionMovesTheEventOnAndStartsTheDay) {
    const auto& event = Event("valentine2020");
    // Level 5 is then one past the stored progress, which makes this win a first completion.
    event.SetProgress("level", 4, true);
    Start("valentine2019", 5);
    auto* app = AppController::Instance();
    const int64_t coins = app->Coins();
    Win();
    EXPECT_EQ(event.GetProgress("level"), 5);
    EXPECT_EQ(event.GetProgressLong("timestamp"), kNowTicks);
    EXPECT_FALSE(Events::IsCompleted("valentine2020"));
    EXPECT_EQ(app->Coins(), coins + 25);
    EXPECT_TRUE(Shown(View()->panelNextLevel)) << "the day's wait";
    EXPECT_FALSE(Shown(View()->buttonNextLevel));
    EXPECT_FALSE(Shown(View()->buttonOk));
    EXPECT_EQ(View()->panelNextLevelTimerText.Get()->text, "24:00:00");
    // The reward is also reported to the publisher as a purchase. The list must be known to hold
    // something before its last entry is read.
    ASSERT_FALSE(platform::sdk::LocalPublisher()->purchases.empty());
    EXPECT_EQ(platform::sdk::LocalPublisher()->purchases.back().received.name, "event_valentine");

    // The clock moves on: the countdown follows, and at the day's end the next level opens.
    GameClock::SetForTests([] { return kNow + 3 * kHour; });
    Frames(2);
    EXPECT_EQ(View()->panelNextLevelTimerText.Get()->text, "21:00:00");
    // Exactly 24 hours is already enough, with no extra second needed.
    GameClock::SetForTests([] { return kNow + 24 * kHour; });
    Frames(2);
    EXPECT_FALSE(Shown(View()->panelNextLevel));
    EXPECT_TRUE(Shown(View()->buttonNextLevel));
}

TEST_F(EventDayTest, AReplayKeepsTheEventAndPaysAgain) {
    const auto& event = Event("easter2019");
    struct Row {
        int64_t sinceLast;
        bool nextOpen;
    } rows[] = {{25 * kHour, true}, {2 * kHour, false}};
    // Level 2 lies below the stored progress of 5, so both rows are replays. Only the age of the
    // last timestamp differs: 25 hours is past the day, 2 hours is not.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sinceLast);
        Fresh();
        event.SetProgress("level", 5, true);
        event.SetProgressLong("timestamp", kNowTicks - r.sinceLast, false);
        Start("easter2019", 2);
        const int64_t coins = AppController::Instance()->Coins();
        Win();
        EXPECT_EQ(event.GetProgress("level"), 5);
        // A replay must leave the old timestamp alone, or playing an earlier level would start the
        // wait again.
        EXPECT_EQ(event.GetProgressLong("timestamp"), kNowTicks - r.sinceLast);
        EXPECT_EQ(AppController::Instance()->Coins(), coins + 25);
        EXPECT_EQ(Shown(View()->buttonNextLevel), r.nextOpen);
        EXPECT_EQ(Shown(View()->panelNextLevel), !r.nextOpen);
    }
}

TEST_F(EventDayTest, TheSkipAdvertZeroesTheTimestampAndLoadsTheNextLevel) {
    const auto& event = Event("valentine2020");
    // Progress already stands at 2, so winning level 2 is a replay and the 21-hour-old timestamp
    // survives the win.
    event.SetProgress("level", 2, true);
    event.SetProgressLong("timestamp", kNowTicks - 21 * kHour, false);
    Start("valentine2019", 2);
    Win();
    ASSERT_TRUE(Shown(View()->panelNextLevel)) << "3 hours left";

    // Closed early: nothing changes.
    platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::EarlyClose);
    // The advert becomes available only as the SDK is pumped, so the wait does that on each try.
    ASSERT_TRUE(Until([] {
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }));
    // While the wait is on, this asks for the advert instead of loading. Closed early, it must
    // leave both the timestamp and the level as they were.
    View()->NextLevel();
    Seconds(1);
    EXPECT_EQ(event.GetProgressLong("timestamp"), kNowTicks - 21 * kHour);
    EXPECT_EQ(Game()->CurrentLevel(), 2);

    ASSERT_TRUE(Until([] {
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }));
    ASSERT_TRUE(harness::TapPath("PanelResult/Window/PanelNextLevel/ButtonSkip"));
    Frames(2);
    // Zero makes the elapsed time far longer than a day, so the countdown is over and level 3 can
    // load.
    EXPECT_EQ(event.GetProgressLong("timestamp"), 0);
    ASSERT_TRUE(PlayingLevel("valentine2019", 3));
    EXPECT_EQ(ValentineFlowView::retryCount, 0);
}

TEST_F(EventDayTest, TheLastLevelUnlocksEquipsAndSavesTheGrandPrize) {
    struct Row {
        const char* levelClass;
        const char* eventId;
        const char *glass, *water, *pencil;
    } rows[] = {{"valentine2019", "valentine2020", "glass-cupid", "veved-cupid", "pencil-cupid"},
                {"easter2019", "easter2019", "glass-chicken", "veved-chicken", "pencil-chicken"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.levelClass);
        Fresh();
        // With 13 stored, level 14 is a first completion, and that completes the event.
        Event(r.eventId).SetProgress("level", 13, true);
        Start(r.levelClass, 14);
        int saves = 0;
        moxo::MoxoController::Instance()->onBeforeSaveProgress.Add([&] { ++saves; });
        const int64_t coins = AppController::Instance()->Coins();
        Win();
        EXPECT_EQ(Event(r.eventId).GetProgress("level"), 14);
        EXPECT_TRUE(Events::IsCompleted(r.eventId));
        EXPECT_TRUE(Shown(View()->rewardGrandPrize));
        EXPECT_FALSE(Shown(View()->rewardCoin));
        EXPECT_EQ(AppController::Instance()->Coins(), coins) << "no coins on the last level";
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Glass, r.glass));
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Veved, r.water));
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Pencil, r.pencil));
        // Owning an item and using it are separate states, so the three items are checked for
        // both.
        EXPECT_EQ(Cosmetics::GetUsedGlass().id, r.glass);
        EXPECT_EQ(Cosmetics::GetUsedVeved().id, r.water);
        EXPECT_EQ(Cosmetics::GetUsedPencil().id, r.pencil);
        EXPECT_GE(saves, 1) << "the prize is written to the save file";
        // No level follows, so OK is the only one of the three ways on that shows, with no next
        // button and no countdown.
        EXPECT_TRUE(Shown(View()->buttonOk));
        EXPECT_FALSE(Shown(View()->buttonNextLevel));
        EXPECT_FALSE(Shown(View()->panelNextLevel));
        View()->ForceNextLevel();
        // Home; the tests' home screen plays the main level at once.
        ASSERT_TRUE(Until([] {
            return veved::GameController::selectedGameClass == "main" &&
                   !veved::PanelFade::IsFading();
        })) << "after the last level the way on is home";
    }
}

TEST_F(EventDayTest, TheNextLevelLoadsOnlyOnceTheOldOneIsGone) {
    for (const char* levelClass : {"easter2019", "valentine2019"}) {
        SCOPED_TRACE(levelClass);
        Fresh();
        const char* eventId =
            std::string(levelClass) == "easter2019" ? "easter2019" : "valentine2020";
        // A replay, a day after the last new level: the next one is open.
        Event(eventId).SetProgress("level", 5, true);
        // 25 hours is past the day's wait, so the result offers the next button and not the
        // countdown.
        Event(eventId).SetProgressLong("timestamp", kNowTicks - 25 * kHour, false);
        Start(levelClass, 4);
        Win();
        ASSERT_TRUE(Shown(View()->buttonNextLevel));

        // The old level takes a few frames to go; the new one must wait for it.
        std::vector<bool> oldGoneAtLoad;
        int slowFrames = 10;
        // A copy of the real steps, taken before they are replaced. The hooks call this copy, as
        // going through Steps() for the same step would call themselves.
        veved::SceneSteps real = veved::EngineSteps();
        veved::Steps().unloadFinished = [real, &slowFrames](const std::string& name) {
            // The first ten questions about the game scene are answered "not yet", each using up
            // one of slowFrames. After that the real answer comes through.
            if (name == scenes::kGame && slowFrames > 0) return --slowFrames, false;
            return real.unloadFinished(name);
        };
        veved::Steps().load = [real, &oldGoneAtLoad](const std::string& name) {
            // Asks the replaced step on purpose: a load that came too early would still find
            // slowFrames above zero and record false.
            if (name == scenes::kGame) oldGoneAtLoad.push_back(veved::Steps().unloadFinished(name));
            real.load(name);
        };
        ASSERT_TRUE(harness::TapPath("PanelResult/Window/ButtonNextLevel"));
        ASSERT_TRUE(PlayingLevel(levelClass, 5));
        // One entry that is true means that the game scene was loaded exactly once, and after the
        // old one had gone.
        EXPECT_EQ(oldGoneAtLoad, std::vector<bool>{true});
        EXPECT_EQ(slowFrames, 0) << "the load waited out the slow unload";
        // The hooks refer to this pass's locals, so they are removed before the next level class
        // starts.
        veved::Steps() = veved::EngineSteps();
    }
}

TEST_F(EventDayTest, FailuresAndRetriesRaiseTheirScreensCounter) {
    // The counters are static and outlive a single game, so earlier tests could have left a count
    // in them.
    ValentineFlowView::retryCount = 0;
    EasterFlowView::retryCount = 0;
    Start("easter2019", 3);
    Game()->customFailedRetry = [] {};
    Level()->StartSimulation();
    // With the pipes emptied no water can fill the glasses, so the level is lost without a stroke.
    // The wait allows 600 frames, or 10 s, for that.
    for (auto& p : Flow()->pipes) p.Get()->vevedCount = 0;
    ASSERT_TRUE(Until([] { return Game()->IsRetrying(); }, 600));
    EXPECT_EQ(EasterFlowView::retryCount, 1) << "a lost level";
    EXPECT_EQ(ValentineFlowView::retryCount, 0) << "the twin keeps its own count";
}

}  // namespace
}  // namespace session_test
