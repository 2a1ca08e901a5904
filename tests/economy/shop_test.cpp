// The shop and the daily bonus screen over a running level: the free-coins labels and reward,
// the offer's counters, the coin counter held back until the alert's ok, one shop however fast
// the taps, a reward with no coin counter left, the perk labels, and the claims with their
// countdown and the alert of an empty claim.
#include "economy/shop/shop_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/shop/subscription_controller.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::ShopController;
using veved::SubscriptionController;

// Each test plays over a level that has just been started, and `saves` counts the progress saves
// announced from then on. A failed assertion in SetUp skips the test body, so the tests can use
// `app` without checking it.
class ShopTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        ASSERT_TRUE(app);
        saves = 0;
        moxo::MoxoController::Instance()->onBeforeSaveProgress.Add([this] { ++saves; });
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Steps one frame at a time until the fade ends, for 180 frames at most, so a fade that hangs
    // cannot hang the test run. The last two frames let the screen behind it run before anything
    // is looked up.
    static void Settle() {
        for (int i = 0; i < 180 && veved::PanelFade::IsFading(); ++i) Frames(1);
        Frames(2);
    }
    // Returns null when no shop came up, so callers assert the result before they use it.
    ShopController* OpenShop() {
        app->OpenShop();
        Settle();
        return engine::FindFirst<ShopController>();
    }
    // Brings a rewarded advert to the point where it can be shown. Initialization and loading both
    // report through Pump, hence one pump after each, and loading has to be allowed before the
    // refresh asks for it. The helper returns void because ASSERT_TRUE needs that.
    static void AdvertReady() {
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    }
    // Finds a live alert that is counted, or null. Destroyed objects stay around until the frame
    // ends, so an alert closed a moment ago has to be passed over here.
    static PopupAlert* Alert() {
        for (auto* a : engine::FindAll<PopupAlert>())
            if (!a->IsDestroyed() && a->counted()) return a;
        return nullptr;
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) {
        return t.Get() ? t.Get()->text : "<none>";
    }
    // Reaches the balance by adding the difference: with 1200 coins held, asking for 1000 adds
    // -200.
    void SetCoins(int64_t coins) { app->AddCoins(coins - app->Coins(), "test"); }

    AppController* app = nullptr;
    int saves = 0;
};

TEST_F(ShopTest, FreeCoinsAreTheRemoteAmountTimesTheMultiplierHalvesToEven) {
    struct Case {
        int32_t base;
        const char* multiplier;
        int32_t reward;
    };
    // The two ties pin the rounding from both sides. 35 x 1.5 is 52.5 and goes down to 52, where
    // rounding halves up would give 53; 45 x 1.5 is 67.5 and goes up to 68, where cutting the
    // fraction would give 67.
    for (const Case& k : {Case{500, "1.3", 650}, Case{35, "1.5", 52}, Case{45, "1.5", 68}}) {
        RemoteVars::ForceSet("shopRVReward", k.base);
        RemoteVars::ForceSet("Plimbo_subscription", "coins_multiplier", k.multiplier);
        EXPECT_EQ(ShopController::FreeCoinsReward(), k.reward) << k.base << " x " << k.multiplier;
    }
    // The member's extra coins as the perk labels read them.
    for (auto [multiplier, percent] : {std::pair{"1.3", 30}, {"1.125", 12}, {"1", 0}}) {
        RemoteVars::ForceSet("Plimbo_subscription", "coins_multiplier", multiplier);
        // The percent is what the multiplier adds above one, as a whole number: 1.125 adds 12.5
        // and reads 12.
        EXPECT_EQ(ShopController::BonusPercent(), percent) << multiplier;
    }
}

