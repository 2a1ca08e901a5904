// The rewarded-advert wrapper and its placement table through the scripted local mediation
// service: taps with no advert ready are counted and pay nothing, a ready advert gets the
// request unchanged, the table's rows resolve to the records their screens send, and the
// watch-advert button greys out while no advert is ready.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/advert_placements.h"
#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/widgets/button_watch_ads.h"
#include "modes/base_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/outside_services.h"

namespace {

using brisvel::SecurePrefs;
using moxo::AdvertFacade;
using veved::AdvertPlacement;
using veved::AppController;

// Every test gets a fresh run, reset services, an empty scene and its own controller. Both
// pointers are borrowed, the mediation from the local platform and the controller from its game
// object, so the fixture deletes neither.
class AdvertWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        moxo::ResetOutsideServices();
        engine::Screen::SetSize(540, 960);
        engine::SceneManager::Register("AdvertWrapperTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AdvertWrapperTest");
        mediation = platform::sdk::LocalMediation();
        // Registered before any test initialises the mediation, so the facade is already listening
        // when the first advert loads.
        AdvertFacade::RegisterCallbacks();
        app = engine::GameObject::Create("AppController")->AddComponent<AppController>();
    }
    void TearDown() override {
        moxo::ResetOutsideServices();
        engine::Engine::Reset();
    }

    // The mediation service up with one advert loaded.
    void Ready() {
        // Nothing arrives until Pump runs, so there is one pump after initialising and another
        // after the refresh request. Without the second, the check below would come before the
        // advert had loaded.
        mediation->Initialize();
        platform::sdk::Pump();
        AdvertFacade::SetAllowedToPreloadAds(true);
        AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        // ASSERT leaves only this helper when it fails; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
    }
    // The callback keeps a reference to the counter, so the counter must outlive any show still
    // waiting for its reward. The record it returns names one hint of type "item".
    moxo::RewardedAdCallback Grant(int& granted) {
        return [&granted]() -> std::optional<platform::sdk::RewardRecord> {
            ++granted;
            return platform::sdk::RewardRecord{"hint", {{"hint", "item", 1}}};
        };
    }

    platform::sdk::LocalAdsMediation* mediation = nullptr;
    AppController* app = nullptr;
};

TEST_F(AdvertWrapperTest, TapsWithNoAdvertReadyAreCountedAndPayNothing) {
    int granted = 0;
    // True means that the caller has a row in the placement table, not that an advert was shown:
    // both taps return true while granted stays 0.
    EXPECT_TRUE(app->ShowRewardedAd("MainFlowView.ShowHint", Grant(granted)));
    EXPECT_TRUE(app->ShowRewardedAd("MainFlowView.ShowHint", Grant(granted)));
    platform::sdk::Pump();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkClickNoAds), 2);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(engine::FindAll<PopupAlert>().empty()) << "the facade tells the player";

    // A caller without a row is turned away before the tap is counted, so the counter stays at 2.
    EXPECT_FALSE(app->ShowRewardedAd("NoSuchScreen.Watch", Grant(granted)));
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkClickNoAds), 2)
        << "an unknown caller asks none";
}

TEST_F(AdvertWrapperTest, AReadyAdvertGetsTheRowsRequestAndPaysOnce) {
    Ready();
    int granted = 0;
    ASSERT_TRUE(app->ShowRewardedAd("MainFlowView.ShowHint", Grant(granted)));
    // The reward comes with the pump, not from ShowRewardedAd itself, so the counter is read only
    // after it.
    platform::sdk::Pump();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkClickNoAds), 0);
    // The recorded call is compared as a whole string, so the unit id and the placement "hint"
    // must both match exactly.
    EXPECT_NE(std::find(mediation->calls.begin(), mediation->calls.end(),
                        "ShowRewardedAd " + AdvertFacade::RewardedAdUnitId() + " hint"),
              mediation->calls.end());
    // The hint it replaces is reported as spent, under the publisher placement.
    auto* publisher = platform::sdk::LocalPublisher();
    ASSERT_EQ(publisher->spent.size(), 1u);
    EXPECT_EQ(publisher->spent[0].products[0].name, "hint");
    // The record from Grant says "item" but the spent product says "booster": what is reported as
    // spent does not copy the reward's type.
    EXPECT_EQ(publisher->spent[0].products[0].type, "booster");
    EXPECT_EQ(publisher->spent[0].products[0].amount, 1);

    // A reward callback that answers no record is still paid; nothing spent is reported.
    platform::sdk::Pump();
    // The first advert has been shown, and the test asks for no refresh, so a second one must have
    // loaded by itself by now.
    ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
    ASSERT_TRUE(app->ShowRewardedAd("ShopController.WatchVideo",
                                    [&granted]() -> std::optional<platform::sdk::RewardRecord> {
                                        ++granted;
                                        return std::nullopt;
                                    },
                                    {.quantity = 120}));
    platform::sdk::Pump();
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(publisher->spent.size(), 1u);
}

