// The daily reward over a running level: the cycle's keys and wrap, claims only on a new server
// day, the coins of each step and the dimmed days, gift boxes that grant a set not yet owned or
// 1000 coins, the countdown, and a gift claimed but not opened that waits for the next opening.
#include "economy/daily_reward/daily_reward_controller.h"

#include <gtest/gtest.h>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/counters/currency_effect_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/extensions.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::Cosmetics;
using veved::DailyRewardController;
using Type = veved::CosmeticType;

// The clock stands still at this value, and the faked server answers are stamped with it too.
constexpr int64_t kNow = 638'000'000'000'000'000;  // UTC ticks of the test clock

// Runs the daily reward popup over a started level, with a fixed clock and a faked server answer.
// A test usually sets the stored step, calls ServerDay, opens the popup and taps its buttons by
// path, then reads the coins and the three stored values for step, day and waiting gift. ServerDay
// comes before Open, so the popup finds the day already known.
class DailyRewardTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Installed before the game starts, so start-up already reads the fixed time.
        moxo::TrackerClock::SetClockForTests([] { return kNow; });
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        ASSERT_TRUE(app);
        // A fixed seed makes the draw of gift sets the same on each run.
        DailyRewardController::Rng().seed(7);
    }
    void TearDown() override {
        moxo::TrackerClock::SetClockForTests(nullptr);
        GameTest::TearDown();
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Adding 0.5 rounds to the nearest frame, at 60 frames a second.
    static void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    // The server's answer: day d, the next one secondsLeft from now.
    void ServerDay(int64_t d, int64_t secondsLeft = 3600) {
        // The state is set to Ready and both stamps to the clock's present time, so the answer
        // counts as just received and secondsLeft runs from now.
        app->subscriptionInfoState = AppController::SubscriptionInfoState::Ready;
        app->subscriptionInfoData = {d, secondsLeft};
        app->updateSubscriptionLastUpdated = kNow;
        app->updateSubscriptionLastSent = kNow;
    }
    static DailyRewardController* Open() {
        veved::Steps().load(veved::scenes::kDailyReward);
        Frames(2);
        return DailyRewardController::Instance();
    }
    static void Close() {
        veved::Steps().unload(veved::scenes::kDailyReward);
        Frames(2);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& ref) {
        // The reference is tested first, as it may be empty; activeInHierarchy then also covers an
        // object hidden by its parent.
        return ref && ref->activeInHierarchy();
    }
    static bool TapClaim() { return harness::TapPath("PanelDailyReward/Window/ButtonClaim"); }
    // The box grown in, opened and the reveal done.
    static bool OpenBox() {
        // The box needs this second to grow in before its button is tapped; the second wait lets
        // the reveal finish.
        Seconds(1.0f);
        if (!harness::TapPath("PanelGift/ButtonOpen")) return false;
        Seconds(1.0f);
        return true;
    }
    // These three values carry the cycle from one opening to the next: the step that the next
    // claim pays, the server day of the last claim, and whether a claimed gift is still unopened.
    static int32_t Index() { return SecurePrefs::GetInt(DailyRewardController::PrefsIndex); }
    static int64_t Day() { return SecurePrefs::GetLong(DailyRewardController::PrefsDay); }
    static bool Pending() { return SecurePrefs::GetBool(DailyRewardController::PrefsPendingGift); }
    static void Own(const Cosmetics::SpecialReward& set) {
        // A set may leave some of its parts blank, so only the named ones are granted, without
        // badges.
        if (!set.glass.empty()) Cosmetics::UnlockItem(Type::Glass, set.glass, "", false);
        if (!set.veved.empty()) Cosmetics::UnlockItem(Type::Veved, set.veved, "", false);
        if (!set.pencil.empty()) Cosmetics::UnlockItem(Type::Pencil, set.pencil, "", false);
    }

    AppController* app = nullptr;
};

