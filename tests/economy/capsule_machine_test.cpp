// The capsule machine over a running level: the draw is uniform, each table pays its prize
// through the multiplier (hints never multiplied), the double-up pays the same again, every
// payment is saved at once, roll-again brings a fresh machine, and the back key waits for Skip.
#include "economy/capsule_machine/gacha_ball_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::GachaBallController;
using Reward = GachaBallController::Reward;

// Fixture for a machine opened over main level 1. A test calls Open, then SeedFor if it needs a
// known prize, then Draw; the helpers share the static rng and the app pointer. CapsuleMachineDraw
// below needs no running game and does without the fixture.
class CapsuleMachineTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        ASSERT_TRUE(app);
        saves = 0;
        // Subscribed after the start, with the counter at zero, so that saves made while starting
        // are left out. Tests compare differences in the counter.
        moxo::MoxoController::Instance()->onBeforeSaveProgress.Add([this] { ++saves; });
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static bool Loaded() { return engine::SceneManager::IsLoaded(veved::scenes::kGachaBall); }
    // Seeds the dice so that the next draw comes up index.
    static void SeedFor(int32_t index) {
        // Tries seeds 1, 2, 3 and so on until the first draw gives the index. The trial draw has
        // used up a value, so the same seed is set again; without that the machine would get the
        // second value. There is no upper limit: index must lie in 0 to kPrizeCount - 1 or the
        // search never ends.
        for (uint32_t seed = 1;; ++seed) {
            GachaBallController::rng.seed(seed);
            if (GachaBallController::DrawIndex() == index) {
                GachaBallController::rng.seed(seed);
                return;
            }
        }
    }
    // Returns whatever Instance gives, so callers assert that it is not null before they use it.
    GachaBallController* Open() {
        app->NewGachaBall();
        Frames(60);  // the fade in, the machine's drop and the Get button
        return GachaBallController::Instance();
    }
    // Get, then the whole draw up to the Skip button.
    void Draw(GachaBallController* c) {
        ASSERT_TRUE(harness::TapPath("GachaBall/ButtonGet"));
        // isSpinning is already true on a machine that has not been drawn, as the roll-again test
        // checks, so the loop does not stop before the draw begins. It gives up after 600 frames,
        // and the assertion after it tells a finished draw from a timeout.
        for (int i = 0; i < 600 && c->isSpinning; ++i) Frames(1);
        ASSERT_FALSE(c->isSpinning);
    }
    static void AdvertReady() {
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    }
    // Asks for the whole hierarchy, so a button under a hidden parent counts as hidden, as does an
    // empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }

    AppController* app = nullptr;
    int saves = 0;
};

TEST(CapsuleMachineDraw, EachPrizeComesUpAboutOneTimeInSeven) {
    constexpr int kDraws = 70'000;
    // Fixed seeds give the same counts on every run, so the tolerance cannot fail by chance from
    // one run to the next.
    for (uint32_t seed : {1u, 42u, 2026u}) {
        GachaBallController::rng.seed(seed);
        std::array<int, GachaBallController::kPrizeCount> counts{};
        for (int i = 0; i < kDraws; ++i) {
            const int32_t index = GachaBallController::DrawIndex();
            // The range is asserted, not just expected, because the index is used as a subscript:
            // a negative one would turn into a huge size_t.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, GachaBallController::kPrizeCount);
            ++counts[size_t(index)];
        }
        // 10,000 expected, a standard deviation near 93: five of them either way.
        for (int k = 0; k < GachaBallController::kPrizeCount; ++k)
            EXPECT_NEAR(counts[size_t(k)], kDraws / 7, 465) << "seed " << seed << " prize " << k;
    }
}

// Each entry is coins, then hints, and its position is the index that DrawIndex returns. A table
// number that is not known, such as 7, gives table 0.
TEST(CapsuleMachineDraw, TheTwoTables) {
    using T = GachaBallController::PrizeTable;
    EXPECT_EQ(GachaBallController::BuildPrizeTable(0),
              (T{{{25, 0}, {50, 0}, {100, 0}, {150, 0}, {250, 0}, {0, 1}, {0, 3}}}));
    const T second{{{5, 0}, {50, 0}, {100, 0}, {90, 0}, {20, 0}, {0, 1}, {30, 0}}};
    EXPECT_EQ(GachaBallController::BuildPrizeTable(1), second);
    EXPECT_EQ(GachaBallController::BuildPrizeTable(7), GachaBallController::BuildPrizeTable(0));
}

