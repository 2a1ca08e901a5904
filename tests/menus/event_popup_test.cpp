// The event popups over the real game: progress and objective, Play or the next level's
// countdown, the day cells with their locks and skip offers, the skip advert, the level
// select's scroll, and a finished set that asks for no level past its last one. Loads of
// "Game" are written down instead of made, so no event level set is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "economy/game_clock.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "events/events.h"
#include "framework/localization.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_daily_challenge_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/tos_controller.h"
#include "menus/widgets/panel_event_promo.h"
#include "platform/files.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "simulation/game_controller.h"
#include "support/game_test.h"

namespace {

using veved::EventChallengeController;
using veved::EventDailyChallengeController;
using veved::EventLevelItem;
using veved::Events;
using veved::GameClock;
using veved::GameController;
namespace scenes = veved::scenes;

// Each test starts from a real game at main level 1 and ends at the point where a level would
// load. The load step is replaced in SetUp, and what it was asked for lands in `played`, which the
// tests compare with the level class and number they expect.
class EventPopupTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        // From here a load of "Game" is only written down, and says so when the old level is
        // still there.
        veved::SceneSteps real = veved::EngineSteps();
        // Replaced only after StartGame, which needs the real load. The earlier steps are captured
        // by value, so the hook can still reach them once the table holds the hook itself.
        veved::Steps().load = [real](const std::string& name) {
            // Other scenes, the popups among them, load as usual.
            if (name != scenes::kGame) return real.load(name);
            // An entry reads like "valentine2019 1". The suffix is added when the old level is not
            // unloaded yet, and it makes the tests' exact comparisons fail, so they check the
            // order of unload and load as well as the level.
            played.push_back(GameController::selectedGameClass + " " +
                             std::to_string(GameController::selectedLevel) +
                             (real.unloadFinished(name) ? "" : " beside the old one"));
        };
        // The list is static and keeps its entries from one test to the next, so it starts empty
        // here.
        played.clear();
        // The clock stands still, so no second passes between a stored time and its countdown.
        GameClock::SetForTests([t = GameClock::UnixNow()] { return t; });
    }
    // The clock and the scene steps are global. Both are put back before the base class tears
    // down, so that neither the frozen time nor the recording of loads reaches a later test.
    void TearDown() override {
        GameClock::SetForTests(nullptr);
        veved::Steps() = veved::EngineSteps();
        GameTest::TearDown();
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Stored times and the ones the tests compute both use this clock, so their difference is in
    // plain seconds.
    static int64_t Now() { return GameClock::TickSecondsNow(); }
    // The event after `done` levels, the last one finished secondsAgo.
    static void Progress(const std::string& id, float done, int64_t secondsAgo) {
        // `done` becomes the level progress. A negative secondsAgo stores the timestamp 0, which
        // stands for no wait at all; otherwise 3600 stores a time one hour back.
        const auto& e = Events::GetEvent(id);
        e.SetProgress("level", done, true);
        e.SetProgressLong("timestamp", secondsAgo < 0 ? 0 : Now() - secondsAgo, false);
    }
    // Gives the popup's controller after two frames, or null when the scene brought none.
    static EventChallengeController* Open(const char* scene) {
        engine::SceneManager::LoadScene(scene, true);
        Frames(2);
        return EventChallengeController::Instance();
    }
    // The daily part is looked up on the same game object as the popup's controller, so it is null
    // when no popup is open.
    static EventDailyChallengeController* Daily() {
        auto* popup = EventChallengeController::Instance();
        return popup ? popup->gameObject()->GetComponent<EventDailyChallengeController>() : nullptr;
    }
    // Asks for the whole chain of parents, so a panel inside a closed window counts as hidden even
    // when its own flag is on.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }
    // L: locked, V: the skip offer, o: open, one letter a cell (the level select may be shut).
    static std::string Cells() {
        // Reads the cell's own flag, not the hierarchy as Shown does; with the level select shut,
        // Shown would call every panel hidden and each cell would read as open.
        auto on = [](const engine::Ref<engine::GameObject>& o) { return o.Get()->activeSelf(); };
        std::string s;
        for (auto& ref : Daily()->items) {
            EventLevelItem* cell = ref.Get();
            // The lock is asked first, so a cell with both panels on reads as locked. Three days
            // done with a wait running give "oooV" and then an L for each day after.
            s += on(cell->panelLock) ? 'L' : on(cell->panelWatchVideo) ? 'V' : 'o';
        }
        return s;
    }
    static bool AdvertReady() {
        // The order matters: the mediation is initialized and pumped, then preloading is allowed
        // and a refresh asked for, and a second pump follows before the question. Nothing is
        // waited for, so the advert has to be there by then.
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }
    static bool MediationShown(const std::string& placement) {
        const auto& calls = platform::sdk::LocalMediation()->calls;
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
            // An entry matches if it begins with the call's name and ends with the placement. The
            // length is compared before the subtraction below, which is unsigned and would wrap
            // round on an entry shorter than the placement.
            return c.rfind("ShowRewardedAd ", 0) == 0 && c.size() > placement.size() &&
                   c.compare(c.size() - placement.size(), placement.size(), placement) == 0;
        });
    }

    // Static, so the load hook can write to it without holding a pointer to the fixture.
    static inline std::vector<std::string> played;
};

