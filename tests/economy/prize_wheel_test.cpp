// The prize wheel over a running level: the prize tables and the multiplier's rounding, the
// forced first spin, the sector the wheel's picture shows under the pointer against the one
// paid, the back key, the double-up and spin-again adverts, and the spin-again's level with no
// level loaded.
#include "economy/prize_wheel/gacha_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/app_controller.h"
#include "economy/coin_multiplier.h"
#include "economy/prize_wheel/gacha_scene.h"
#include "economy/prize_wheel/gacha_wheel_alternative.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::GachaController;

// Brings any angle into one turn counted from 0. fmod keeps the sign of its input, so a wheel that
// turned backwards needs 360 added: -3115 leaves -235 after eight whole turns, and that becomes
// 125.
float Normalized(float z) {
    float a = std::fmod(z, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Runs the wheel inside a started game with a seeded generator, so spins repeat from run to run.
// Tests open the wheel through the app, spin it by tapping its button, and compare two independent
// readings: the sector the controller chose and the label that ends up nearest the pointer on
// screen.
class PrizeWheelTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        ASSERT_TRUE(app);
        GachaController::Rng().seed(11);
        saves = 0;
        if (auto* services = moxo::MoxoController::Instance())
            services->onBeforeSaveProgress.Add([this] { ++saves; });
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Adding 0.5 rounds to the nearest frame instead of cutting off, so a product that falls just
    // short of a whole number does not lose a frame. 2.7 seconds are 162 frames.
    static void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    static GachaController* Wheel() {
        // A destroyed wheel can still turn up in the search, for instance after a reload, so it is
        // passed over. The result is null when no live wheel exists.
        for (auto* c : engine::FindAll<GachaController>())
            if (!c->gameObject()->IsDestroyed()) return c;
        return nullptr;
    }
    static GachaController* Open() {
        app_()->NewGacha();
        Frames(2);
        return Wheel();
    }
    // The static helpers cannot reach the member app, and this also asks for the instance afresh,
    // which matters in the test that restarts the game after SetUp stored its pointer.
    static AppController* app_() { return AppController::Instance(); }
    // Spin, the wheel stopped and paid, then on until Skip shows.
    static void SpinThrough(GachaController* c) {
        ASSERT_TRUE(harness::TapPath("Gacha/Content/Buttons/ButtonSpin"));
        // Nine seconds is more than the longest planned spin of seven, so a wheel that never pays
        // fails the next assertion instead of looping without end.
        for (int i = 0; i < 60 * 9 && !c->paid(); ++i) Frames(1);
        ASSERT_TRUE(c->paid());
        Seconds(2.7f);
        ASSERT_FALSE(c->isSpinning);
    }
    static engine::Vec2 Centre(const engine::GameObject* o) {
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre however far the
        // label has been turned with the wheel.
        auto c = o->GetComponent<engine::ui::RectTransform>()->ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    // The sector whose label the picture shows nearest the pointer.
    static int32_t SectorUnderPointer(GachaController* c) {
        const engine::Vec2 pointer = Centre(harness::FindPath("Gacha/Content/Pointer"));
        // Stays -1 when the wheel has no sector labels, which matches no real sector and so fails
        // the comparison in the caller.
        int32_t best = -1;
        float bestDistance = 1e9f;
        for (auto* child : c->wheel->children()) {
            const std::string& name = child->name;
            // rfind with position 0 is a test for "starts with"; children of the wheel that are
            // not sector labels are left out.
            if (name.rfind(veved::prize_wheel::kSectorPrefix, 0) != 0) continue;
            const float d = engine::Vec2::Distance(Centre(child), pointer);
            if (d < bestDistance) {
                bestDistance = d;
                // The sector number is read from the seventh character on, so this depends on
                // kSectorPrefix being six characters long and on digits following it.
                best = std::stoi(name.substr(6));
            }
        }
        return best;
    }
    static void AdvertReady() {
        auto* mediation = platform::sdk::LocalMediation();
        mediation->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    }
    // Loads an advert before the tap, so the button has one to show. The Pump after the tap
    // delivers the outcome, and the two frames let the wheel act on it.
    static void Watch(const char* button) {
        AdvertReady();
        ASSERT_TRUE(harness::TapPath(std::string("Gacha/Content/Buttons/") + button));
        platform::sdk::Pump();
        Frames(2);
    }

    AppController* app = nullptr;
    int saves = 0;
};

TEST(PrizeWheelRules, TablesRandomSectorsAndTheMultiplier) {
    using P = GachaController::Prize;
    // One row for each sector, each prize written as coins then hints. The first of the pair is
    // paid for prize types 0 and -1, the second for type 1; sector 3, for example, gives 3 hints
    // or 30 coins.
    const std::array<std::pair<P, P>, 7> tables = {{{{0, 1}, {0, 1}},
                                                    {{150, 0}, {90, 0}},
                                                    {{50, 0}, {50, 0}},
                                                    {{0, 3}, {30, 0}},
                                                    {{250, 0}, {20, 0}},
                                                    {{100, 0}, {100, 0}},
                                                    {{25, 0}, {5, 0}}}};
    for (int32_t k = 0; k < 7; ++k) {
        for (int32_t type : {0, 1, -1}) {
            const P want = type == 1 ? tables[size_t(k)].second : tables[size_t(k)].first;
            const P got = GachaController::PrizeOf(k, type);
            EXPECT_EQ(got.coins, want.coins) << k << " " << type;
            EXPECT_EQ(got.hints, want.hints) << k << " " << type;
        }
    }
    // An index past the last sector is treated as sector 2, both for the prize of 50 coins and for
    // the range the forced spin stops in.
    EXPECT_EQ(GachaController::PrizeOf(7, 0).coins, 50);
    EXPECT_EQ(GachaController::RandomSector(100, 20.5f), 4);
    EXPECT_EQ(GachaController::ForcedRange(7), GachaController::ForcedRange(2));
    // Pins the rounding from both sides. Half a coin is not rounded up here: 25 x 1.3 is 32.5 and
    // pays 32, and 6.5 pays 6. Yet plain truncation would be wrong too, since 1.3f lies slightly
    // below 1.3 and 90 coins would then pay 116 instead of 117.
    const std::pair<int32_t, int32_t> multiplied[] = {
        {25, 32}, {5, 6}, {90, 117}, {150, 195}, {50, 65}};
    for (auto [coins, paid] : multiplied)
        EXPECT_EQ(veved::MultiplyCoins(coins, 1.3f), paid) << coins;
}

TEST_F(PrizeWheelTest, TheFirstSpinStopsOnTheRemoteSector) {
    // The first pass forces nothing and so checks that the default index is 2. The second forces
    // 7, which names no sector and has to end on sector 2 as well.
    for (int32_t prizeIndex : {2, 7}) {
        SCOPED_TRACE(prizeIndex);
        // The forced spin happens only while the tutorial flag is unset, and the previous pass set
        // it, so each pass needs a fresh run.
        harness::FreshRun();
        ASSERT_TRUE(harness::StartGame("main", 1));
        if (prizeIndex != 2) RemoteVars::ForceSet("tutorial_free_prize", "prize_index", prizeIndex);
        auto* c = Open();
        ASSERT_TRUE(c);
        const int64_t coins = app_()->Coins();
        // The back key does nothing while the wheel turns.
        ASSERT_TRUE(harness::TapPath("Gacha/Content/Buttons/ButtonSpin"));
        Seconds(2);
        engine::Input::InjectBack();
        Frames(2);
        ASSERT_TRUE(veved::Steps().isLoaded(veved::scenes::kGacha));
        for (int i = 0; i < 60 * 9 && !c->paid(); ++i) Frames(1);
        ASSERT_TRUE(c->paid());
        const float angle = Normalized(c->wheel->localRotation());
        EXPECT_GE(angle, 110.0f);
        EXPECT_LE(angle, 140.0f);
        EXPECT_EQ(SectorUnderPointer(c), 2);
        // Sector 2 holds 50 coins, and the multiplier of 1.3 makes them 65.
        EXPECT_EQ(app_()->Coins(), coins + 65);
        EXPECT_TRUE(SecurePrefs::GetBool(GachaController::PrefsTutorial));
        // Before Skip shows the back key still does nothing; after, it closes the wheel.
        engine::Input::InjectBack();
        Frames(2);
        EXPECT_TRUE(veved::Steps().isLoaded(veved::scenes::kGacha));
        Seconds(2.7f);
        EXPECT_TRUE(harness::FindPath("Gacha/Content/Buttons/ButtonSkip"));
        engine::Input::InjectBack();
        Frames(2);
        EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kGacha));
    }
}

