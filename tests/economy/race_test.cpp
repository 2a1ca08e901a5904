// The race against four simulated opponents in the running game: the new record and its JSON,
// the opponents' counts as a function of time, places with ties going to the player's worse
// place, the join text and time left, the pay-out paid once, the record kept through a save
// made while the offer is open, a stored record that cannot be read, and the countdown's text.
#include "economy/race/race_controller.h"

#include <gtest/gtest.h>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "economy/race/race_timer_controller.h"
#include "economy/race/race_track.h"
#include "economy/race/race_track_in_game.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::RaceController;

constexpr int64_t kStart = 1'800'000'000;  // Unix seconds of the offer in these tests

// Drives the race on a clock the test owns. Moving now is enough to move the race, since opponents
// are computed from the time passed and not stepped frame by frame. In the record, index 0 of each
// array is the player and 1 to 4 are the opponents.
class RaceTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Installed before the game starts, so that start-up already sees the test's time. The
        // function reads now through this, so a later assignment takes effect at the next query.
        veved::GameClock::SetForTests([this] { return now; });
        ASSERT_TRUE(harness::StartGame("main", 1));
        race = RaceController::Instance();
        ASSERT_NE(race, nullptr) << "the race lives in \"Main\"";
    }
    void TearDown() override {
        // The clock function refers to this fixture, so it is removed before the fixture goes
        // away.
        veved::GameClock::SetForTests(nullptr);
        GameTest::TearDown();
    }
    // A race set up now and joined.
    void Joined() {
        // SetupRace makes the record in memory and the save hook stores it; the stored record is
        // what counts as having joined. The join panel takes no part in this.
        race->SetupRace();
        race->OnBeforeSaveProgress();
    }
    // Changes the record in memory only and needs one to exist. A later UpdatePlayersProgress
    // computes the opponents' counts anew and overwrites these.
    void Levels(std::vector<int32_t> levels) { race->data->playerLevels = std::move(levels); }

    int64_t now = kStart;
    RaceController* race = nullptr;
};

TEST_F(RaceTest, ANewRecordIsTheFixedTableStoredOnlyOnceSaved) {
    EXPECT_FALSE(RaceController::HasBeenSetup());
    EXPECT_EQ(RaceController::TimeLeft(), 0) << "no start stored counts as started at 0";
    race->SetupRace();
    ASSERT_TRUE(race->data);
    // The text is compared exactly, so key order and the lack of spaces are part of the check. The
    // player's duration is 0; the opponents need 1800 to 3600 seconds to reach the goal.
    EXPECT_EQ(RaceController::ToJson(*race->data),
              R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3,7,11],)"
              R"("playerStartingLevels":[0,2,3,7,11]})");
    // The start is stored in the game clock's own count of seconds, which is Unix time shifted by
    // a fixed offset.
    EXPECT_EQ(RaceController::StartTimestamp(), kStart + veved::GameClock::kUnixEpochTickSeconds);
    EXPECT_TRUE(RaceController::HasBeenSetup());
    EXPECT_FALSE(RaceController::HasJoined()) << "set-up alone stores no record";
    EXPECT_EQ(RaceController::TimeLeft(), 3600);

    engine::Log::Clear();
    moxo::MoxoController::Instance()->SaveProgress();
    EXPECT_TRUE(RaceController::HasJoined()) << "every save stores the record in memory";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Saving Race Progress"));
    // Read back from storage and not from memory, so this covers both the writing and the parsing.
    auto back = RaceController::ParseData(SecurePrefs::GetString("race_data"), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->playerLevels, race->data->playerLevels);
    EXPECT_EQ(back->playerDurations, race->data->playerDurations);
}

