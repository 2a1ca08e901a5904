// Rewarded adverts through the scripted local mediation service: what is loaded, what a show
// grants and when, what each step reports, and how a show that goes wrong lets its caller go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/adverts/advert_placeholder.h"
#include "services/attribution_extension.h"
#include "services/launchers/launchers.h"
#include "services/moxo_controller.h"
#include "services/outside_services.h"
#include "services/tracker.h"

namespace {

using moxo::AdvertFacade;
using platform::sdk::LoadOutcome;
using platform::sdk::ShowOutcome;

// Each test scripts the local mediation service, drives the facade, and then reads the result from
// the service's call list, the facade's verbose lines, the alerts in the scene and the names
// requested for attribution. Outcomes are queued before the load or show they are meant for. Pump
// delivers what the local services have pending.
class AdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        moxo::ResetOutsideServices();
        engine::Screen::SetSize(540, 960);
        engine::SceneManager::Register("AdvertTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AdvertTest");
        // Fetched after the reset. A test that resets the services midway has to fetch the pointer
        // and register the callbacks again, as the display failure test does.
        mediation = platform::sdk::LocalMediation();
        // The sink captures the fixture, so lines go into the running test's own list.
        AdvertFacade::SetVerboseLog([this](const std::string& line) { verbose.push_back(line); });
        AdvertFacade::RegisterCallbacks();
    }
    void TearDown() override {
        moxo::ResetOutsideServices();
        // One test turns localization off, so the table is loaded again for whatever runs next.
        brisvel::Localization::LoadTable();
    }

    // The mediation service up and loads allowed, as the services controller leaves them.
    void StartMediation() {
        // Loads need both the service up and the permission given last here.
        // NothingLoadsBeforeTheServiceIsReadyAndLoadsAreAllowed stops short of the second and sees
        // no load.
        mediation->Initialize();
        platform::sdk::Pump();
        AdvertFacade::SetAllowedToPreloadAds(true);
    }
    // Leaves one rewarded advert loaded, after one pre-bid and one load. An ASSERT that fails in
    // here ends only this helper, not the test that called it.
    void Ready() {
        StartMediation();
        AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
    }
    // A show whose reward callback counts into granted and returns record.
    void Show(int& granted, std::function<void()> onFailed = {},
              std::optional<platform::sdk::RewardRecord> record = std::nullopt,
              const std::string& source = "hint") {
        // The counter is held by reference because the grant comes later, from Pump or Close, so
        // the caller's variable must outlive the show; the record is copied. Of the names passed,
        // source turns up in the verbose line, "hint_oa" in the publisher's calls and "hint_rv" as
        // the revenue placement.
        AdvertFacade::ShowRewardedAd(
            [&granted, record] {
                ++granted;
                return record;
            },
            {"10001", "hint", "hint", 1}, source, "hint_rv", "hint_oa", {{"mission", "main"}},
            std::nullopt, std::move(onFailed));
    }
    // Counts by prefix over the whole call list, so loads a test asks of the mediation directly
    // are counted along with the facade's.
    size_t Loads() const {
        return size_t(std::count_if(mediation->calls.begin(), mediation->calls.end(),
                                    [](const std::string& c) { return c.starts_with("Load"); }));
    }
    // Matches part of a line, so a test can quote just the piece it cares about.
    bool Said(const std::string& fragment) const {
        return std::any_of(verbose.begin(), verbose.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        });
    }
    static std::vector<PopupAlert*> Alerts() { return engine::FindAll<PopupAlert>(); }
    // Whole names are compared, so "watchVideo" does not count "watchVideo.1times". Names are
    // listed here even in tests that never mark the attribution service as launched.
    static size_t Sent(const std::string& name) {
        const auto& r = moxo::AttributionExtension::Requested();
        return size_t(std::count(r.begin(), r.end(), name));
    }

    platform::sdk::LocalAdsMediation* mediation = nullptr;
    // Grows for the whole test and is not cleared between shows, so Said can also match a line
    // from an earlier show.
    std::vector<std::string> verbose;
};

