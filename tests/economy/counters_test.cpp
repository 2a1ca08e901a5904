// The coin and hint counters and the fly-to-counter effect in the running game: how many icons
// carry an amount, what the counter holds back as they land, which counter is the target, and
// flights whose target goes away.
#include "economy/counters/counters.h"

#include <gtest/gtest.h>

#include "app/app_controller.h"
#include "economy/counters/currency_effect_controller.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "harness/fresh_run.h"
#include "support/game_test.h"

namespace {

using veved::CurrencyEffectController;
using veved::PanelCoins;
using veved::PanelHints;

// Starts the real game on a level and drives the coin and hint effect frame by frame. A test
// spawns a flight at a counter, steps until RunningFlights is zero and compares valueToBeAdded,
// the amount the counter still holds back, with its text. The app and the effect are singletons of
// the running game, so they are fetched only after StartGame.
class CountersTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = veved::AppController::Instance();
        fx = CurrencyEffectController::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(app && fx && PanelCoins::Instance());
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // The children of the effect whose name is the template's last part.
    size_t Live(const char* name) const {
        size_t n = 0;
        // A destroyed child may still be in the list, so it is left out of the count.
        for (auto* child : fx->gameObject()->children())
            if (child->name == name && !child->IsDestroyed()) ++n;
        return n;
    }
    // Steps until every flight landed, noting each change of what the counter holds back.
    std::vector<int64_t> HeldBackUntilLanded(veved::PanelCurrency* counter) {
        // Returns the values after each change, not the starting one. Icons that land in the same
        // frame give one entry, and a counter that never changes gives an empty list.
        std::vector<int64_t> seen;
        int64_t last = counter->valueToBeAdded;
        // The limit of 300 frames keeps a flight that never lands from hanging the test.
        for (int i = 0; i < 300 && fx->RunningFlights() > 0; ++i) {
            Frames(1);
            if (counter->valueToBeAdded != last) seen.push_back(last = counter->valueToBeAdded);
        }
        return seen;
    }
    // A second coin counter on a screen of its own, as a shop opened on top has.
    static PanelCoins* SecondCounter() {
        // The counter belongs to this root, so destroying the root takes the counter with it and
        // leaves the returned pointer unusable.
        auto* root = engine::GameObject::Create("Shop");
        brisvel::kit::ScreenCanvas(*root, brisvel::kit::order::kPopup);
        auto* counter =
            veved::counters::BuildCoinCounter(root, brisvel::kit::anchor::kTopRight, {-80, -40});
        Frames(1);
        return counter;
    }
    veved::AppController* app = nullptr;
    CurrencyEffectController* fx = nullptr;
};

TEST(CurrencyIcons, AnAmountIsCarriedByAFewIcons) {
    // The pairs sit on both sides of each limit. Up to 10 every unit has its own icon; 11 drops to
    // 5 icons, and the number then rises in steps to 25.
    const std::pair<int32_t, int32_t> table[] = {
        {1, 1},    {10, 10},   {11, 5},    {100, 5},    {101, 9},    {900, 9},
        {901, 15}, {5000, 15}, {5001, 20}, {11000, 20}, {11001, 25}, {1'000'000, 25},
    };
    for (auto [amount, icons] : table)
        EXPECT_EQ(CurrencyEffectController::IconCount(amount), icons) << amount;
}