TEST_F(PrizeWheelTest, ThePictureUnderThePointerIsThePrizePaid) {
    // With the tutorial marked as done PlanSpin no longer forces a sector, which the statistics
    // below depend on.
    SecurePrefs::SetBool(GachaController::PrefsTutorial, true);
    auto* c = Open();
    ASSERT_TRUE(c);
    // Many seeded spins, each set at its end angle: the sector read from the picture is the one
    // the payout chose, and every sector comes up about one time in seven.
    std::mt19937 rng(2024);
    std::array<int, 7> seen{};
    constexpr int kSpins = 3000;
    for (int i = 0; i < kSpins; ++i) {
        const int32_t start = std::uniform_int_distribution<int32_t>(0, 359)(rng);
        const auto plan = GachaController::PlanSpin(start, rng);
        ASSERT_FALSE(plan.forced);
        // The planned rotation is a relative turn, added to the angle the wheel rested at. Setting
        // the sum directly skips the animation, which makes 3000 spins affordable.
        c->wheel->SetLocalRotation(-float(start) + plan.rotation);
        // ASSERT ends the test at the first mismatch, where EXPECT could report thousands of them.
        ASSERT_EQ(SectorUnderPointer(c), plan.sector) << "start " << start;
        EXPECT_EQ(GachaController::SectorAt(c->wheel->localRotation()), plan.sector);
        EXPECT_GE(plan.duration, 5.0f);
        EXPECT_LE(plan.duration, 7.0f);
        // The turn is negative and lies between eight and ten whole rounds, -2880 to -3600
        // degrees.
        EXPECT_LE(plan.rotation, -360.0f * 8);
        EXPECT_GE(plan.rotation, -360.0f * 10);
        ++seen[size_t(plan.sector)];
    }
    // A fair share is about 0.143, so each sector must come up roughly 339 to 518 times in 3000
    // spins. The standard deviation is near 0.006, which leaves the tolerance of 0.03 far outside
    // chance.
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(double(seen[size_t(k)]) / kSpins, 1.0 / 7, 0.03) << k;

    // Whole spins, animated: the wheel stops where it was sent and pays what it shows.
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        c = Open();
        ASSERT_TRUE(c);
        // Read before the spin, because the payout happens as the wheel stops and not when it is
        // closed.
        const int64_t coins = app_()->Coins(), hints = AppController::Hints();
        SpinThrough(c);
        const int32_t shown = SectorUnderPointer(c);
        // No prize type is forced in this test, so the type 0 prizes are the ones expected. Only
        // the coins go through the multiplier; hints are compared as they stand.
        const auto prize = GachaController::PrizeOf(shown, 0);
        EXPECT_EQ(app_()->Coins() - coins,
                  veved::MultiplyCoins(prize.coins, AppController::CoinMultiplier()));
        EXPECT_EQ(AppController::Hints() - hints, prize.hints);
    }
}