TEST_F(AdvertTest, NothingLoadsBeforeTheServiceIsReadyAndLoadsAreAllowed) {
    // Neither condition holds yet for this first refresh; the second one below has the service
    // ready but still lacks permission.
    AdvertFacade::RefreshAllAds();
    mediation->Initialize();
    platform::sdk::Pump();
    AdvertFacade::RefreshAllAds();  // ready, but not yet allowed
    platform::sdk::Pump();
    EXPECT_EQ(Loads(), 0u);
    // The pre-bid comes ahead of the load, so an empty list here shows the refresh stopped before
    // asking for either.
    EXPECT_TRUE(platform::sdk::LocalBidding()->calls.empty());
    EXPECT_FALSE(AdvertFacade::IsRewardedAdAvailable());
}

// The bid is handed to mediation as an extra parameter of the ad unit, stored under "unit/key".
// Only the run's first load takes this detour.
TEST_F(AdvertTest, OnlyTheFirstLoadOfARunAsksForAPreBid) {
    Ready();
    auto* bidding = platform::sdk::LocalBidding();
    ASSERT_EQ(bidding->calls.size(), 1u);
    EXPECT_EQ(bidding->calls[0],
              "RequestVideo " + AdvertFacade::PreBidRewardedSlotId() + " 320x480");
    const std::string unit = AdvertFacade::RewardedAdUnitId();
    EXPECT_EQ(mediation->localExtraParameters[unit + "/" + platform::sdk::kPreBidResponseKey],
              "local-bid");

    int granted = 0;
    Show(granted);
    // With no outcome queued, one Pump carries the show through reward and close, and then
    // finishes the reload.
    platform::sdk::Pump();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(bidding->calls.size(), 1u) << "the reload after a close goes straight to mediation";
    // One load from Ready and one from the reload after the close.
    EXPECT_EQ(Loads(), 2u);
    EXPECT_TRUE(AdvertFacade::IsRewardedAdAvailable());
}

TEST_F(AdvertTest, AFailedPreBidIsAttachedAndTheLoadStillRuns) {
    // Must be set before Ready, because the first load is the one that asks for a bid. Ready's own
    // check that an advert is available is what proves the load still ran.
    platform::sdk::LocalBidding()->succeed = false;
    Ready();
    const std::string unit = AdvertFacade::RewardedAdUnitId();
    EXPECT_EQ(mediation->localExtraParameters[unit + "/" + platform::sdk::kPreBidErrorKey],
              "no bid");
}

TEST_F(AdvertTest, TheRewardComesOnlyWhenTheAdvertClosesAfterItWasEarned) {
    Ready();
    // Hold keeps the advert open, so the test can fire each step by hand and look at the state
    // between them.
    mediation->QueueShow(ShowOutcome::Hold);
    int granted = 0;
    Show(granted, {}, platform::sdk::RewardRecord{"hint", {{"hint", "item", 1}}});
    EXPECT_TRUE(AdvertFacade::IsWatchingAd());
    mediation->Display();
    mediation->Click();
    mediation->GrantReward();
    EXPECT_EQ(granted, 0) << "reward received alone grants nothing";
    // The close is what turns the earned reward into a grant. It takes effect within the call,
    // with no Pump in between.
    mediation->Close();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(AdvertFacade::IsWatchingAd());

    EXPECT_TRUE(Said("Rewarded ad received: success = True, source = hint"));
    EXPECT_TRUE(Said("Watch Video Order: 1"));
    const auto& logged = moxo::Tracker::Logged();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].name, "player.watchVideo");
    const auto requested = moxo::AttributionExtension::Requested();
    // The names follow the steps: the view on display, the click on the tap, and the count once
    // the reward is settled. The watch order becomes 1, which is also a milestone, so
    // "watchVideo.1times" follows the plain event.
    EXPECT_EQ(requested, (std::vector<std::string>{"af_view_reward", "af_click_reward",
                                                   "watchVideo", "watchVideo.1times"}));
    auto* publisher = platform::sdk::LocalPublisher();
    EXPECT_EQ(publisher->calls, (std::vector<std::string>{"RewardedVideoShown hint_oa LocalNetwork",
                                                          "RewardedVideoCollected hint_oa hint"}));
    EXPECT_EQ(mediation->calls.back(), "LoadRewardedAd " + AdvertFacade::RewardedAdUnitId())
        << "the next advert loads at once";
}