// The balance rises at once, but the counter shows it less what is still in the air. For 25 coins,
// 5 icons carry 5 each, so the held-back amount runs 20, 15, 10, 5, 0.
TEST_F(CountersTest, TheCounterClimbsAsEachIconLands) {
    struct Case {
        int32_t amount;
        std::vector<int64_t> heldBack;
    } cases[] = {
        {25, {20, 15, 10, 5, 0}},
        {5, {4, 3, 2, 1, 0}},
        {3, {2, 1, 0}},
        {100, {80, 60, 40, 20, 0}},
    };
    PanelCoins* counter = PanelCoins::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Read anew for each case, because the cases share one game and the coins add up.
        const int64_t before = app->Coins();
        app->AddCoins(c.amount, "test");
        fx->SpawnCoins(c.amount, {270, 480}, counter);
        EXPECT_EQ(counter->valueToBeAdded, c.amount);
        EXPECT_EQ(Live("CoinIcon"), size_t(CurrencyEffectController::IconCount(c.amount)));
        Frames(1);
        EXPECT_EQ(counter->valueText->text, std::to_string(before)) << "nothing landed yet";
        EXPECT_EQ(HeldBackUntilLanded(counter), c.heldBack);
        // One more frame after the last landing lets the text catch up before it is compared.
        Frames(1);
        EXPECT_EQ(counter->valueText->text, std::to_string(before + c.amount));
        EXPECT_EQ(Live("CoinIcon"), 0u);
    }
}

TEST_F(CountersTest, TheNewestEnabledCounterIsTheTargetAndAFlightKeepsItsOwn) {
    PanelCoins* level = PanelCoins::Instance();
    app->AddCoins(50, "test");
    // The flight is started before the second counter exists, so it has to stay with the counter
    // it was given.
    fx->SpawnCoins(50, {270, 480}, level);
    PanelCoins* shop = SecondCounter();
    EXPECT_EQ(PanelCoins::Instance(), shop);
    // 50 coins fly as 5 icons; a final 0 means that all of them landed on the level's counter
    // although the shop is now the current one.
    EXPECT_EQ(HeldBackUntilLanded(level).back(), 0);
    EXPECT_EQ(shop->valueToBeAdded, 0) << "a counter enabled during a flight is left alone";

    shop->gameObject()->SetActive(false);
    EXPECT_EQ(PanelCoins::Instance(), level) << "the screen below takes it back";
    shop->gameObject()->SetActive(true);
    EXPECT_EQ(PanelCoins::Instance(), shop);

    // The target goes while its icons fly: they land without it.
    fx->SpawnCoins(900, {270, 480}, shop);
    // Far enough in for the icons to be in flight when their target is destroyed.
    Frames(20);
    engine::GameObject::Destroy(shop->gameObject()->parent());
    Frames(1);
    EXPECT_EQ(PanelCoins::Instance(), level);
    // HeldBackUntilLanded cannot be used here, since it reads the counter that has just been
    // destroyed.
    for (int i = 0; i < 300 && fx->RunningFlights() > 0; ++i) Frames(1);
    EXPECT_EQ(fx->RunningFlights(), 0);
    EXPECT_EQ(Live("CoinIcon"), 0u);
    // The orphaned flight is not passed on to the counter that took over.
    EXPECT_EQ(level->valueToBeAdded, 0);
}

TEST_F(CountersTest, WithoutATargetOnlyTheLabelShowsAndNothingShowsForNothing) {
    ASSERT_EQ(PanelHints::Instance(), nullptr) << "the level screen has no hint counter";
    // The target is null here. With a counter, 7 hints would fly as 7 icons; without one, only the
    // label appears.
    fx->SpawnHints(7, {100, 100}, PanelHints::Instance());
    EXPECT_EQ(Live("HintIcon"), 0u);
    EXPECT_EQ(fx->RunningFlights(), 0);
    ASSERT_EQ(Live("HintsLabel"), 1u);
    auto* label = fx->gameObject()->Find("HintsLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentInChildren<engine::ui::Text>(true)->text, "+7");
    // This comes to 96 frames, or 1.6 seconds at 60 frames a second.
    Frames(int(60 * 1.6f));
    EXPECT_EQ(Live("HintsLabel"), 0u) << "gone after its fade";

    // The target is valid this time, so it is the zero amount alone that suppresses both icons and
    // label.
    fx->SpawnCoins(0, {100, 100}, PanelCoins::Instance());
    EXPECT_EQ(Live("CoinIcon") + Live("CoinsLabel"), 0u);
    EXPECT_EQ(PanelCoins::Instance()->valueToBeAdded, 0);
}

}  // namespace