TEST_F(RaceTest, OpponentsFollowTheClockAndTheEndOfTimeFinishesTheRace) {
    Joined();
    // An opponent stands at start + (goal - start) x elapsed / duration, with the fraction dropped
    // and the goal as the limit. At 1800 seconds the third has 7 + 23 x 0.6 = 20.8, so 20. At 3599
    // the last has 29.99, so 29, one second short of the goal.
    struct Case {
        int64_t elapsed;
        std::vector<int32_t> levels;
    } cases[] = {
        {0, {0, 2, 3, 7, 11}},
        {900, {0, 16, 13, 13, 15}},  // 2 + 28 x 0.5; 3 + 27 x 0.375; 7 + 23 x 0.3; 11 + 19 / 4
        {1800, {0, 30, 23, 20, 20}},
        {3599, {0, 30, 30, 30, 29}},
    };
    for (const auto& c : cases) {
        now = kStart + c.elapsed;
        race->UpdatePlayersProgress();
        ASSERT_TRUE(race->data) << c.elapsed;
        EXPECT_EQ(race->data->playerLevels, c.levels) << c.elapsed;
        EXPECT_EQ(RaceController::TimeLeft(), 3600 - c.elapsed);
    }
    // A changed goal applies at once.
    RemoteVars::ForceSet("raceLevelCount", int32_t(40));
    now = kStart + 1800;
    race->UpdatePlayersProgress();
    // This opponent needs 1800 seconds and exactly that time has passed, so it stands at the goal
    // whatever the goal is.
    EXPECT_EQ(race->data->playerLevels[1], 40);
    EXPECT_EQ(RaceController::JoinText(), "Beat 40 levels to finish the race in 1st Place");
    RemoteVars::ForceSet("raceLevelCount", int32_t(30));
    EXPECT_EQ(RaceController::JoinText(), "Beat 30 levels to finish the race in 1st Place");

    // Time up while away: every opponent stands at the goal, so the player is 5th.
    now = kStart + 5000;
    EXPECT_EQ(RaceController::TimeLeft(), 0) << "never below 0";
    // The update finds the time used up and closes the race itself: the record goes from memory
    // and storage, and only the place remains. The player has 0 levels against four opponents at
    // 30, hence 5.
    race->UpdatePlayersProgress();
    EXPECT_FALSE(race->data);
    EXPECT_FALSE(RaceController::HasJoined());
    EXPECT_EQ(RaceController::Result(), 5);
}