// Closing without an earned reward still ends the show, reports success = False and starts the
// next load; only the grant and the watch count are left out.
TEST_F(AdvertTest, AnAdvertClosedEarlyGrantsNothingAndIsNotCounted) {
    Ready();
    mediation->QueueShow(ShowOutcome::EarlyClose);
    int granted = 0;
    Show(granted);
    platform::sdk::Pump();
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(Said("Rewarded ad received: success = False, source = hint"));
    EXPECT_EQ(Sent("watchVideo"), 0u);
    EXPECT_EQ(moxo::Tracker::GetOrder("watchVideoOrder"), 0);
    EXPECT_FALSE(AdvertFacade::IsWatchingAd());
    EXPECT_TRUE(AdvertFacade::IsRewardedAdAvailable()) << "reloaded after the close";
}

// Each round shows two adverts, one closed early and one earned. After five rounds ten have closed
// but the count is 5, so a milestone tied to closes instead of rewards would come too soon.
TEST_F(AdvertTest, WatchCountMilestonesCountOnlyEarnedRewards) {
    Ready();
    int granted = 0;
    for (int i = 0; i < 5; ++i) {
        // A queued outcome serves one show; the second Show of the round falls back to the
        // default, which earns its reward.
        mediation->QueueShow(ShowOutcome::EarlyClose);  // never counts
        Show(granted);
        platform::sdk::Pump();
        Show(granted);
        platform::sdk::Pump();
        const size_t watched = size_t(i + 1);
        EXPECT_EQ(Sent("watchVideo"), watched);
        EXPECT_EQ(Sent("watchVideo.1times"), 1u);
        // In the last round i is 4, watched is 5 and the milestone appears. "watchVideo.1times"
        // stays at one throughout, since it belongs to the first count alone.
        EXPECT_EQ(Sent("watchVideo.5times"), watched == 5 ? 1u : 0u) << "after " << watched;
    }
    EXPECT_EQ(granted, 5);
    EXPECT_EQ(moxo::Tracker::GetOrder("watchVideoOrder"), 5);
}

TEST_F(AdvertTest, NoAdvertShowsTheAlertInTheTableOrItsEnglish) {
    struct Case {
        bool table;
        std::string title, message, button;
    };
    const std::string english =
        "We are having trouble connecting to the network.\nPlease check your connection or try "
        "again later.";
    brisvel::Localization::LoadTable();
    // The expected texts are read while the table is still loaded. The case with the table has to
    // come first, because nothing inside the loop turns localization back on.
    const Case cases[] = {
        {true, brisvel::Localization::GetText("whoops"),
         brisvel::Localization::GetText("rewarded_ad_error"), brisvel::Localization::GetText("ok")},
        {false, "Whoops!", english, "Ok"},
    };
    // This is the standing outcome, unlike QueueLoad which serves a single load, so a later retry
    // cannot produce an advert halfway through the cases.
    mediation->loadOutcome = LoadOutcome::NoFill;
    StartMediation();
    AdvertFacade::RefreshAllAds();
    platform::sdk::Pump();
    for (const Case& c : cases) {
        if (!c.table) brisvel::Localization::Disable();
        int granted = 0;
        Show(granted);
        platform::sdk::Pump();
        auto alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->textTitle->text, c.title);
        EXPECT_EQ(alerts[0]->textMessage->text, c.message);
        EXPECT_EQ(alerts[0]->buttonTexts[0]->text, c.button);
        EXPECT_EQ(alerts[0]->buttonIndex, 1);
        EXPECT_EQ(granted, 0);
        EXPECT_FALSE(AdvertFacade::IsWatchingAd());
        // The alert is closed and a frame stepped so that it is gone before the next case, which
        // expects to find exactly one.
        alerts[0]->Close();
        engine::Engine::StepFrames(1);
    }
    EXPECT_EQ(std::count_if(mediation->calls.begin(), mediation->calls.end(),
                            [](auto& c) { return c.starts_with("Show"); }),
              0)
        << "nothing was shown";
}