TEST_F(EventPopupTest, AFreshEventShowsItsPrizeAndPlayAndOnlyItsFirstDayOpen) {
    auto* popup = Open(scenes::kEventValentine);
    ASSERT_TRUE(popup);
    auto* daily = Daily();
    EXPECT_EQ(popup->eventId, "valentine2020") << "the table's id, not the level class";
    // Nothing is done yet of a set of 14, the same number the objective names.
    EXPECT_EQ(daily->progressText->text, "0/14");
    EXPECT_EQ(daily->objectiveText->text,
              brisvel::Localization::GetText("event_objective", {{"0", "14"}}));
    EXPECT_TRUE(Shown(daily->panelReward));
    EXPECT_TRUE(Shown(daily->buttonPlay));
    EXPECT_FALSE(Shown(daily->panelNext));
    EXPECT_FALSE(Shown(daily->panelFinished));
    // One open cell and thirteen locked ones, 14 in all.
    EXPECT_EQ(Cells(), "o" + std::string(13, 'L'));

    // A locked day does nothing; Play starts level 1 of the level class and closes the popup.
    daily->items[1]->OnClick();
    // A frame is run so that a wrongly started level would have had the chance to be recorded
    // before the list is checked.
    Frames(1);
    EXPECT_TRUE(played.empty());
    ASSERT_TRUE(harness::TapPath("EventValentine/Window/ButtonPlay"));
    // Leaves as soon as the load is recorded and gives up after 120 frames, in which case the
    // comparison below fails on an empty list.
    for (int i = 0; i < 120 && played.empty(); ++i) Frames(1);
    EXPECT_EQ(played, std::vector<std::string>{"valentine2019 1"});
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kEventValentine));
}

TEST_F(EventPopupTest, ADayDoneAnHourAgoCountsDownOnThePanelAndTheNextCell) {
    // Three days done, the last one 3600 seconds ago: 86,400 - 3600 = 82,800 seconds are left,
    // which is 23:00:00.
    Progress("easter2019", 3, 3600);
    auto* popup = Open(scenes::kEventEaster);
    ASSERT_TRUE(popup);
    auto* daily = Daily();
    EXPECT_EQ(daily->progressText->text, "3/14");
    EXPECT_FALSE(Shown(daily->panelReward));
    EXPECT_FALSE(Shown(daily->buttonPlay));
    ASSERT_TRUE(Shown(daily->panelNext));
    EXPECT_EQ(daily->timerText->text, "23:00:00");
    // Days 1 to 3 stay open, day 4 offers the skip and the other ten are locked. The timer checked
    // next is that of day 4, at index 3.
    EXPECT_EQ(Cells(), "oooV" + std::string(10, 'L'));
    EXPECT_EQ(daily->items[3]->timerText->text, "23:00:00");

    // A day already done replays directly.
    daily->items[1]->OnClick();
    Frames(1);
    for (int i = 0; i < 120 && played.empty(); ++i) Frames(1);
    // Index 1 is day 2, so level 2 is asked for. The wait for day 4 does not hold back a day
    // already done.
    EXPECT_EQ(played, std::vector<std::string>{"easter2019 2"});
}