TEST_F(CapsuleMachineTest, ADrawPaysItsPrizeThroughTheMultiplierAndSavesAtOnce) {
    struct Case {
        int32_t prizeType, index;
        Reward paid;
    };
    // The default multiplier is 1.3: 25 -> 32, 250 -> 325, 5 -> 6; hints stay as they are.
    for (const Case& k :
         {Case{0, 0, {32, 0}}, Case{0, 4, {325, 0}}, Case{0, 6, {0, 3}}, Case{1, 0, {6, 0}}}) {
        SCOPED_TRACE(testing::Message() << "table " << k.prizeType << " index " << k.index);
        // Set before the machine opens, so that it is built with this case's table.
        RemoteVars::ForceSet("free_prize", "prize_type", k.prizeType);
        // Read again for each case, since the same game and its balance carry on through the loop.
        const int64_t coins = app->Coins(), hints = AppController::Hints();
        const int savesBefore = saves;
        auto* c = Open();
        ASSERT_TRUE(c);
        SeedFor(k.index);
        // The back key is ignored until Skip shows.
        engine::Input::InjectBack();
        Frames(2);
        ASSERT_TRUE(Loaded());
        Draw(c);
        EXPECT_EQ(c->rewardIndex, k.index);
        EXPECT_EQ(c->reward, k.paid);
        EXPECT_EQ(app->Coins(), coins + k.paid.coins);
        EXPECT_EQ(AppController::Hints(), hints + k.paid.hints);
        // Exactly one more save: coins and hints must not be left for a later save.
        EXPECT_EQ(saves, savesBefore + 1);
        EXPECT_TRUE(Shown(c->buttonRollAgain));
        EXPECT_FALSE(Shown(c->buttonDoubleUp));
        EXPECT_TRUE(Shown(c->buttonSkip));
        // Now it closes, behind a short fade.
        engine::Input::InjectBack();
        Frames(30);
        EXPECT_FALSE(Loaded());
    }
}

TEST_F(CapsuleMachineTest, DoubleUpPaysTheSameCoinsAgainThenOffersRollAgain) {
    RemoteVars::ForceSet("ads", "double_up", int32_t(1));
    const int64_t coins = app->Coins();
    auto* c = Open();
    ASSERT_TRUE(c);
    // Index 4 of table 0 is 250 coins, which the multiplier makes 325.
    SeedFor(4);
    Draw(c);
    EXPECT_EQ(app->Coins(), coins + 325);
    ASSERT_TRUE(Shown(c->buttonDoubleUp));
    EXPECT_FALSE(Shown(c->buttonRollAgain));

    AdvertReady();
    auto* publisher = platform::sdk::LocalPublisher();
    const size_t collected = publisher->collected.size();
    const int savesBefore = saves;
    ASSERT_TRUE(harness::TapPath("GachaBall/ButtonDoubleUp"));
    platform::sdk::Pump();
    Frames(30);
    // 650 is 325 twice: the second payment repeats the multiplied amount and does not multiply it
    // again, which would give 422.
    EXPECT_EQ(app->Coins(), coins + 650);
    EXPECT_GE(saves, savesBefore + 1) << "the advert-paid coins are saved at once";
    EXPECT_FALSE(c->isDoubleUp);
    EXPECT_FALSE(Shown(c->buttonDoubleUp));
    EXPECT_TRUE(Shown(c->buttonRollAgain));
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkGachaAgainPush), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkGachaAgainWatch), 1);
    ASSERT_EQ(publisher->collected.size(), collected + 1);
    EXPECT_EQ(publisher->collected.back().name, "gacha_ball_double_up");
    ASSERT_EQ(publisher->collected.back().products.size(), 1u);
    // The report carries the extra 325, not the total of 650.
    EXPECT_EQ(publisher->collected.back().products[0].amount, 325);
}

TEST_F(CapsuleMachineTest, RollAgainBringsAFreshMachineOnlyForAWatchedAdvert) {
    auto* c = Open();
    ASSERT_TRUE(c);
    Draw(c);
    const int64_t coins = app->Coins();
    // The reference becomes empty when the machine is destroyed, which the raw pointer could not
    // show.
    engine::Ref<GachaBallController> first(c);

    // An advert closed before its end: the tap is counted and nothing else happens.
    AdvertReady();
    // Applies to the next show; the second tap below gets an advert watched to its end.
    platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::EarlyClose);
    ASSERT_TRUE(harness::TapPath("GachaBall/ButtonRollAgain"));
    platform::sdk::Pump();
    Frames(2);
    EXPECT_TRUE(first.Get());
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkGachaAgainPush), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkGachaAgainWatch), 0);

    AdvertReady();
    ASSERT_TRUE(harness::TapPath("GachaBall/ButtonRollAgain"));
    platform::sdk::Pump();
    Frames(60);
    EXPECT_FALSE(first.Get());
    // The old pointer c is dead by now, so the new machine has to be fetched. Its rewardIndex of
    // -1 means that nothing has been drawn yet.
    auto* fresh = GachaBallController::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->rewardIndex, -1);
    EXPECT_TRUE(fresh->isSpinning);
    EXPECT_EQ(app->Coins(), coins) << "a roll-again pays nothing by itself";
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkGachaAgainWatch), 1);
    Draw(fresh);
    EXPECT_GE(fresh->rewardIndex, 0);
}

}  // namespace