TEST_F(AdvertWrapperTest, TheLevelScreensPrizeOffersGoThroughTheWrapper) {
    Ready();
    auto* view = engine::GameObject::Create("View")->AddComponent<veved::flows::BaseFlowView>();
    int spins = 0;
    // This hook is static and holds a reference to a local counter. It is cleared before the
    // checks, so no later test can call it after the counter is gone.
    veved::flows::BaseFlowView::newGacha = [&spins] { ++spins; };
    view->Gacha();
    platform::sdk::Pump();
    veved::flows::BaseFlowView::newGacha = nullptr;
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkSpinWheelWatch), 1);
    EXPECT_NE(std::find(mediation->calls.begin(), mediation->calls.end(),
                        "ShowRewardedAd " + AdvertFacade::RewardedAdUnitId() + " gacha"),
              mediation->calls.end());
}

// Runs without the fixture because it only reads the table and resolves its rows.
TEST(AdvertPlacements, TheTableHasEveryCallSiteOnceAndOnlyHintsSpendAHint) {
    const auto& rows = veved::AdvertPlacements();
    // 34 rows serve 39 callers, so some rows are shared. A new call site may raise only the caller
    // count below, while a new row raises both.
    EXPECT_EQ(rows.size(), 34u);
    std::set<std::string> callers;
    for (const AdvertPlacement& row : rows) {
        for (const std::string& caller : row.callers) {
            // insert reports false in second when the name is already in the set, which catches a
            // caller repeated within one row as well as across two.
            EXPECT_TRUE(callers.insert(caller).second) << caller << " is listed twice";
            // Compares addresses, so the lookup must hand out the table's own row. This is why
            // rows and row are both references; a copy would fail here.
            EXPECT_EQ(veved::FindAdvertPlacement(caller), &row);
        }
        const auto request = veved::ResolveAdvertPlacement(row, {"10007", 7, "10009", 9});
        // Holds in both directions: a "hint" row must name a spent product, and a row with any
        // other reason must not.
        EXPECT_EQ(request.spentProduct.has_value(), row.reason == "hint") << row.callers[0];
    }
    EXPECT_EQ(callers.size(), 39u);
}