TEST_F(EventPopupTest, TheWaitEndsOnScreenAfterADay) {
    // Two seconds short of a full day, so the countdown starts at 00:00:02.
    Progress("valentine2020", 3, 86'400 - 2);
    Open(scenes::kEventValentine);
    auto* daily = Daily();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->timerText->text, "00:00:02");
    // UnixNow still gives the frozen time here, so the clock moves on by exactly 2 seconds and
    // stops again. That makes 86,400 seconds since the last day, the very point at which the wait
    // has to be over.
    GameClock::SetForTests([t = GameClock::UnixNow() + 2] { return t; });
    Frames(1);
    EXPECT_TRUE(Shown(daily->buttonPlay));
    EXPECT_FALSE(Shown(daily->panelNext));
    daily->ShowLevelSelect();
    Frames(1);
    EXPECT_EQ(Cells().substr(0, 5), "ooooL") << "the fourth day now plays directly";
}

// The skip can be taken from the panel or from the cell. Both ways have to give the same level and
// the same zeroed timestamp, and differ in the placement the advert is shown under.
TEST_F(EventPopupTest, AWatchedSkipAdvertZeroesTheWaitAndPlaysTheNextDay) {
    struct Path {
        const char* name;
        const char* placement;
    } paths[] = {{"the next-level panel", "daily_challenge"}, {"the fourth cell", "skip_timer"}};
    for (const Path& p : paths) {
        played.clear();
        // Set again for each path, because the first one leaves the timestamp at 0 and the second
        // would then find no wait to skip.
        Progress("valentine2020", 3, 3600);
        auto* popup = Open(scenes::kEventValentine);
        ASSERT_TRUE(popup) << p.name;
        ASSERT_TRUE(AdvertReady()) << p.name;
        // The placement name also picks the way in: the panel's button for the first row, the
        // click on day 4 for the second.
        if (std::string(p.placement) == "daily_challenge") Daily()->NextChallenge();
        else Daily()->items[3]->OnClick();
        // The SDK is pumped along with the frames, since the level starts only once the advert has
        // been played through.
        for (int i = 0; i < 300 && played.empty(); ++i) {
            platform::sdk::Pump();
            Frames(1);
        }
        EXPECT_EQ(Events::GetEvent("valentine2020").GetProgressLong("timestamp"), 0) << p.name;
        // Three days are done, so the day that follows is 4, under the event's level class.
        EXPECT_EQ(played, std::vector<std::string>{"valentine2019 4"}) << p.name;
        EXPECT_TRUE(MediationShown(p.placement)) << p.name;
        // Lets two frames pass before the next path opens the same scene again.
        Frames(2);
    }
}

TEST_F(EventPopupTest, MooncakeShowsStampsAgainstSeventyFiveAndEachDaysStars) {
    const auto& e = Events::GetEvent("mooncake2019");
    // This event counts stamps, so the 12 shown against 75 come from this variable and not from
    // the two levels done. The stars of a day are kept under its own key, level_1 for day 1.
    e.SetProgress("stamp", 12, false);
    e.SetProgressLong("level_1", 3, false);
    e.SetProgressLong("level_2", 1, false);
    Progress("mooncake2019", 2, -1);
    Open(scenes::kEventMooncake);
    auto* daily = Daily();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->progressText->text, "12/75");
    EXPECT_EQ(daily->levelSelectProgressText->text, "12/75");
    ASSERT_EQ(daily->items.size(), 30u);
    auto starsOf = [](EventLevelItem* cell) {
        int n = 0;
        // Counts the star images switched on, so 3, 1 and 0 are the stored results of days 1, 2
        // and the one not yet played.
        for (auto& s : cell->stars) n += s.Get()->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(starsOf(daily->items[0].Get()), 3);
    EXPECT_EQ(starsOf(daily->items[1].Get()), 1);
    EXPECT_EQ(starsOf(daily->items[2].Get()), 0);
    EXPECT_EQ(Cells().substr(0, 4), "oooL") << "no wait after a skip: day 3 plays directly";
}

