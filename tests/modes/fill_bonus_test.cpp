// The fill-bonus bottle: its rules, and a run on the real level screen from the laid drops to
// the claims, tapped by path.
#include "economy/rewards/fill_bonus.h"
#include "economy/rewards/fill_bonus_gauge.h"
#include "framework/popup_alert.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "modes/views/fill_bonus_bottle.h"
#include "modes/views/popups/fill_bonus_popups.h"
#include "platform/sdk/sdk.h"
#include "simulation/items/pipe.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

namespace fb = veved::fill_bonus;
using brisvel::SecurePrefs;
using veved::Cosmetics;
using veved::CosmeticType;
using veved::flows::FillBonusBottle;

TEST(FillBonusRules, IncrementsDropsAndCoins) {
    // Each step in the points is pinned from both sides: level 9 still gives 12 and level 10 gives
    // 11, down to 98, from where the tested levels stay at 6.
    const std::pair<int64_t, int32_t> increments[] = {
        {1, 12}, {9, 12}, {10, 11}, {19, 11}, {20, 10}, {29, 10}, {30, 9},
        {41, 9}, {42, 8}, {67, 8},  {68, 7},  {97, 7},  {98, 6},  {500, 6}};
    for (auto [level, points] : increments) EXPECT_EQ(fb::Increment(level), points) << level;
    // The laid drops are the fill's share of 142, rounded up: 1% is 1.42 and lays 2, 99% is 140.58
    // and lays 141. A bottle with any water in it so shows at least one drop.
    const std::pair<int32_t, int32_t> laid[] = {{0, 0}, {1, 2}, {50, 71}, {99, 141}, {100, 142}};
    for (auto [fill, drops] : laid) EXPECT_EQ(fb::LaidDrops(fill), drops) << fill;
    // One and a half drops fall for each point, and the time per point shrinks as the points grow.
    // 12 points at 0.025 s and 6 at 0.05 s both take 0.3 s.
    EXPECT_EQ(fb::PouredDrops(12), 18);
    EXPECT_EQ(fb::PouredDrops(6), 9);
    EXPECT_FLOAT_EQ(fb::SecondsPerPoint(12), 0.025f);
    EXPECT_FLOAT_EQ(fb::SecondsPerPoint(6), 0.05f);
    // The coin reward is 300 times the multiplier, so 1.3 gives 390.
    EXPECT_EQ(fb::CoinReward(1.3f), 390);
    EXPECT_EQ(fb::CoinReward(1.0f), 300);
}

TEST(FillBonusRules, DropsAreLaidNineToARowThenThreeInTheNeck) {
    // The second argument is the height of the lowest row. A full bottle takes 15 rows of 9 (135
    // drops), 2 rows of 3 (6 drops) and one drop over, which makes 142.
    const auto at = fb::DropLayout(fb::kCapacity, -2);
    ASSERT_EQ(at.size(), 142u);
    EXPECT_FLOAT_EQ(at[0].x, -0.6f);
    EXPECT_FLOAT_EQ(at[0].y, -2);
    std::map<int, int> perRow;
    // The row is worked back from the height, with rows 0.15 apart. Rounding to the nearest whole
    // number keeps float error from moving a drop into the row below.
    for (auto p : at) ++perRow[int(std::lround((p.y + 2) / 0.15f))];
    for (int row = 0; row < 15; ++row) EXPECT_EQ(perRow[row], 9) << row;
    for (int row = 15; row < 17; ++row) EXPECT_EQ(perRow[row], 3) << row;
    EXPECT_EQ(perRow[17], 1) << "the last drop starts a new row of three";
    // Index 135 is the first drop after the 15 wide rows, so it is the left end of the first neck
    // row.
    EXPECT_NEAR(at[135].x, -0.2025f + 0.075f, 1e-4f) << "the neck row is centred";
}

class FillBonusTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The level has to be playing before its view can be found. The coins are read last, so
        // the tests compare against the balance at the start of the bottle, whatever the fixture
        // left there.
        Play(1);
        view = engine::FindAll<veved::flows::MainFlowView>().front();
        coins0 = veved::AppController::Instance()->Coins();
    }
    // Starts the bottle on the level screen as the result sequence does.
    FillBonusBottle* Run(int32_t storedFill, int64_t level = 1) {
        // The stored fill is the bottle's starting point, so it is written before the routine
        // starts. One frame is then enough for the component to be on the view's object, and for
        // the outcome to be decided.
        SecurePrefs::SetInt(fb::kPrefsFill, storedFill);
        view->StartRoutine(veved::flows::RunFillBonusBottle(*view, level));
        Frames(1);
        return view->gameObject()->GetComponent<FillBonusBottle>();
    }
    // Frames until pred holds (at most s seconds).
    template <typename P>
    static bool Within(float s, P pred) {
        // Time is counted in stepped frames, 60 to the second, so 2 s is 120 tries whatever the
        // speed of the machine. The condition is tested once more after the last frame.
        for (int i = 0; i < int(s * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static size_t Drops() { return veved::items::Pipe::VevedContainer()->childCount(); }
    static bool Shown(const char* path) {
        auto* go = harness::FindPath(path);
        // An object that does not exist and one under an inactive parent both count as not shown.
        return go && go->activeInHierarchy();
    }
    veved::flows::MainFlowView* view = nullptr;
    int64_t coins0 = 0;
};

TEST_F(FillBonusTest, HalfABottleGetsItsShareTheCoinsAndTheCoinOffer) {
    FillBonusBottle* b = Run(50);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dropsLaid, 71);
    EXPECT_EQ(Drops(), 71u) << "the collected drops stand in the bottle before the pour";
    EXPECT_EQ(b->panelFillBonusText->text, "50%");
    EXPECT_FALSE(veved::LevelController::Instance()->gameObject()->activeSelf())
        << "the level is out of the bottle's way";

    // Level 1 is worth 12 points, and 12 points pour 18 drops.
    ASSERT_TRUE(Within(3, [&] { return b->dropsPoured == 18; }));
    Frames(2);
    EXPECT_EQ(veved::AppController::Instance()->Coins(), coins0 + 25) << "the level reward";
    // 50 and 12 make 62, short of a full bottle, so coins are offered instead of a water. The new
    // fill is already stored while the offer stands, before the player answers.
    ASSERT_TRUE(Within(6, [] { return Shown("PanelFillBonus/ButtonClaimCoins"); }));
    EXPECT_EQ(b->panelFillBonusText->text, "62%");
    EXPECT_EQ(SecurePrefs::GetInt(fb::kPrefsFill), 62);
    EXPECT_EQ(Drops(), 71u + 18u);
    // This has to be checked in the same frame the claim button appears, since the decline follows
    // by itself.
    EXPECT_FALSE(Shown("PanelFillBonus/ButtonClaimCoinsDecline")) << "the decline waits 1.5 s";
    ASSERT_TRUE(Within(2, [] { return Shown("PanelFillBonus/ButtonClaimCoinsDecline"); }));

    ASSERT_TRUE(harness::TapPath("PanelFillBonus/ButtonClaimCoinsDecline"));
    ASSERT_TRUE(Within(2, [&] { return !b->IsShown(); }));
    Frames(2);
    EXPECT_EQ(Drops(), 0u) << "the bottle's water goes back to the pool";
    EXPECT_TRUE(veved::LevelController::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(veved::AppController::Instance()->Coins(), coins0 + 25) << "nothing more for a no";
}

TEST_F(FillBonusTest, FullBottlesWinAWaterFreeFirstThenForAnAdvert) {
    // 95 + 12 is clamped to 100 and the bottle empties; the surplus is lost.
    FillBonusBottle* b = Run(95, 5);
    ASSERT_TRUE(b);
    // Run steps a single frame, so the outcome, the emptied store and the won water are all
    // settled before the pour is seen. The animation only shows a result that is already saved.
    EXPECT_EQ(b->outcome.final, 100);
    EXPECT_EQ(SecurePrefs::GetInt(fb::kPrefsFill), 0);
    // The id is copied because the second bottle below brings its own outcome, and the last check
    // still needs the first water.
    const std::string won = b->outcome.wonVeved;
    ASSERT_FALSE(won.empty());
    EXPECT_TRUE(Cosmetics::HasItem(CosmeticType::Veved, won));
    // The water is owned as soon as the bottle fills, and stays marked unclaimed until a claim
    // goes through.
    EXPECT_TRUE(Cosmetics::IsUnclaimed(CosmeticType::Veved, won));
    ASSERT_TRUE(Within(8, [] { return Shown("PanelFillBonus/ButtonClaimFirstTime"); }));
    EXPECT_EQ(b->panelFillBonusText->text, "100%");
    EXPECT_FALSE(Shown("PanelFillBonus/ButtonClaim"));

    ASSERT_TRUE(harness::TapPath("PanelFillBonus/ButtonClaimFirstTime"));
    // No frame is stepped between the tap and these checks: the claim is recorded at once, and
    // only the popup needs the frames that follow.
    EXPECT_TRUE(SecurePrefs::HasKey(fb::kPrefsClaimedOnce));
    EXPECT_FALSE(Cosmetics::IsUnclaimed(CosmeticType::Veved, won));
    Frames(2);
    ASSERT_TRUE(engine::SceneManager::IsLoaded(veved::scenes::kFillBonusReward));
    ASSERT_TRUE(harness::TapPath("FillBonusReward/Window/ButtonUse"));
    // Use equips the won water. The popup then unloads and clears its static id, so the next popup
    // cannot start with this one's water.
    EXPECT_EQ(Cosmetics::GetUsedVeved().id, won);
    Frames(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kFillBonusReward));
    EXPECT_TRUE(veved::popups::FillBonusRewardController::id.empty());
    ASSERT_TRUE(Within(2, [&] { return !b->IsShown(); })) << "the popup's close hides the bottle";
    Frames(30);

    // The next full bottle asks for an advert and, after 3 s, lets the player leave without
    // it; the water stays owned and unclaimed until the advert pays.
    b = Run(95, 5);
    const std::string second = b->outcome.wonVeved;
    ASSERT_FALSE(second.empty());
    ASSERT_TRUE(Within(8, [] { return Shown("PanelFillBonus/ButtonClaim"); }));
    EXPECT_FALSE(Shown("PanelFillBonus/ButtonClaimFirstTime"));
    // As with the coin offer, the way out is checked for absence first and then waited for. It
    // must not be there in the frame the advert button appears.
    EXPECT_FALSE(Shown("PanelFillBonus/ButtonDontGetReward"));
    ASSERT_TRUE(Within(4, [] { return Shown("PanelFillBonus/ButtonDontGetReward"); }));
    EXPECT_TRUE(Cosmetics::IsUnclaimed(CosmeticType::Veved, second));
    ASSERT_TRUE(harness::TapPath("PanelFillBonus/ButtonClaim"));
    // The advert's answer comes through the SDK pump, and the frames after it let the reward popup
    // open. The water stays unclaimed up to this point.
    platform::sdk::Pump();
    Frames(2);
    EXPECT_TRUE(b->isFillBonusClaimed) << "the stand-in advert paid";
    EXPECT_FALSE(Cosmetics::IsUnclaimed(CosmeticType::Veved, second));
    EXPECT_FALSE(Shown("PanelFillBonus/ButtonDontGetReward")) << "gone once the reward is taken";
    ASSERT_TRUE(harness::TapPath("FillBonusReward/Window/ButtonClose"));
    ASSERT_TRUE(Within(2, [&] { return !b->IsShown(); }));
    EXPECT_EQ(Cosmetics::GetUsedVeved().id, won) << "closing equips nothing";
}

TEST_F(FillBonusTest, AFullBottleWithNoWaterLeftPaysCoinsAtTheMultiplier) {
    // Owning all the waters the bottle can give leaves it nothing to win, so the full bottle has
    // to fall back to coins. This must be done before Run, which settles the outcome in its first
    // frame.
    for (const auto& w : Cosmetics::allWaters())
        if (w.isVevedBottleReward) Cosmetics::UnlockItem(CosmeticType::Veved, w.id, "", false);
    FillBonusBottle* b = Run(95, 5);
    EXPECT_TRUE(b->outcome.wonVeved.empty());
    ASSERT_TRUE(Within(8, [] { return Shown("PanelFillBonus/ButtonClaimFirstTime"); }));
    // The balance is taken just before the tap, so coins paid earlier in the sequence, such as the
    // level reward, stay out of the sum.
    const int64_t before = veved::AppController::Instance()->Coins();
    ASSERT_TRUE(harness::TapPath("PanelFillBonus/ButtonClaimFirstTime"));
    EXPECT_EQ(veved::AppController::Instance()->Coins(), before + 390);
    // The handler is called directly, as a second press would do, and must not pay another 390.
    b->ClaimFillBonusReward();
    EXPECT_EQ(veved::AppController::Instance()->Coins(), before + 390) << "a second press";
    EXPECT_GT(PopupAlert::Counter, 0) << "the reward alert";
}

}  // namespace
}  // namespace session_test