TEST_F(RaceTest, TiesGiveThePlayerTheWorsePlace) {
    Joined();
    // The place is 1 plus the number of opponents with at least as many levels as the player. In
    // {7, 7, 7, 30, 1} three opponents have 7 or more, so the player is 4th; at {12, 2, 3, 7, 11}
    // none reaches 12 and the player is 1st.
    struct Case {
        std::vector<int32_t> levels;
        int32_t place;
    } cases[] = {
        {{30, 30, 25, 20, 11}, 2}, {{30, 30, 30, 30, 30}, 5}, {{12, 2, 3, 7, 11}, 1},
        {{11, 2, 3, 7, 11}, 2},    {{0, 2, 3, 7, 11}, 5},     {{7, 7, 7, 30, 1}, 4},
    };
    for (const auto& c : cases) {
        Levels(c.levels);
        EXPECT_EQ(race->GetCurrentRank(), c.place) << ::testing::PrintToString(c.levels);
    }
    // The progress rows badge the same place.
    Levels({30, 30, 25, 20, 11});
    now = kStart;  // a refresh now keeps the opponents' counts
    race->data->playerLevels = {20, 30, 25, 20, 11};
    // The refresh computes opponents from their starting levels, and at no elapsed time the result
    // is the start itself. Without this line they would drop back to 2, 3, 7 and 11. The player's
    // 20 then ties with the fourth entry and trails 30 and 25, which makes 4th place, row index 3.
    race->data->playerStartingLevels = {0, 30, 25, 20, 11};
    race->ShowPanelProgress();
    ASSERT_EQ(race->panelProgressRaceTracks.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(race->panelProgressRaceTracks[i]->badge->activeSelf(), i == 3) << i;
}

TEST_F(RaceTest, FirstMainCompletionsStepThePlayerAndTheGoalEndsTheRace) {
    Joined();
    auto* app = AppController::Instance();
    app->CompleteLevel(1, 3, 1);
    EXPECT_EQ(race->data->playerLevels[0], 1);
    app->CompleteLevel(1, 3, 1);
    EXPECT_EQ(race->data->playerLevels[0], 1) << "a replay of a won level does not count";
    // One level short of the goal with one opponent already there, so the next first-time
    // completion ends the race.
    race->data->playerLevels[0] = 29;
    race->data->playerLevels[1] = 30;
    app->CompleteLevel(2, 2, 1);
    EXPECT_FALSE(race->data) << "the goal ends the race at once";
    // No time has passed, so computing the opponents again would put this one back at 2 and make
    // the player 1st. A result of 2 therefore shows that the counts in the record were used, and
    // that reaching the goal second is a tie lost.
    EXPECT_EQ(RaceController::Result(), 2) << "against the opponents as last computed";
}

TEST_F(RaceTest, EachPlaceIsPaidOnceAndTheResultGoes) {
    auto* app = AppController::Instance();
    auto* publisher = platform::sdk::LocalPublisher();
    for (int32_t place = 1; place <= 5; ++place) {
        // Storing a place by hand is enough to make a reward wait, so no race has to be run for
        // each one.
        SecurePrefs::SetInt("race_result", place);
        const int64_t before = app->Coins();
        const size_t missions = publisher->missions.size();
        const int32_t paid = race->ClaimReward();
        // First place pays in cosmetics instead of coins, so its return value is 0 just like that
        // of places 4 and 5.
        const int32_t expected = place == 2 ? 2000 : place == 3 ? 1000 : 0;
        EXPECT_EQ(paid, expected) << place;
        EXPECT_EQ(app->Coins() - before, expected) << place;
        EXPECT_FALSE(RaceController::HasResult()) << place;
        // A claim is reported even when the place earns nothing; such a report simply carries no
        // reward.
        ASSERT_EQ(publisher->missions.size(), missions + 1);
        const auto& report = publisher->missions.back().second;
        EXPECT_EQ(report.missionType, "race");
        EXPECT_EQ(report.score, place);
        EXPECT_EQ(report.reward.has_value(), place <= 3) << place;
        // Nothing waits any more: a second claim pays nothing.
        EXPECT_EQ(race->ClaimReward(), 0);
        EXPECT_EQ(app->Coins() - before, expected) << place;
    }
    using T = veved::CosmeticType;
    // These come from the pass for place 1. The glass and the pencil are also put on at once, as
    // the next two checks show.
    for (auto [type, id] : {std::pair{T::Glass, "glass-39"}, std::pair{T::Veved, "veved-39"},
                            std::pair{T::Pencil, "pencil-39"}})
        EXPECT_TRUE(veved::Cosmetics::HasItem(type, id)) << id;
    EXPECT_EQ(veved::Cosmetics::GetUsedGlass().id, "glass-39");
    EXPECT_EQ(veved::Cosmetics::GetUsedPencil().id, "pencil-39");
}

TEST_F(RaceTest, TheResultPanelPaysAtOnceAndShowsThePlace) {
    SecurePrefs::SetInt("race_result", 4);
    race->ShowPanelResultImmediately(false);
    EXPECT_TRUE(race->panelLose->activeSelf());
    EXPECT_FALSE(race->panelWin->activeSelf());
    EXPECT_EQ(race->panelLoseIcon->sprite, "Art/UI/Race_place_4.svg");
    // Showing the panel has already claimed the reward, so the stored result is gone before any
    // button is pressed.
    EXPECT_FALSE(RaceController::HasResult());
    race->ButtonClaim_OnClick();  // nothing to fly: it closes behind the cover
    engine::Engine::StepFrames(40);
    EXPECT_FALSE(race->IsResultShown());
}

TEST_F(RaceTest, ASaveWhileTheOfferIsOpenCountsAsJoined) {
    AppController::Instance();
    // Opening the offer creates the record in memory and marks the race as offered, but stores no
    // record yet. The save below is what turns it into a joined race.
    race->ShowPanelJoin(nullptr);
    engine::Engine::StepFrames(30);
    EXPECT_TRUE(race->panelJoin->activeSelf());
    EXPECT_TRUE(RaceController::HasOffered());
    EXPECT_FALSE(RaceController::HasJoined());
    moxo::MoxoController::Instance()->SaveProgress();
    EXPECT_TRUE(RaceController::HasJoined());

    // A decline forgets the record but keeps the offer and its start.
    race->DeclineJoin();
    EXPECT_FALSE(RaceController::HasJoined());
    EXPECT_FALSE(race->data);
    EXPECT_TRUE(RaceController::HasOffered());
    EXPECT_TRUE(RaceController::HasBeenSetup());
    now += 60;
    // The start time outlives the decline, so the hour keeps running: 3600 - 60 = 3540.
    EXPECT_EQ(RaceController::TimeLeft(), 3540);
}

TEST_F(RaceTest, JoiningCountsTheRaceAndReportsItsStart) {
    race->ShowPanelJoin(nullptr);
    engine::Engine::StepFrames(30);
    race->Join();
    EXPECT_TRUE(RaceController::HasJoined());
    // The first race joined gets id 1, and the mission report carries the same id as text.
    EXPECT_EQ(RaceController::RaceId(), 1);
    const auto& [step, report] = platform::sdk::LocalPublisher()->missions.back();
    EXPECT_EQ(step, platform::sdk::MissionStep::Started);
    EXPECT_EQ(report.missionId, "1");
    engine::Engine::StepFrames(40);
    EXPECT_FALSE(race->panelJoin->activeSelf());
}

TEST_F(RaceTest, TheDoublePaysTheBaseAgainForAWatchedAdvert) {
    auto* app = AppController::Instance();
    const int64_t before = app->Coins();
    // Third place has a base of 1000 coins.
    SecurePrefs::SetInt("race_result", 3);
    race->ShowPanelResultImmediately(false);
    engine::Engine::StepFrames(120);  // the win sequence shows its buttons
    // The button names the total after the double, 1000 already paid plus the same again, and not
    // the amount the advert adds.
    EXPECT_EQ(race->panelWinDoubleButtonCoinsText->text, "2,000");
    EXPECT_EQ(app->Coins() - before, 1000) << "paid as the panel shows";
    // Adverts are made ready only after the panel is up. Each Pump lets the step before it finish,
    // and preloading must be allowed before the refresh asks for adverts.
    platform::sdk::LocalMediation()->Initialize();
    platform::sdk::Pump();
    moxo::AdvertFacade::SetAllowedToPreloadAds(true);
    moxo::AdvertFacade::RefreshAllAds();
    platform::sdk::Pump();
    ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    race->ButtonClaimDouble_OnClick();
    // The advert's outcome comes through Pump, and a frame after each gives the panel time to
    // react.
    for (int i = 0; i < 5; ++i) {
        platform::sdk::Pump();
        engine::Engine::StepFrames(1);
    }
    EXPECT_EQ(app->Coins() - before, 2000);
    engine::Engine::StepFrames(200);  // two seconds, then the cover
    EXPECT_FALSE(race->IsResultShown());
}

TEST_F(RaceTest, TheStripGivesAnOpponentLevelWithThePlayerTheBetterPicture) {
    // Joined before the strip is built, because its first refresh has to find a record.
    Joined();
    auto* root = engine::GameObject::Create("Menu");
    brisvel::kit::ScreenCanvas(*root, brisvel::kit::order::kScreen);
    auto* strip = veved::BuildRaceTrackInGame(root, brisvel::kit::anchor::kCenter, {0, 0}, false);
    // One frame lets the strip initialise itself, which the next line confirms.
    engine::Engine::StepFrames(1);
    ASSERT_TRUE(strip->isInitialized);
    EXPECT_TRUE(race->isRealtimeUpdateEnabled) << "the first refresh with a record turns it on";
    Levels({11, 2, 3, 7, 11});
    strip->UpdateUI(false, true);
    auto picture = [&](size_t i) { return strip->players[i]->sprite; };
    // The pictures go by standing, best first: the opponent at 11, the player at 11, then 7, 3 and
    // 2. The opponent at 2 is therefore given the last picture, index 4.
    EXPECT_EQ(picture(4), strip->sprites[0]) << "the opponent at 11 leads";
    EXPECT_EQ(picture(0), strip->sprites[1]) << "the player at 11 comes after it";
    EXPECT_EQ(picture(1), strip->sprites[4]);
}

// A record that is not three arrays of five whole numbers is dropped with a warning; a good one
// comes back.
TEST(RaceRecord, AStoredRecordThatCannotBeReadIsDropped) {
    // This test has no fixture, so it opens the display itself, without a window, unless an
    // earlier test left one open.
    if (!engine::Display::IsOpen()) {
        ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
    }
    // Each text fails for one reason: no JSON at all, an array where an object is needed, four
    // durations, a number given as a string, a missing array, and a fraction among the levels.
    const char* bad[] = {
        "not json",
        "[1,2,3]",
        R"({"playerDurations":[0,1800,2400,3000],"playerLevels":[0,2,3,7,11],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,"3",7,11],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3.5,7,11],"playerStartingLevels":[0,2,3,7,11]})",
    };
    for (const char* text : bad) {
        harness::FreshRun();
        // Written after the fresh run and before the start, because the record is read while the
        // game starts.
        SecurePrefs::SetString("race_data", text);
        engine::Log::Clear();
        ASSERT_TRUE(harness::StartGame("main", 1));
        auto* race = RaceController::Instance();
        ASSERT_NE(race, nullptr);
        EXPECT_FALSE(race->data) << text;
        EXPECT_FALSE(RaceController::HasJoined()) << text;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                          "The stored race record was dropped: "))
            << text;
        // Nothing reads the missing record.
        race->UpdatePlayersProgress();
        race->IncrementMainPlayerLevel();
        race->ShowPanelProgress();
        EXPECT_EQ(race->PlayerLevels(), nullptr);
        // Ends this pass's game, so the next record is read by a new start.
        engine::Engine::Reset();
    }
    harness::FreshRun();
    SecurePrefs::SetString("race_data", RaceController::ToJson(RaceController::NewData()));
    // A missing start counts as 0 and would leave no time, so the good record needs a current
    // start to survive. The last opponent gains a level only about every 189 seconds, so it still
    // has 11 when checked.
    SecurePrefs::SetLong("race_start", veved::GameClock::TickSecondsNow());
    ASSERT_TRUE(harness::StartGame("main", 1));
    ASSERT_NE(RaceController::Instance()->PlayerLevels(), nullptr);
    EXPECT_EQ((*RaceController::Instance()->PlayerLevels())[4], 11);
    engine::Engine::Reset();
}

TEST(RaceTimer, MinutesAreNotCappedAndBothPartsHaveTwoDigits) {
    // Minutes run past 59 instead of turning into hours, so 3600 seconds read 60:00. 599 seconds
    // are 9 minutes and 59 seconds with a leading zero, and a negative time is shown as zero.
    const std::pair<int64_t, const char*> table[] = {
        {3600, "60:00"}, {600, "10:00"}, {599, "09:59"}, {65, "01:05"}, {0, "00:00"}, {-5, "00:00"},
    };
    for (auto [t, text] : table) EXPECT_EQ(veved::RaceTimerController::Format(t), text) << t;
}

}  // namespace