TEST_F(EventPopupTest, TheLevelSelectOpensAtTheRowOfTheNextDay) {
    struct Row {
        int64_t done;
        // The expected values follow rows of three days: done / 3 in whole numbers gives the row,
        // row 0 is the top at 1, and a later row lies at 1 - (row - 0.5) / 9. For 7 done the row
        // is 2, so 1 - 1.5/9 = 0.833. For 60 the sum would fall below 0 and is held at 0.
        float position;
    } rows[] = {{0, 1.f},          {2, 1.f},           {3, 1 - 0.5f / 9},
                {7, 1 - 1.5f / 9}, {29, 1 - 8.5f / 9}, {60, 0.f}};
    for (const Row& r : rows)
        EXPECT_NEAR(EventDailyChallengeController::ScrollPosition(r.done), r.position, 1e-5)
            << r.done;
    EXPECT_NEAR(EventDailyChallengeController::ScrollPosition(7), 0.833f, 1e-3);

    Progress("mooncake2019", 7, -1);
    auto* popup = Open(scenes::kEventMooncake);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(harness::TapPath("EventMooncake/Window/ButtonLevels"));
    auto* daily = Daily();
    // The popup's window and the level select take turns: opening one hides the other, and the
    // back button reverses it.
    EXPECT_FALSE(Shown(popup->window));
    EXPECT_TRUE(Shown(daily->windowLevelSelect));
    Frames(2);
    // Read from the real scroll view after two frames, hence the wider tolerance than for the bare
    // calculation above.
    EXPECT_NEAR(daily->levelSelectScrollRect->verticalNormalizedPosition(), 1 - 1.5f / 9, 0.01);
    ASSERT_TRUE(harness::TapPath("EventMooncake/WindowLevelSelect/ButtonBack"));
    EXPECT_TRUE(Shown(popup->window));
    EXPECT_FALSE(Shown(daily->windowLevelSelect));
}

TEST_F(EventPopupTest, AFinishedSetShowsItsFinishedStateAndPlaysNothingPastItsLastLevel) {
    // All ten levels are done and the timestamp is 0, so no countdown can be the reason that Play
    // is hidden.
    Progress("winter2019", 10, -1);
    ASSERT_TRUE(Events::IsCompleted("winter2019"));
    auto* popup = Open(scenes::kEventWinter);
    ASSERT_TRUE(popup);
    auto* daily = Daily();
    EXPECT_EQ(daily->progressText->text, "10/10");
    EXPECT_TRUE(Shown(daily->panelFinished));
    EXPECT_FALSE(Shown(daily->buttonPlay));
    // 0 means there is no next level; level numbers begin at 1.
    EXPECT_EQ(popup->NextLevel(), 0);

    // Two ways past the end: Play() with no next level to choose, and the number 11 given
    // outright. Neither may record a load or close the popup.
    popup->Play();
    popup->Play(11);
    // Gives a wrongly accepted level a few frames to be recorded before the list is checked.
    Frames(3);
    EXPECT_TRUE(played.empty()) << "no level 11 of a set of ten";
    EXPECT_TRUE(engine::SceneManager::IsLoaded(scenes::kEventWinter));
    EXPECT_TRUE(engine::Log::Contains("The winter2019 popup has no level 11 (levels 1 to 10)."));

    // Every day of the finished set still replays.
    EXPECT_EQ(Cells(), std::string(10, 'o'));
    // Index 9 is day 10, the last valid level, which shows that the limit lies right after it.
    daily->items[9]->OnClick();
    for (int i = 0; i < 120 && played.empty(); ++i) Frames(1);
    EXPECT_EQ(played, std::vector<std::string>{"winter2019 10"});
}

TEST_F(EventPopupTest, TheBackKeyClosesThePopup) {
    ASSERT_TRUE(Open(scenes::kEventWinter));
    // The key press is only queued for the engine here; the popup can react to it in the frames
    // that follow.
    engine::Input::InjectBack();
    Frames(3);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kEventWinter));
    EXPECT_TRUE(played.empty());
}