TEST_F(PrizeWheelTest, DoubleUpPaysTheSamePrizeAgainAndSpinAgainReloadsTheWheel) {
    RemoteVars::ForceSet("ads", "double_up", int32_t(1));
    // The tutorial flag is still unset, so this index decides where the first spin stops, and it
    // has to be in place before the spin.
    RemoteVars::ForceSet("tutorial_free_prize", "prize_index", int32_t(3));  // 3 hints
    auto* c = Open();
    ASSERT_TRUE(c && c->isDoubleUp);
    const int64_t hints = AppController::Hints(), coins = app_()->Coins();
    SpinThrough(c);
    EXPECT_EQ(AppController::Hints(), hints + 3);
    EXPECT_TRUE(harness::FindPath("Gacha/Content/Buttons/ButtonDoubleUp"));
    // The two adverts are offered one after the other: spin again takes the place of double up
    // once that has been used.
    EXPECT_FALSE(harness::FindPath("Gacha/Content/Buttons/ButtonSpinAgain"));

    const int savesBefore = saves;
    // The number of reports so far, so that the check below proves the advert added exactly one.
    const size_t collected = platform::sdk::LocalPublisher()->collected.size();
    Watch("ButtonDoubleUp");
    EXPECT_EQ(AppController::Hints(), hints + 6) << "hints are never multiplied";
    EXPECT_EQ(app_()->Coins(), coins);
    EXPECT_GT(saves, savesBefore) << "the advert's grant is saved at once";
    ASSERT_EQ(platform::sdk::LocalPublisher()->collected.size(), collected + 1);
    const auto& record = platform::sdk::LocalPublisher()->collected.back();
    EXPECT_EQ(record.name, "gacha_double_up");
    ASSERT_EQ(record.products.size(), 1u);
    EXPECT_EQ(record.products[0].name, "hint");
    EXPECT_EQ(record.products[0].amount, 3);
    EXPECT_FALSE(c->isDoubleUp);
    Seconds(0.5f);
    EXPECT_FALSE(harness::FindPath("Gacha/Content/Buttons/ButtonDoubleUp"));
    EXPECT_TRUE(harness::FindPath("Gacha/Content/Buttons/ButtonSpinAgain"));

    // Spin again: a fresh wheel, whose own advert doubles again.
    Watch("ButtonSpinAgain");
    auto* fresh = Wheel();
    ASSERT_TRUE(fresh);
    // The old pointer is only compared here. Its wheel was replaced by the reload, so nothing may
    // be read through it any more.
    EXPECT_NE(fresh, c);
    EXPECT_TRUE(fresh->isDoubleUp);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkSpinWheelAgainPush), 2);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkSpinWheelAgainWatch), 2);
}