TEST_F(ShopTest, TheOfferIsCountedAndTheCounterWaitsForTheAlertsOk) {
    // A known balance makes the later totals exact: 1000 before the advert and 1650 after it.
    SetCoins(1000);
    ShopController* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkOpenStore), 1);
    EXPECT_EQ(shop->tabGroup.Get()->activeTab, 1) << "page 0 asked for opens page 1";
    // The size is asserted first because the loop over the labels would pass on an empty list.
    ASSERT_EQ(shop->watchVideoRewardText.size(), 2u);
    // The labels show the base amount of 500, while the payment below is 650, the base times 1.3.
    for (const auto& label : shop->watchVideoRewardText) EXPECT_EQ(Text(label), "+500 COINS");
    EXPECT_EQ(Text(shop->perkRewardCoinsText), "150");
    EXPECT_EQ(Text(shop->perkRewardHintsText), "2");
    EXPECT_EQ(Text(shop->perkBonusCoinsText), "+30%");
    // Seen once per opening, however long it stays open.
    Frames(120);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoIcon), 1);

    // An advert closed before its end: the tap counts, nothing is paid.
    AdvertReady();
    // The queued outcome is used up by one show. The second watch below queues nothing and runs
    // through to its reward.
    platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::EarlyClose);
    ASSERT_TRUE(harness::TapPath("PageCoins/FreeCoins/ButtonWatchVideo"));
    platform::sdk::Pump();
    Frames(2);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoPush), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoWatch), 0);
    EXPECT_EQ(app->Coins(), 1000);
    // An alert left open here could be the one that Alert() finds after the paid watch.
    if (auto* a = Alert()) a->Close();  // whatever the facade said about it
    Frames(30);

    AdvertReady();
    // Opening the shop and the first tap may have saved already, so only the saves after this
    // reading count. More than one is fine.
    const int savesBefore = saves;
    ASSERT_TRUE(harness::TapPath("PageCoins/FreeCoins/ButtonWatchVideo"));
    platform::sdk::Pump();
    Frames(20);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoPush), 2);
    // The icon counter stays at 1 while the push counter has reached 2: it follows openings of the
    // shop, not taps.
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoIcon), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoWatch), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCoinFromVideoStore), 650);
    EXPECT_EQ(app->Coins(), 1650);
    EXPECT_GE(saves, savesBefore + 1);
    auto* counter = veved::PanelCoins::Instance();
    ASSERT_TRUE(counter);
    // The balance is already 1650 and saved at this point; only the number on the counter waits
    // for the player.
    EXPECT_EQ(Text(counter->valueText), "1000") << "held back until ok";
    PopupAlert* alert = Alert();
    ASSERT_TRUE(alert);
    EXPECT_NE(Text(alert->textMessage).find("650"), std::string::npos) << Text(alert->textMessage);
    // A further second's worth of frames shows that the alert holds the number back and not a slow
    // count-up.
    Frames(60);
    EXPECT_EQ(Text(counter->valueText), "1000");
    ASSERT_TRUE(alert->buttons[0].Get());
    alert->buttons[0].Get()->onClick.Raise();
    // Leaves the counter time to arrive at the new sum before it is read.
    Frames(120);
    EXPECT_EQ(Text(counter->valueText), "1650");

    // The back key closes it behind the fade, and the shop can open again.
    engine::Input::InjectBack();
    // The injected key is seen only on the next frame. Without this step Settle could find no fade
    // running yet and return too early.
    Frames(1);
    Settle();
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kShop));
    EXPECT_FALSE(app->isShopOpen);
    ASSERT_TRUE(OpenShop());
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkStoreVideoIcon), 2);
}

// The calls cover two in one frame, one during the fade and one over the finished shop. The open
// counter must stay at 1 as well, so an ignored call may not be counted as an opening.
TEST_F(ShopTest, QuickTapsLoadOneShop) {
    app->OpenShop();
    app->OpenShop();
    Frames(3);
    app->OpenShop();  // mid-fade
    Settle();
    app->OpenShop();  // over the open shop
    Settle();
    EXPECT_EQ(engine::FindAll<ShopController>().size(), 1u);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkOpenStore), 1);
    EXPECT_TRUE(app->isShopOpen);
}

