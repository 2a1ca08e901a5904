// Progress and wallets: what a finished level records and reports, the chapter gate, and the
// wallets' counters, reports and refused overspend.
#include "app_fixture.h"

#include <algorithm>

#include "services/attribution_extension.h"
#include "support/scratch_assets.h"

namespace app_test {
namespace {

using brisvel::SecurePrefs;
using moxo::Tracker;
using veved::AppController;

// Completes levels and moves coins and hints through AppController, then compares the stored
// values with what reached the tracker, the attribution service, the publisher and the social
// service. The fixture first makes the event hub ready and brings the social service up, since
// reports are checked as delivered calls. Those logs grow during a test, so most checks note the
// length before an action and look at what came after it. Level results feed the stars, which in
// turn feed the chapter gate; the wallets keep their balance apart from their running counters.
class ProgressTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = MakeApp();
        moxo::Tracker::FirstFrame();  // the hub ready: events are delivered, hooks run
        // The social service up, as after its launcher.
        platform::sdk::SocialService().Init(nullptr);
        platform::sdk::Pump();
        social = platform::sdk::LocalSocialService();
        // Drops what starting up recorded, so the tests compare calls of their own.
        social->calls.clear();
    }
    AppController* app = nullptr;
    platform::sdk::LocalSocial* social = nullptr;
};

TEST_F(ProgressTest, FirstCompletionThenABetterAndAWorseReplay) {
    struct Step {
        int32_t stars;
        int64_t starTotal;
        int32_t best;
        std::vector<std::string> events;
    };
    // The star total grows by the improvement over the best result: 2 stars give 2, a replay with
    // 3 adds 1, and a replay with 1 changes nothing. The unlock events belong to the first
    // completion, while success is reported for all three.
    const Step steps[] = {
        {2, 2, 2, {"unlockLevel.1", "player.unlockLevel", "player.successLevel"}},
        {3, 3, 3, {"player.successLevel"}},
        {1, 3, 3, {"player.successLevel"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stars);
        const size_t from = Tracker::Logged().size();
        app->CompleteLevel(1, s.stars, 90.0f);
        EXPECT_EQ(SecurePrefs::GetLong("star"), s.starTotal);
        EXPECT_EQ(SecurePrefs::GetInt("legacy_level_1"), s.best);
        EXPECT_EQ(SecurePrefs::GetLong("highest_level_main"), 1);
        EXPECT_EQ(EventsSince(from), s.events);
    }
    const auto& logged = Tracker::Logged();
    const auto unlock = std::find_if(logged.begin(), logged.end(),
                                     [](const auto& e) { return e.name == "player.unlockLevel"; });
    ASSERT_NE(unlock, logged.end());
    // The event names the level that became open, one above the level completed.
    EXPECT_EQ(Field(*unlock, "levelUnlock"), "2");
    // The last event belongs to the third step: totalStar is that run's 1 star, while
    // currentTotalStar below is the stored total of 3.
    EXPECT_EQ(Field(logged.back(), "totalStar"), "1");
    // 90 seconds are reported as minutes, 90 / 60 = 1.50.
    EXPECT_EQ(Field(logged.back(), "playtimeToSuccess"), "1.50");
    EXPECT_EQ(Field(logged.back(), "currentTotalStar"), "3") << "the basic payload's hook";
    const auto& asked = moxo::AttributionExtension::Requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "unlockLevel.1"), 1);
    auto* publisher = platform::sdk::LocalPublisher();
    // Replays report a mission too, unlike the unlock events; the first entry is the 2-star run.
    ASSERT_EQ(publisher->missions.size(), 3u);
    const auto& [step, report] = publisher->missions.front();
    EXPECT_EQ(step, platform::sdk::MissionStep::Completed);
    EXPECT_EQ(report.missionType, "Level");
    EXPECT_EQ(report.score, 2);
    ASSERT_TRUE(report.reward);
    EXPECT_EQ(report.reward->name, "level_complete");
    EXPECT_EQ(report.reward->products.at(0).amount, 25);
    EXPECT_TRUE(report.additionalData["items"].contains("cup"));
    const auto& calls = publisher->calls;
    const auto mission = std::find_if(calls.begin(), calls.end(),
                                      [](const auto& c) { return c.rfind("Mission", 0) == 0; });
    // The call before the mission is read next, so the mission must not come first. An empty list
    // fails here as well, because its begin equals its end.
    ASSERT_NE(mission, calls.begin());
    // Level 1 and 2 stars are already in the player data, so progress is recorded before the
    // publisher hears of the mission.
    EXPECT_EQ(*(mission - 1), "PlayerData 0 1 2") << "coins, highest level, stars before it";
}