TEST(DailyRewardRules, CoinsByStepAndTheCountdownText) {
    // Steps 1, 4 and 6 pay no coins because they give a box; 9 lies outside the cycle and gives 0
    // as well.
    const std::pair<int32_t, int32_t> coins[] = {{0, 100}, {1, 0},    {2, 500}, {3, 750},
                                                 {4, 0},   {5, 1000}, {6, 0},   {9, 0}};
    for (auto [index, amount] : coins) EXPECT_EQ(DailyRewardController::CoinsOf(index), amount);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. A negative rest shows as zero, and the
    // hours may go past two digits.
    const std::pair<int64_t, const char*> timers[] = {
        {3725, "01:02:05"}, {0, "00:00:00"}, {-40, "00:00:00"}, {360000, "100:00:00"}};
    for (auto [seconds, text] : timers)
        EXPECT_EQ(
            DailyRewardController::CountdownText(seconds * moxo::TrackerClock::kTicksPerSecond),
            text);
}

TEST_F(DailyRewardTest, ANewPlayerClaimsOncePerServerDayWhateverTheGaps) {
    ServerDay(5, 3725);
    auto* popup = Open();
    ASSERT_TRUE(popup);
    const int64_t coins = app->Coins();
    ASSERT_TRUE(TapClaim());
    EXPECT_EQ(app->Coins(), coins + 100);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Day(), 5);
    Frames(1);
    EXPECT_TRUE(Shown(popup->buttonClaimTimerText));
    EXPECT_FALSE(Shown(popup->buttonClaimText));
    // The clock does not move, so the full 3725 seconds are still shown after the frames stepped
    // so far.
    EXPECT_EQ(popup->buttonClaimTimerText->GetComponent<engine::ui::Text>()->text, "01:02:05");

    // The same day again: the alert, and nothing moves.
    ASSERT_TRUE(TapClaim());
    // The button can still be tapped after a claim, but it now answers with the alert.
    EXPECT_TRUE(PopupAlert::IsVisible());
    EXPECT_EQ(app->Coins(), coins + 100);
    EXPECT_EQ(Index(), 1);
    Close();

    // Days 9 and 30 pay steps 2 and 3: the cycle goes on where it stopped.
    ServerDay(9);
    Open();
    ASSERT_TRUE(TapClaim());
    // Step 1 is a gift: claiming only marks it as waiting, and opening the box clears the mark.
    EXPECT_TRUE(Pending());
    ASSERT_TRUE(OpenBox());
    EXPECT_FALSE(Pending());
    Close();
    ServerDay(30);
    Open();
    // Read after the box of day 9, so the difference is the 500 of step 2 alone.
    const int64_t before = app->Coins();
    ASSERT_TRUE(TapClaim());
    EXPECT_EQ(app->Coins(), before + 500);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(Day(), 30);
}

TEST_F(DailyRewardTest, EachStepPaysItsCoinsDimsItsDayAndTheCycleWraps) {
    // One pass more than there are steps; the extra one stores 9 to show that an index outside the
    // cycle also leads back to 0.
    for (int32_t k = 0; k < DailyRewardController::kSteps + 1; ++k) {
        SCOPED_TRACE(k);
        harness::FreshRun();
        // Set again after the reset, so the pass does not depend on whether the hook survived it.
        moxo::TrackerClock::SetClockForTests([] { return kNow; });
        ASSERT_TRUE(harness::StartGame("main", 1));
        // Each pass starts the game anew, so the pointer from the previous one must not be used.
        app = AppController::Instance();
        SecurePrefs::SetInt(DailyRewardController::PrefsIndex, k == 7 ? 9 : k);  // 9: out of range
        ServerDay(12);
        auto* popup = Open();
        ASSERT_TRUE(popup);
        const int64_t coins = app->Coins();
        ASSERT_TRUE(TapClaim());
        const int32_t amount = DailyRewardController::CoinsOf(k);
        EXPECT_EQ(app->Coins(), coins + amount);
        EXPECT_EQ(Shown(popup->panelGift), amount == 0) << "a gift step shows its box";
        // Claiming at step 2 leads to 3, while step 6 and anything above lead to 0.
        const int32_t next = k >= 6 ? 0 : k + 1;
        EXPECT_EQ(Index(), next);
        ASSERT_EQ(popup->days.size(), 7u);
        for (int32_t i = 0; i < 7; ++i)
            EXPECT_EQ(popup->days[size_t(i)]->color.r < 0.5f, i < next) << "day " << i;
    }
}