namespace session_test {
namespace {

TEST_F(FillBonusTest, TheGaugeClimbsAndFallsBetweenItsMarksUntilStopped) {
    auto* go = engine::GameObject::Create("Gauge");
    auto* g = go->AddComponent<veved::FillBonusRVController>();
    g->fill = engine::GameObject::Create("Fill", go);
    g->dottedLineLower = engine::GameObject::Create("Lower", go);
    g->dottedLineUpper = engine::GameObject::Create("Upper", go);
    g->linePositionLower = {0, 0};
    g->linePositionUpper = {0, 10};
    g->maskScaleFull = 2;
    g->speed = 0.5f;
    // Initialize places the marks from the line positions, so the fields are set first. 0.2 and
    // 0.8 of the way from 0 to 10 give 2 and 8, and the fill's range is the 0.6 between them.
    g->Initialize(0.2f, 0.8f);
    EXPECT_FLOAT_EQ(g->diff, 0.6f);
    EXPECT_FLOAT_EQ(g->dottedLineLower->localPosition().y, 2);
    EXPECT_FLOAT_EQ(g->dottedLineUpper->localPosition().y, 8);
    EXPECT_FLOAT_EQ(g->FillHeight(), 0);
    Seconds(2);
    // At speed 0.5 the climb takes 1 / 0.5 = 2 s and ends at 0.6 times the full mask scale of 2,
    // which is 1.2. One second later it has fallen halfway, to 0.6.
    EXPECT_NEAR(g->FillHeight(), 0.6f * 2, 0.05f) << "full range in 2 s";
    Seconds(1);
    EXPECT_NEAR(g->FillHeight(), 0.6f, 0.05f) << "on its way back down";
    g->Stop();
    const float frozen = g->FillHeight();
    Seconds(1);
    EXPECT_FLOAT_EQ(g->FillHeight(), frozen);
}

TEST_F(FillBonusTest, TheNotificationSetIsPutOnWholeOrNotAtAll) {
    using veved::popups::DeepLinkRewardController;
    // A null ink stands for the granted ink's own id, and other text is passed on as it is. The
    // refused row has to run first: the accepted one leaves the set equipped, and the check that
    // it is not in use would then fail.
    struct Row {
        const char* ink;
        bool equipped;
    } rows[] = {{"", false}, {nullptr, true}};
    for (const Row& row : rows) {
        const auto& w = Cosmetics::allWaters().back();
        const auto& g = Cosmetics::allGlasses().back();
        const auto& p = Cosmetics::allPencils().back();
        const auto& k = Cosmetics::allInks().back();
        // The notification grants the set before it opens the popup.
        Cosmetics::UnlockItem(CosmeticType::Veved, w.id, "", false);
        Cosmetics::UnlockItem(CosmeticType::Glass, g.id, "", false);
        Cosmetics::UnlockItem(CosmeticType::Pencil, p.id, "", false);
        Cosmetics::UnlockItem(CosmeticType::Ink, k.id, "", false);
        // The popup takes its input from statics, so the ids and both callbacks are in place
        // before its scene is loaded.
        DeepLinkRewardController::vevedId = w.id;
        DeepLinkRewardController::glassId = g.id;
        DeepLinkRewardController::pencilId = p.id;
        DeepLinkRewardController::inkId = row.ink ? row.ink : k.id;
        int refreshed = 0, closed = 0;
        DeepLinkRewardController::onSetEquipped = [&] { ++refreshed; };
        DeepLinkRewardController::callback = [&] { ++closed; };
        veved::Steps().load(veved::scenes::kDeepLinkReward);
        Frames(2);
        ASSERT_TRUE(harness::TapPath("DeepLinkReward/Window/ButtonUse"));
        Frames(2);
        // The close callback runs once in both rows, while the refresh runs only when the set was
        // put on. One bad id also keeps the glass off, although its own id is good.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(refreshed, row.equipped ? 1 : 0);
        EXPECT_EQ(Cosmetics::GetUsedGlass().id == g.id, row.equipped);
        EXPECT_EQ(Cosmetics::GetUsedInk().id == k.id, row.equipped);
        EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kDeepLinkReward));
        EXPECT_TRUE(DeepLinkRewardController::glassId.empty()) << "forgotten with the popup";
    }
}

}  // namespace
}  // namespace session_test