TEST_F(ShopTest, ARewardWithNoCoinCounterLeftStillPaysAndShowsItsAlert) {
    ShopController* shop = OpenShop();
    ASSERT_TRUE(shop);
    AdvertReady();
    // This test sets no balance of its own, so it compares with what the level started with.
    const int64_t coins = app->Coins();
    // The advert's result arrives only with the Pump below. That gap is where the counters are
    // switched off.
    shop->WatchVideo();
    // Every coin counter goes before the advert pays.
    for (auto* c : engine::FindAll<veved::PanelCoins>()) c->gameObject()->SetActive(false);
    ASSERT_EQ(veved::PanelCoins::Instance(), nullptr);
    platform::sdk::Pump();
    Frames(5);
    EXPECT_EQ(app->Coins(), coins + 650);
    PopupAlert* alert = Alert();
    ASSERT_TRUE(alert);
    // With no counter to release, ok must still work, and it must not pay the 650 a second time.
    alert->buttons[0].Get()->onClick.Raise();
    Frames(30);
    EXPECT_EQ(app->Coins(), coins + 650);
}

TEST_F(ShopTest, TheDailyBonusShowsItsMultiplesClaimsAndCountsDown) {
    // Two days' worth of coins are waiting, 300 at 150 a day, which the label shows as 150x2. No
    // hints are waiting, so their label shows the plain daily 2.
    SecurePrefs::SetInt(AppController::PrefsSubscriptionRewardCoins, 300);
    SecurePrefs::SetInt(AppController::PrefsSubscriptionRewardHints, 0);
    veved::Steps().load(veved::scenes::kSubscription);
    Frames(2);
    auto* screen = SubscriptionController::Instance();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Text(screen->rewardCoinsText), "150x2");
    EXPECT_EQ(Text(screen->rewardHintsText), "2");
    EXPECT_EQ(Text(screen->rewardBonusCoinsText), "30%");
    EXPECT_EQ(Text(screen->claimCoinsText), "CLAIM");
    // The icon goes with the CLAIM text; a reward that is not ready has a countdown and no icon.
    EXPECT_TRUE(screen->claimCoinsIcon.Get()->activeSelf());
    EXPECT_EQ(Text(screen->claimHintsText), "00:00:00") << "no server day known yet";
    EXPECT_FALSE(screen->claimHintsIcon.Get()->activeSelf());

    const int64_t coins = app->Coins();
    screen->ClaimCoins();
    EXPECT_EQ(app->Coins(), coins + 300);
    EXPECT_EQ(AppController::GetUnredeemedSubscriptionRewardCoins(), 0);
    // The claim empties the waiting amount at once, but the label is read only after a frame has
    // passed.
    Frames(1);
    EXPECT_EQ(Text(screen->claimCoinsText), "00:00:00");
    EXPECT_EQ(Alert(), nullptr);
    // A second claim finds nothing waiting.
    screen->ClaimCoins();
    PopupAlert* alert = Alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(Text(alert->textMessage), brisvel::Localization::GetText("vip_not_ready"));
    EXPECT_EQ(app->Coins(), coins + 300);
    // Closed first so that the back key below reaches the screen and not the alert.
    alert->Close();
    Frames(30);

    engine::Input::InjectBack();
    Frames(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kSubscription));
}

// Hours are not folded into days: 360,000 seconds is 100 hours and takes three digits. 3725 splits
// into 3600 + 2 x 60 + 5, and a time already past reads as zero.
TEST(DailyBonusCountdown, HoursGrowPastTwoDigits) {
    for (auto [seconds, text] : {std::pair<int64_t, const char*>{3725, "01:02:05"},
                                 {360'000, "100:00:00"},
                                 {35'999, "09:59:59"},
                                 {59, "00:00:59"},
                                 {-5, "00:00:00"}})
        EXPECT_EQ(SubscriptionController::CountdownText(seconds), text) << seconds;
    // A single day's worth carries no x1. A daily amount of zero gives a plain 0 and must not end
    // up as a divisor of 300.
    EXPECT_EQ(SubscriptionController::AmountText(150, 150), "150");
    EXPECT_EQ(SubscriptionController::AmountText(0, 300), "0");
}

}  // namespace
