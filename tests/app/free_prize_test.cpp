// The free-prize picker: the stored cycle of 18 in its proportions and repeating, stored texts
// and indexes that are out of range, the old player's first two prizes, the uniform switch,
// and a shuffle that gives every order alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "app/free_prize.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::FreePrizeType;
using T = FreePrizeType;

// Draws prizes through a real AppController living in an engine scene, and checks both the kinds
// handed out and what is left in SecurePrefs. Each fixture test starts from a fresh run; where an
// older state is wanted, the test writes the stored cycle, its index or isOldUser before drawing.
// Draws from the cycle move the stored index on, so the number and order of draws are part of what
// is tested. The shuffle is tested without the fixture, since it needs no more than a vector and a
// random generator.
class FreePrizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        engine::SceneManager::Register("FreePrizeTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("FreePrizeTest");
        app = engine::GameObject::Create("AppController")->AddComponent<AppController>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    std::vector<T> Take(int n) {
        std::vector<T> out;
        for (int i = 0; i < n; ++i) out.push_back(app->GetCurrentFreePrizeType());
        return out;
    }

    AppController* app = nullptr;
};

TEST_F(FreePrizeTest, AFreshCycleHandsOutTheTemplateThenRepeatsItself) {
    const std::vector<T> first = Take(18);
    std::map<T, int> count;
    for (T t : first) ++count[t];
    // 11 + 3 + 4 single cosmetics make up the 18 draws. Comparing whole maps also catches an
    // unexpected kind, while the order stays free.
    EXPECT_EQ(count, (std::map<T, int>{{T::Gacha, 11},
                                       {T::GachaBall, 3},
                                       {T::CosmeticVeved, 1},
                                       {T::CosmeticGlass, 1},
                                       {T::CosmeticPen, 1},
                                       {T::CosmeticInk, 1}}));
    EXPECT_EQ(SecurePrefs::GetString(veved::free_prize::PrefsCycle),
              veved::free_prize::Join(first));
    EXPECT_EQ(Take(18), first) << "the 19th call starts the same cycle again, unshuffled";
}

TEST_F(FreePrizeTest, StoredCyclesAndIndexesOutOfRangeStillGiveAKind) {
    struct Case {
        const char* cycle;
        int32_t index;
        std::vector<T> answers;
        int32_t indexAfter;
    };
    const std::string eighteen = "3,1,1,1,0,0,0,0,0,0,0,0,0,0,0,2,4,5";
    // An entry that is no number, is empty or is outside 0 to 5 counts as Gacha. "1,x,3" gives 1,
    // 0, 3, and the fourth draw wraps to the first entry, leaving index 1. Five draws from five
    // entries leave index 5, as the wrap waits for the next draw. A stored index of 40 or -3
    // restarts at entry 0.
    const Case cases[] = {
        {"1,x,3", 0, {T::GachaBall, T::Gacha, T::CosmeticGlass, T::GachaBall}, 1},
        {"5,40,-1,,6", 0, {T::CosmeticInk, T::Gacha, T::Gacha, T::Gacha, T::Gacha}, 5},
        {eighteen.c_str(), 40, {T::CosmeticGlass}, 1},
        {eighteen.c_str(), -3, {T::CosmeticGlass, T::GachaBall}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        // One controller serves all the cases, so a draw has to take the cycle and index from the
        // store, not from an earlier copy.
        SecurePrefs::SetString(veved::free_prize::PrefsCycle, c.cycle);
        SecurePrefs::SetInt(veved::free_prize::PrefsCycleIndex, c.index);
        EXPECT_EQ(Take(int(c.answers.size())), c.answers);
        EXPECT_EQ(SecurePrefs::GetInt(veved::free_prize::PrefsCycleIndex), c.indexAfter);
    }
}

TEST_F(FreePrizeTest, AnOldPlayerGetsACosmeticThenACapsuleThenTheCycle) {
    SecurePrefs::SetString(veved::free_prize::PrefsCycle, "0,1,2");
    app->isOldUser = 1;
    const T first = app->GetCurrentFreePrizeType();
    // Which cosmetic comes is left open; the range check relies on the cosmetic kinds being
    // neighbours in the enum.
    EXPECT_GE(int(first), int(T::CosmeticVeved));
    EXPECT_LE(int(first), int(T::CosmeticInk));
    EXPECT_EQ(app->isOldUser, 2);
    EXPECT_EQ(app->GetCurrentFreePrizeType(), T::GachaBall);
    EXPECT_EQ(app->isOldUser, 0);
    EXPECT_EQ(app->GetCurrentFreePrizeType(), T::Gacha);
    // The third draw took entry 0 of "0,1,2", so the two prizes before it used up nothing of the
    // cycle.
    EXPECT_EQ(SecurePrefs::GetInt(veved::free_prize::PrefsCycleIndex), 1);
}

TEST_F(FreePrizeTest, TheUniformSwitchDrawsEveryKindAndLeavesTheCycleAlone) {
    if (!brisvel::RemoteVars::Has(brisvel::RemoteVars::ConvertLegacyId("ads", "free_prize_mode")))
        brisvel::RemoteVars::Add("ads", "free_prize_mode", int32_t(0));
    brisvel::RemoteVars::ForceSet("ads", "free_prize_mode", int32_t(1));
    std::map<T, int> count;
    for (T t : Take(600)) ++count[t];
    // About 100 draws fall on each of the six kinds, so a missing one by chance is practically
    // impossible.
    EXPECT_EQ(count.size(), 6u);
    EXPECT_FALSE(SecurePrefs::HasKey(veved::free_prize::PrefsCycle));
}

TEST(FreePrizeShuffle, EveryOrderComesUpAlike) {
    // Swapping each place with any place would favour some of the six orders of three by a
    // ninth (4/27 against 5/27); a fair shuffle gives each 1/6.
    std::mt19937 rng(7);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 60000;
    for (int i = 0; i < kRuns; ++i) {
        // Starting from the same order each run matters: reshuffling the last result would blend a
        // bias away.
        std::vector<int> v{0, 1, 2};
        veved::free_prize::Shuffle(v, rng);
        ++seen[v];
    }
    // An order that did not come up has no entry in the map, so the loop below could not notice
    // it.
    ASSERT_EQ(seen.size(), 6u);
    // 10000 are expected, with a standard deviation near 91. The biased swap would give about 8889
    // or 11111, well outside 400.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, kRuns / 6, 400);
}

}  // namespace