// The queue holds a failure and then a no-fill; the third load finds it empty and succeeds. Both
// bad outcomes must lead to the same single retry.
TEST_F(AdvertTest, AFailedLoadIsRetriedFiveSecondsLaterInGameTime) {
    mediation->QueueLoad(LoadOutcome::Failure);
    mediation->QueueLoad(LoadOutcome::NoFill);
    StartMediation();
    AdvertFacade::RefreshAllAds();
    platform::sdk::Pump();
    EXPECT_EQ(Loads(), 1u);
    EXPECT_TRUE(Said("Rewarded ad failed to load: " + AdvertFacade::RewardedAdUnitId() +
                     ", NETWORK_ERROR"));
    engine::Engine::StepFrames(290);  // 4.83 s
    EXPECT_EQ(Loads(), 1u);
    // 290 + 12 = 302 frames, or 5.03 s at 60 frames a second, just past the five second wait.
    engine::Engine::StepFrames(12);
    EXPECT_EQ(Loads(), 2u) << "retried once 5 s later";
    engine::Engine::StepFrames(302);
    EXPECT_EQ(Loads(), 3u) << "a no-fill is retried the same way";
    // Stepping frames is enough to deliver the load's result here; no Pump is called.
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(AdvertFacade::IsRewardedAdAvailable());
}

TEST_F(AdvertTest, AnAdvertThatFailsToDisplayReleasesItsCaller) {
    // With a failure notice the caller lifts its own lock; without one the facade does.
    for (bool withNotice : {true, false}) {
        SCOPED_TRACE(withNotice ? "with a failure notice" : "without one");
        // Starting over gives each pass fresh call lists and queues. The facade's callbacks are
        // registered again on the new setup before Ready loads an advert.
        moxo::ResetOutsideServices();
        mediation = platform::sdk::LocalMediation();
        AdvertFacade::RegisterCallbacks();
        Ready();
        mediation->QueueShow(ShowOutcome::DisplayFailure);
        // The interface is locked as a caller would lock it before a show, so the check below can
        // tell whether somebody lifted the lock.
        moxo::MoxoController::DisableInput();
        int granted = 0, failed = 0;
        // Taken after Ready's load, so the difference is the reload caused by the failure alone.
        const size_t loadsBefore = Loads();
        Show(granted, withNotice ? std::function<void()>([&] {
                 ++failed;
                 moxo::MoxoController::EnableInput();
             })
                                 : std::function<void()>{});
        platform::sdk::Pump();
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(failed, withNotice ? 1 : 0);
        EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
        EXPECT_FALSE(AdvertFacade::IsWatchingAd());
        EXPECT_EQ(Loads(), loadsBefore + 1) << "reloaded";
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                          "Rewarded ad failed to display: DISPLAY_FAILED"));

        // The facade is free again: the next advert plays and grants to its own caller.
        ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
        // A counter of its own shows that the failed show's reward callback was dropped: if it had
        // been kept, granted would rise instead of or along with next.
        int next = 0;
        Show(next);
        platform::sdk::Pump();
        EXPECT_EQ(next, 1);
        EXPECT_EQ(granted, 0);
    }
}

TEST_F(AdvertTest, ASecondShowWhileOneIsOpenIsRefusedLikeNoAdvert) {
    Ready();
    mediation->QueueShow(ShowOutcome::Hold);
    int first = 0, second = 0;
    Show(first);
    mediation->Display();
    // Another advert is ready behind the open one; the second caller is still refused.
    mediation->QueueLoad(LoadOutcome::Ready);
    // Loaded straight through the mediation, so an advert is available and the refusal can only
    // come from the show that is still open.
    mediation->LoadRewardedAd(AdvertFacade::RewardedAdUnitId());
    platform::sdk::Pump();
    ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
    // The different source matters: had the refused call overwritten the open show's context, the
    // verbose line after the close would say coins.
    Show(second, {}, std::nullopt, "coins");
    // The refusal looks to the player like having no advert, with the same alert.
    EXPECT_EQ(Alerts().size(), 1u);
    mediation->GrantReward();
    mediation->Close();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(Said("success = True, source = hint")) << "the open show kept its own context";
    EXPECT_EQ(std::count_if(mediation->calls.begin(), mediation->calls.end(),
                            [](auto& c) { return c.starts_with("ShowRewardedAd"); }),
              1);
}