TEST_F(PrizeWheelTest, WithNoLevelLoadedTheSpinAgainSendsTheCurrentLevel) {
    // Level 7 is chosen but not started: the running game was begun at level 1. That gives the two
    // sources of the level number a chance to differ.
    AppController::ChooseLevel(7);
    auto* c = Open();
    ASSERT_TRUE(c);
    const int64_t session = veved::GameController::Instance()->CurrentLevel();
    EXPECT_EQ(c->SpinAgainRequest().parameters.at("level_num"), std::to_string(session));
    veved::Steps().unload(veved::scenes::kGame);
    Frames(3);
    // Confirms that the unload has taken effect; with a game controller still alive the request
    // would go on using its level and the fallback would not be reached.
    ASSERT_FALSE(veved::GameController::Instance());
    const auto request = c->SpinAgainRequest();
    EXPECT_EQ(request.parameters.at("level_num"), "7");
    EXPECT_EQ(request.tracking.levelId, app->CurrentLevelID());
    EXPECT_EQ(request.oaPlacement, "spin_again");
}

TEST_F(PrizeWheelTest, TheWheelPictureFollowsThePrizeTypeWhenThereIsOne) {
    auto* c = Open();
    ASSERT_TRUE(c);
    auto* alt = c->wheel->GetComponent<veved::GachaWheelAlternative>();
    ASSERT_TRUE(alt);
    // Type 1 is the only one of these with a picture of its own at index 1. Type -1 and type 5
    // fall back to the first picture, as does 0.
    const std::pair<int32_t, size_t> cases[] = {{1, 1}, {-1, 0}, {5, 0}, {0, 0}};
    for (auto [type, picture] : cases) {
        RemoteVars::ForceSet("free_prize", "prize_type", type);
        // Forcing the value does not by itself promise a new picture, so Refresh is called after
        // each change.
        alt->Refresh();
        EXPECT_EQ(alt->image->sprite, alt->wheels[picture]) << type;
    }
    // Only one picture: the second table still pays while the first picture shows.
    alt->wheels.resize(1);
    RemoteVars::ForceSet("free_prize", "prize_type", int32_t(1));
    alt->Refresh();
    EXPECT_EQ(alt->image->sprite, alt->wheels[0]);
}

}  // namespace