// The classic home screen after its start sequence, with the listed events opened by the
// live-operations file.
class EventBannerTest : public game_test::GameTest {
protected:
    // Both settings are in place before a test calls Home, which is what loads the main scene.
    void SetUp() override {
        GameTest::SetUp();
        veved::MainController::playAtStart = false;
        brisvel::SecurePrefs::SetInt(veved::AppController::GetLevelPrefsKey("main", "1"), 3);
    }
    // Waits up to 1200 frames for the home screen to settle. One of the conditions is a shown
    // valentine2020 banner, so a file that does not open that event makes this return false.
    static bool Home(const std::string& liveOps, int64_t sessionsBefore = 0) {
        brisvel::SecurePrefs::SetLong(veved::AppController::PrefsSessionOrder, sessionsBefore);
        brisvel::SecurePrefs::SetBool(veved::TOSController::PrefsTosAccepted, true);
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the scene is loaded.
        std::ofstream(platform::Files::PersistentDataPath() + "/live_ops.json") << liveOps;
        engine::SceneManager::LoadScene(scenes::kMain, false);
        for (int i = 0; i < 20 * 60; ++i) {
            auto* home = veved::MainController::Instance();
            // The null check comes first because Banner goes through the same instance without
            // checking it.
            if (home && !home->eventPromo.empty() && Banner("valentine2020") &&
                !veved::PanelFade::IsFading() && !home->mainPreloader.Get()->activeSelf())
                return true;
            engine::Engine::StepFrames(1);
        }
        return false;
    }
    // Gives null both for an event without a banner and for one whose banner is hidden, so the
    // tests can use it as a yes or no. The home screen has to exist.
    static veved::PanelEventPromo* Banner(const std::string& id) {
        for (auto& b : veved::MainController::Instance()->eventPromo)
            if (b.Get() && b->id == id && b->gameObject()->activeInHierarchy()) return b.Get();
        return nullptr;
    }
};

TEST_F(EventBannerTest, AnOpenedEventsBannerShowsOnTheHomeScreenAndATapOpensItsPopup) {
    // With no sessions given, the count stays at 0, which is the first session that the check for
    // an unopened popup relies on.
    ASSERT_TRUE(Home(R"({"events_open": ["valentine2020", "mooncake2019"]})"));
    EXPECT_TRUE(Banner("mooncake2019"));
    EXPECT_FALSE(Banner("easter2019")) << "its built-in window is long past";
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kEventValentine))
        << "a first session's home screen opens no popup by itself";
    ASSERT_TRUE(harness::TapPath("PanelEventPromo_mooncake2019"));
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(EventChallengeController::Instance());
    EXPECT_EQ(EventChallengeController::Instance()->eventId, "mooncake2019");
    // No stamps yet, and the banner counts against the same 75 as the popup.
    EXPECT_EQ(Banner("mooncake2019")->progressText->text, "0/75");
}

TEST_F(EventBannerTest, TheHomeScreensPromotionPassOpensTheFirstShownBannersPopup) {
    // Five earlier sessions make the difference from the test above, where the home screen opened
    // no popup. Two events are open, so the pass has a choice to make.
    ASSERT_TRUE(Home(R"({"events_open": ["valentine2020", "winter2019"]})", 5));
    auto* popup = EventChallengeController::Instance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->eventId, "valentine2020");
    EXPECT_FALSE(engine::SceneManager::IsLoaded(scenes::kEventWinter)) << "one a pass";
}

// What is left is 86,400 less the seconds elapsed, and never below zero: 50,401 leaves 35,999,
// which is 09:59:59. A full day reads 24:00:00 and does not wrap to zero, and a wait long over
// stays at 00:00:00.
TEST(EventPopupCountdown, ReadsWhatIsLeftOfTheDay) {
    const struct {
        int64_t elapsed;
        const char* shown;
    } rows[] = {{0, "24:00:00"},      {3600, "23:00:00"},   {86'341, "00:00:59"},
                {86'399, "00:00:01"}, {86'400, "00:00:00"}, {1'000'000, "00:00:00"},
                {50'401, "09:59:59"}};
    for (const auto& r : rows)
        EXPECT_EQ(EventDailyChallengeController::CountdownText(r.elapsed), r.shown) << r.elapsed;
}

}  // namespace