// Revenue from a show before the launch is dropped, not queued: after two shows each service holds
// one record, the second show's.
TEST_F(AdvertTest, RevenueGoesToTheServicesThatAreLaunched) {
    Ready();
    int granted = 0;
    Show(granted);
    platform::sdk::Pump();
    EXPECT_TRUE(platform::sdk::LocalAnalytics()->events.empty());
    EXPECT_TRUE(platform::sdk::LocalAttributionService()->revenues.empty());

    moxo::AnalyticsLauncher::IsLaunched = true;
    moxo::AttributionLauncher::IsLaunched = true;
    Show(granted);
    platform::sdk::Pump();
    const auto& events = platform::sdk::LocalAnalytics()->events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    std::vector<std::string> keys;
    for (const auto& [k, v] : events[0].params) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                              "ad_format", "value", "currency"}));
    // Index 4 is "value", the fifth key in the list just checked, so the order of the parameters
    // is part of what this test fixes.
    EXPECT_EQ(std::get<double>(events[0].params[4].second), mediation->revenuePerShow);
    const auto& revenues = platform::sdk::LocalAttributionService()->revenues;
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].adUnit, AdvertFacade::RewardedAdUnitId());
    EXPECT_EQ(revenues[0].placement, "hint_rv");
}

// The callback has run by the time the call returns, with no Pump in between, so the game never
// waits on an interstitial.
TEST_F(AdvertTest, InterstitialsRunTheirCallbackAtOnceAndShowNothing) {
    Ready();
    int ran = 0;
    AdvertFacade::ShowInterstitialAd([&] { ++ran; }, {"10001", "retry"}, "retry", "a", "b");
    EXPECT_EQ(ran, 1);
    // The bare form has no callback to run, and ran stays at 1 even after a Pump.
    AdvertFacade::ShowInterstitialAd();
    platform::sdk::Pump();
    EXPECT_EQ(ran, 1);
    AdvertFacade::ShowRewardedAd();  // the test form
    platform::sdk::Pump();
    EXPECT_TRUE(engine::Log::Contains("Rewarded ads success"));
}

// The window's placeholder, tapped as a player would, over a locked interface.
TEST_F(AdvertTest, ThePlaceholderGrantsAfterItsCountdownAndNotWhenClosedEarly) {
    Ready();
    // With the placeholder installed a show is played out in frames and ended by a tap, instead of
    // by a queued outcome.
    moxo::AdvertPlaceholder::Install(true);
    for (bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "closed after the countdown" : "closed early");
        // Input is locked as it would be during a real show, and the placeholder's close button
        // must still take the tap.
        moxo::MoxoController::DisableInput();
        int granted = 0;
        Show(granted);
        engine::Engine::StepFrames(2);
        ASSERT_TRUE(moxo::AdvertPlaceholder::IsOpen());
        // Nothing is reset between the passes, so the second one sees two views in total.
        EXPECT_EQ(Sent("af_view_reward"), waited ? 1u : 2u) << "displayed";
        // 190 frames are about 3.2 s and 60 frames are 1 s at 60 a second, which puts the end of
        // the countdown between the two.
        engine::Engine::StepFrames(waited ? 190 : 60);
        EXPECT_EQ(granted, 0) << "nothing before the close";
        ASSERT_TRUE(harness::TapPath("AdvertPlaceholder/ButtonClose"));
        engine::Engine::StepFrames(2);
        EXPECT_FALSE(moxo::AdvertPlaceholder::IsOpen());
        EXPECT_EQ(granted, waited ? 1 : 0);
        EXPECT_FALSE(AdvertFacade::IsWatchingAd());
        moxo::MoxoController::EnableInput();
        // The reload after this close also supplies the advert for the next pass.
        ASSERT_TRUE(AdvertFacade::IsRewardedAdAvailable());
    }
}

}  // namespace