TEST_F(ProgressTest, MilestonesReachTheAttributionAndSocialServices) {
    struct Case {
        int64_t level;
        bool milestone;
        const char* social;  // the standard event, or none
    };
    // Milestones are a fixed set, not a multiple of ten: 160 is none. Having a social standard
    // event is a separate matter, since 10, 100 and 150 are milestones without one.
    const Case cases[] = {{10, true, nullptr},
                          {20, true, "StandardEvent Search"},
                          {30, true, "StandardEvent AddedToWishlist"},
                          {40, true, "StandardEvent AddedToCart"},
                          {60, true, "StandardEvent CompletedRegistration"},
                          {100, true, nullptr},
                          {150, true, nullptr},
                          {160, false, nullptr},
                          {15, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        social->calls.clear();
        // Requests pile up over the cases, so the count below starts at this offset.
        const size_t asked = moxo::AttributionExtension::Requested().size();
        app->CompleteLevel(c.level, 1, 10);
        const auto& requested = moxo::AttributionExtension::Requested();
        const bool sent = std::count(requested.begin() + long(asked), requested.end(),
                                     "unlockLevel." + std::to_string(c.level));
        EXPECT_EQ(sent, c.milestone);
        const std::string level = std::to_string(c.level);
        // The order counts: the achieved level comes first, then the standard event if there is
        // one, then the app event. The first and last are sent for levels that are no milestone
        // too.
        std::vector<std::string> expected = {"StandardEvent AchievedLevel Variant=A level=" +
                                             level};
        if (c.social) expected.push_back(c.social);
        expected.push_back("AppEvent unlockLevel." + level + " star=1");
        EXPECT_EQ(social->calls, expected);
    }
    const size_t from = Tracker::Logged().size();
    // Level 20 was completed above with 1 star. Improving it to 3 still makes it a replay, so the
    // success event stands alone.
    app->CompleteLevel(20, 3, 10);
    EXPECT_EQ(EventsSince(from), std::vector<std::string>{"player.successLevel"})
        << "a replay is no milestone";
}

TEST_F(ProgressTest, OtherClassesRecordTheirHighestLevelAndCompletion) {
    scratch::ScratchAssets assets;
    assets.Write("Levels/flip/count", "3");
    assets.Write("Levels/bonus/count", "6");
    // Six level files are written for "flip" although its count file says 3, so the count of 3
    // expected below cannot come from counting files.
    for (int n = 1; n <= 6; ++n) {
        assets.Write("Levels/flip/level_" + std::to_string(n), "");
        assets.Write("Levels/bonus/level_" + std::to_string(n), "");
    }
    const int64_t flips = app->GetLevelCount("flip");
    ASSERT_EQ(flips, 3);
    app->CompleteLevel("flip", flips - 1, 7, 1);
    EXPECT_FALSE(SecurePrefs::HasKey("level_flip_completed"));
    EXPECT_EQ(SecurePrefs::GetLong("star"), 0) << "only main stars count";
    // Level 1 of "flip" is not completed in this test, so the flag depends on finishing the last
    // level, not on finishing all of them.
    app->CompleteLevel("flip", flips, 9, 1);
    EXPECT_TRUE(SecurePrefs::GetBool("level_flip_completed"));
    EXPECT_TRUE(app->IsChallengeCompleted("flip"));

    // A save from before the highest-level key: rebuilt from the stars, then stored.
    for (int n = 1; n <= 4; ++n) SecurePrefs::SetInt("level_bonus_" + std::to_string(n), 2);
    // Four of the six bonus levels have stars, so the answer is the last starred level and not the
    // size of the class. Note that this getter writes to the store.
    EXPECT_EQ(app->GetLatestCompletedLevel("bonus"), 4);
    EXPECT_EQ(SecurePrefs::GetLong("highest_level_bonus"), 4);
}

TEST_F(ProgressTest, TheChapterGate) {
    // Exactly 24 stars open chapter 2, which starts at level 11. Inside the chapter a level also
    // needs stars on the one before it: 11 has 3, so 12 is open, but 12 has none, so 13 is closed.
    SecurePrefs::SetLong("star", 24);
    SecurePrefs::SetInt("legacy_level_11", 3);
    EXPECT_TRUE(AppController::IsLevelUnlocked(11));
    EXPECT_TRUE(AppController::IsLevelUnlocked(12));
    EXPECT_FALSE(AppController::IsLevelUnlocked(13));
    EXPECT_FALSE(AppController::IsLevelUnlocked(21)) << "chapter 3 needs 48 stars";
    SecurePrefs::SetLong("star", 23);
    // One star short closes level 11 even though it already has stars of its own; the total is
    // looked at afresh.
    EXPECT_FALSE(AppController::IsLevelUnlocked(11));
    EXPECT_TRUE(AppController::IsLevelUnlocked(1));
    EXPECT_FALSE(AppController::IsLevelUnlocked(2)) << "level 1 has no stars";
    // Chapters hold ten levels, so the border lies between 10 and 11.
    EXPECT_EQ(AppController::GetLevelChapter(10), 1);
    EXPECT_EQ(AppController::GetLevelChapter(11), 2);
}

TEST_F(ProgressTest, WalletsCountReportAndRefuseAnOverspend) {
    EXPECT_EQ(app->Coins(), 0);
    size_t from = Tracker::Logged().size();
    // Adding nothing returns the balance and sends no event.
    EXPECT_EQ(app->AddCoins(0, "x"), 0);
    EXPECT_TRUE(EventsSince(from).empty());
    EXPECT_EQ(app->AddCoins(300, "spin"), 300);
    EXPECT_EQ(app->AddCoins(50, "watch_video"), 350);
    // A negative amount is a spend: the balance goes from 350 to 250, and both the event and the
    // spend counter carry a positive 100.
    EXPECT_EQ(app->AddCoins(-100, "hint"), 250);
    EXPECT_EQ(EventsSince(from),
              (std::vector<std::string>{"player.getCoin", "player.getCoin", "player.spendCoin"}));
    EXPECT_EQ(Field(Tracker::Logged().back(), "coinSpend"), "100");
    EXPECT_EQ(Field(Tracker::Logged().back(), "spendCoinSource"), "hint");
    // The source text picks the counter. The counters are totals of what came in or went out, so
    // the spend does not lower them.
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCoinFromSpin), 300);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCoinFromVideoStore), 50);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCoinSpend), 100);

    // Refused: nothing changes and the caller is told.
    from = Tracker::Logged().size();
    // One coin more than the balance of 250, the smallest overspend.
    EXPECT_FALSE(app->TrySpendCoins(251, "cosmetic"));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Warning, "Refused to spend 251 coins for cosmetic: the balance is 250."));
    EXPECT_FALSE(app->TrySpendCoins(-5, "cosmetic")) << "a negative price pays nobody";
    // Both the balance in the controller and the stored one are checked, since a refusal must
    // leave them equal.
    EXPECT_EQ(app->Coins(), 250);
    EXPECT_EQ(SecurePrefs::GetLong("coins"), 250);
    EXPECT_TRUE(EventsSince(from).empty());
    // Spending the whole balance is allowed and ends at 0.
    EXPECT_TRUE(app->TrySpendCoins(250, "cosmetic"));
    EXPECT_EQ(app->Coins(), 0);

    EXPECT_EQ(app->AddHints(3, "spin"), 3);
    EXPECT_FALSE(app->TrySpendHints(4, "level"));
    EXPECT_TRUE(app->TrySpendHints(1, "level", "hint_used", {{"level", 7}}));
    EXPECT_EQ(AppController::Hints(), 2);
    // The refused spend of 4 hints is not counted as usage; only the one that went through is.
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkHintUsage), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkHintFromSpin), 3);
    auto* publisher = platform::sdk::LocalPublisher();
    // The coin spend above passed no item name and produced no purchase, so the one entry is the
    // hint spend that named "hint_used".
    ASSERT_EQ(publisher->purchases.size(), 1u);
    EXPECT_EQ(publisher->purchases[0].name, "hint_used");
    EXPECT_EQ(publisher->purchases[0].spent.products.at(0).type, "booster");
    EXPECT_EQ(publisher->purchases[0].location, "General");
}

}  // namespace
}  // namespace app_test