TEST_F(DailyRewardTest, AGiftGrantsASetNotYetOwnedThenCoinsOnceAllAreOwned) {
    auto candidates = DailyRewardController::CandidateSets();
    ASSERT_FALSE(candidates.empty());
    // Owns every set but the last, so the draw below has one possible result whatever the seed.
    for (size_t i = 0; i + 1 < candidates.size(); ++i) Own(candidates[i]);
    const Cosmetics::SpecialReward last = candidates.back();
    ASSERT_EQ(DailyRewardController::CandidateSets().size(), 1u);

    SecurePrefs::SetInt(DailyRewardController::PrefsIndex, 1);
    ServerDay(3);
    auto* popup = Open();
    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(OpenBox());
    EXPECT_EQ(popup->granted.glass, last.glass);
    EXPECT_EQ(popup->granted.veved, last.veved);
    EXPECT_EQ(popup->granted.pencil, last.pencil);
    EXPECT_TRUE(DailyRewardController::CandidateSets().empty());
    EXPECT_TRUE(Shown(popup->panelRewardSkin));
    // Use equips what was granted and closes the popup.
    ASSERT_TRUE(harness::TapPath("PanelRewardSkin/Window/ButtonUse"));
    Frames(2);
    EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kDailyReward));
    // The set may lack a kind, and then there is nothing equipped to compare.
    if (!last.glass.empty()) {
        EXPECT_EQ(Cosmetics::GetUsedGlass().id, last.glass);
    }
    if (!last.veved.empty()) {
        EXPECT_EQ(Cosmetics::GetUsedVeved().id, last.veved);
    }
    if (!last.pencil.empty()) {
        EXPECT_EQ(Cosmetics::GetUsedPencil().id, last.pencil);
    }

    // Everything owned: the next box pays 1000 coins, with no flight.
    Seconds(3);
    // Step 4 is another gift step, and day 4 is new after the claim on day 3.
    SecurePrefs::SetInt(DailyRewardController::PrefsIndex, 4);
    ServerDay(4);
    popup = Open();
    ASSERT_TRUE(TapClaim());
    // Read between claim and opening, which shows that the 1000 coins come from the box.
    const int64_t coins = app->Coins();
    ASSERT_TRUE(OpenBox());
    EXPECT_EQ(app->Coins(), coins + 1000);
    EXPECT_TRUE(Shown(popup->panelRewardCoins));
    EXPECT_EQ(popup->panelRewardCoinsText->text, brisvel::Extensions::Format(int32_t(1000)));
    EXPECT_EQ(veved::CurrencyEffectController::Instance()->RunningFlights(), 0);
    EXPECT_FALSE(Pending());
}

TEST_F(DailyRewardTest, AGiftClosedBeforeItOpensWaitsForTheNextOpening) {
    // The last step is a gift, so the cycle wraps to 0 at the claim, before the box is opened.
    SecurePrefs::SetInt(DailyRewardController::PrefsIndex, 6);
    ServerDay(8);
    Open();
    ASSERT_TRUE(TapClaim());
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Day(), 8);
    EXPECT_TRUE(Pending());
    Close();

    // Left while the box spins: the input lock goes with the popup and the gift still waits.
    auto* popup = Open();
    ASSERT_TRUE(popup);
    // A waiting gift takes the popup straight to the box and skips the list of days.
    EXPECT_TRUE(Shown(popup->panelGift));
    EXPECT_FALSE(Shown(popup->panelDailyReward));
    Seconds(1.0f);
    popup->ClaimGift();
    // A few frames into the opening: input is locked, but the gift is not granted yet.
    Frames(5);
    EXPECT_FALSE(moxo::MoxoController::IsInputEnabled());
    // Closing has to release the lock, or the whole game would stay without input.
    Close();
    EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
    EXPECT_TRUE(Pending());

    // The next opening opens the box; the set is drawn only now.
    const size_t before = DailyRewardController::CandidateSets().size();
    // No new server day is set: opening a waiting box is not held back by day 8 having been
    // claimed.
    popup = Open();
    ASSERT_TRUE(OpenBox());
    EXPECT_FALSE(Pending());
    EXPECT_EQ(DailyRewardController::CandidateSets().size(), before - 1);
    EXPECT_TRUE(Shown(popup->panelRewardSkin));
    EXPECT_EQ(Index(), 0) << "opening the box moves nothing of the cycle";
}

}  // namespace