TEST(AdvertPlacements, RowsResolveToTheRecordsTheirScreensSend) {
    using Params = moxo::AdParameters;
    struct Case {
        const char* caller;
        veved::AdvertPlacementArgs args;
        moxo::RewardedAdTracking tracking;
        // Three names for one placement, which may all differ: GachaController.SpinAgain sends
        // "spin_again", "gacha" and "gacha_double_up", the last taken from its arguments.
        std::string source, mediation, oa;
        Params params;
    };
    // The two levels differ so that each case shows which one its row reads. SkipLevel reports
    // 10007 with level_num 7, SpinAgain reports 10009 but still level_num 7, and ClaimChestRV has
    // no level id and level_num 9.
    const veved::AdvertPlacementContext context{"10007", 7, "10009", 9};
    // An event's level id is its prefix followed by the level in three digits: "61" and 4 give
    // "61004". With no arguments SkipLevel still names its own resource with quantity 1, while
    // ClaimChestRV leaves the name empty and the quantity 0.
    const Case cases[] = {
        {"MainFlowView.SkipLevel",
         {},
         {"10007", "skip_level", "skip_level", 1},
         "skip_level",
         "level_skip",
         "skip_level",
         {{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", "7"}}},
        {"BossFlowView.WatchRetryRewardedVideo",
         {},
         {"10007", "retry", "retry", 1},
         "boss",
         "retry",
         "retry",
         {{"mission_type", "Boss"}, {"level_num", "7"}}},
        {"EventLevelItem.OnClick",
         {.eventId = "easter2019", .eventPrefix = "61", .level = 4},
         {"61004", "skip_timer", "skip_timer", 1},
         "easter2019",
         "skip_timer",
         "skip_timer",
         {{"mission_type", "Event"}, {"mission_name", "easter2019"}, {"level_num", "4"}}},
        {"MainFlowView.ClaimFillBonusReward",
         {.resourceName = "veved-12", .quantity = 1},
         {"10007", "fill_bonus", "veved-12", 1},
         "fill_bonus",
         "level_reward",
         "fill_bonus",
         {{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", "7"}}},
        {"GachaController.SpinAgain",
         {.resourceName = "hint", .quantity = 2, .oaPlacement = "gacha_double_up"},
         {"10009", "spin_again", "hint", 2},
         "spin_again",
         "gacha",
         "gacha_double_up",
         {{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", "7"}}},
        {"CosmeticInkItem.OnClick",
         {.reason = "free_ink_rv"},
         {"10009", "free_ink_rv", "", 0},
         "cosmetic",
         "shop_unlock",
         "shop_unlock",
         {}},
        {"UnlockChestController.ClaimChestRV",
         {},
         {"", "unlock_chest_again", "", 0},
         "unlock_chest_again",
         "unlock_chest_again",
         "unlock_chest_again",
         {{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        const AdvertPlacement* row = veved::FindAdvertPlacement(c.caller);
        // Must stop the test, because the row is dereferenced on the next line.
        ASSERT_NE(row, nullptr);
        const auto r = veved::ResolveAdvertPlacement(*row, context, c.args);
        EXPECT_EQ(r.tracking.levelId, c.tracking.levelId);
        EXPECT_EQ(r.tracking.reason, c.tracking.reason);
        EXPECT_EQ(r.tracking.resourceName, c.tracking.resourceName);
        EXPECT_EQ(r.tracking.resourceQuantity, c.tracking.resourceQuantity);
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.mediationPlacement, c.mediation);
        EXPECT_EQ(r.oaPlacement, c.oa);
        EXPECT_EQ(r.parameters, c.params);
    }
}

TEST_F(AdvertWrapperTest, TheWatchButtonChecksEveryHalfSecondAndFadesWhileNoAdvertIsReady) {
    auto* object = engine::GameObject::Create("WatchButton");
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    auto* watch = object->AddComponent<veved::ButtonWatchAds>();
    auto* forcedObject = engine::GameObject::Create("ForcedButton");
    forcedObject->AddComponent<engine::ui::Button>();
    auto* forcedGroup = forcedObject->AddComponent<engine::ui::CanvasGroup>();
    // Set before the first frame, so the first check already sees it and this button keeps full
    // alpha with no advert loaded.
    forcedObject->AddComponent<veved::ButtonWatchAds>()->forceEnabled = true;

    engine::Engine::StepFrames(1);
    EXPECT_FALSE(button->interactable) << "the first frame checks at once";
    EXPECT_FALSE(group->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.35f);
    EXPECT_TRUE(forcedGroup->interactable);
    EXPECT_FLOAT_EQ(forcedGroup->alpha, 1);

    Ready();
    // Ready() only pumps and steps no frames, so this reaches frame 29. The first check was on
    // frame 1, and the two frames below bring the count to 31, thirty after it.
    engine::Engine::StepFrames(28);
    EXPECT_FALSE(button->interactable) << "no check within 30 frames of the last";
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(group->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // An enable checks at once again.
    mediation->QueueShow(platform::sdk::ShowOutcome::Hold);
    int granted = 0;
    // The queued outcome holds this show open, so the loaded advert is taken and none is available
    // while the button is checked.
    app->ShowRewardedAd("MainFlowView.ShowHint", Grant(granted));
    ASSERT_FALSE(AdvertFacade::IsRewardedAdAvailable());
    // Three frames on, one frame inactive and one active again make five since the button was last
    // seen enabled. That is far below the half-second interval, so only the new enable can have
    // caused the check.
    engine::Engine::StepFrames(3);
    object->SetActive(false);
    engine::Engine::StepFrames(1);
    object->SetActive(true);
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.35f);
    (void)watch;
}

}  // namespace
