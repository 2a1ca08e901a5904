// The classic home screen's rules over the real game: the countdown to the next server day, the
// free spin taken once a server day, the member panel's badge and states, the level label, and
// the automatic event popup's hold-back rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/main_controller.h"
#include "menus/subsystem.h"
#include "menus/widgets/panel_event_promo.h"
#include "services/tracker_clock.h"
#include "simulation/subsystem.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::MainController;
using State = AppController::SubscriptionInfoState;
constexpr int64_t kSecond = moxo::TrackerClock::kTicksPerSecond;

class HomeTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Suites of this program that run before may have left stand-ins in their place.
        veved::menus::RegisterScenes();
        veved::simulation::RegisterScenes();
        ASSERT_TRUE(harness::StartGame("main", 1));
        home = MainController::Instance();
        app = AppController::Instance();
        ASSERT_TRUE(home && app);
    }
    // The server day as the clock last heard it: day d, r seconds to the next.
    void ServerDay(int64_t d, int64_t r = 3725, State state = State::Ready) {
        app->subscriptionInfoState = state;
        app->subscriptionInfoData = {d, r};
        app->updateSubscriptionLastUpdated = moxo::TrackerClock::Now();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static bool Shown(const engine::Ref<engine::ui::Text>& t) {
        return t.Get() && t.Get()->gameObject()->activeSelf();
    }

    MainController* home = nullptr;
    AppController* app = nullptr;
};

TEST(HomeCountdown, ReadsHoursMinutesSecondsWithTheFractionDroppedAndNothingBelowZero) {
    const struct {
        int64_t ticks;
        const char* shown;
    } rows[] = {
        {3725 * kSecond, "01:02:05"},
        {100 * 3600 * kSecond, "100:00:00"},
        {-5 * kSecond, "00:00:00"},
        {0, "00:00:00"},
        {59 * kSecond + 9'999'999, "00:00:59"},
        {36000 * kSecond - kSecond, "09:59:59"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MainController::CountdownText(r.ticks), r.shown) << r.ticks;
}

TEST_F(HomeTest, TheFreeSpinComesOnceAServerDayAndATapWhileNotDueOnlyAlerts) {
    SecurePrefs::SetLong(MainController::PrefsFreeSpinDay, 6);
    ServerDay(7);
    home->UpdateUI(true);
    EXPECT_TRUE(home->isFreeSpinAvailable);
    EXPECT_TRUE(Shown(home->buttonFreeSpinFreeText));
    EXPECT_FALSE(Shown(home->buttonFreeSpinTimerText));

    home->ClaimFreeSpin();
    EXPECT_EQ(SecurePrefs::GetLong(MainController::PrefsFreeSpinDay), 7);
    EXPECT_FALSE(home->isFreeSpinAvailable);
    EXPECT_FALSE(Shown(home->buttonFreeSpinFreeText));
    ASSERT_TRUE(Shown(home->buttonFreeSpinTimerText));
    EXPECT_EQ(home->buttonFreeSpinTimerText->text.substr(0, 6), "01:02:") << "the countdown";
    EXPECT_FALSE(PopupAlert::IsVisible());

    // Not due: the alert, and nothing stored; a running request shows the loading text.
    ServerDay(7, 3725, State::Update);
    home->UpdateUI(true);
    EXPECT_EQ(home->buttonFreeSpinTimerText->text, "Loading...");
    home->ClaimFreeSpin();
    EXPECT_TRUE(PopupAlert::IsVisible());
    EXPECT_EQ(SecurePrefs::GetLong(MainController::PrefsFreeSpinDay), 7);

    // Whatever the device's clock says, the next server day brings the next spin.
    ServerDay(8);
    home->UpdateUI(true);
    EXPECT_TRUE(home->isFreeSpinAvailable);
}

TEST_F(HomeTest, TheMemberPanelShowsItsBadgeForEitherWaitingRewardAndItsRequestStates) {
    const struct {
        int32_t coins, hints;
        State state;
        bool badge, loading, retry;
    } rows[] = {
        {0, 2, State::Ready, true, false, false},
        {150, 0, State::Error, true, false, true},
        {0, 0, State::Update, false, true, false},
    };
    for (const auto& r : rows) {
        SecurePrefs::SetInt(AppController::PrefsSubscriptionRewardCoins, r.coins);
        SecurePrefs::SetInt(AppController::PrefsSubscriptionRewardHints, r.hints);
        ServerDay(3, 100, r.state);
        home->UpdateUI(true);
        EXPECT_TRUE(Shown(home->panelVIP));
        EXPECT_EQ(Shown(home->buttonVIPIcon), r.badge) << r.coins << " " << r.hints;
        EXPECT_EQ(Shown(home->panelVIPLoading), r.loading);
        EXPECT_EQ(Shown(home->panelVIPRetry), r.retry);
    }
    // The refresh holds back within a second unless forced.
    SecurePrefs::SetInt(AppController::PrefsSubscriptionRewardHints, 2);
    home->UpdateUI(false);
    EXPECT_FALSE(Shown(home->buttonVIPIcon));
}

TEST_F(HomeTest, TheLevelLabelReadsLevelOfCountOnceTheStoreIsOpen) {
    app->mainLevelList.levelNames.assign(500, "level");
    AppController::ChooseLevel(12);
    home->UpdateLevelText();
    EXPECT_EQ(home->levelText->text, "12/500");
    SecurePrefs::Reset();
    AppController::ChooseLevel(13);
    home->UpdateLevelText();
    EXPECT_EQ(home->levelText->text, "12/500") << "left as it was";
}

TEST_F(HomeTest, TheAutomaticPopupHoldsBackUntilTheThresholdsAndOpensEachEventOnce) {
    // Two banners of our own, each opening a scene that only says it was opened.
    std::vector<std::string> opened;
    std::vector<engine::GameObject*> banners;
    home->eventPromo.clear();
    for (const char* id : {"easter2019", "winter2019"}) {
        const std::string scene = std::string("Promo_") + id;
        engine::SceneManager::Register(
            scene, [&opened, scene](engine::Scene&) { opened.push_back(scene); });
        auto* go = engine::GameObject::Create(scene);
        auto* banner = go->AddComponent<veved::PanelEventPromo>();
        banner->popupSceneName = scene;
        engine::Engine::StepFrames(1);  // its start looks its event up and hides it
        banner->id = id;
        go->SetActive(true);
        home->eventPromo.emplace_back(banner);
        banners.push_back(go);
    }
    auto check = [&](int64_t session, int64_t level) {
        SecurePrefs::SetLong(AppController::PrefsSessionOrder, session);
        AppController::ChooseLevel(level);
        home->lastPromoShown = MainController::kLastPromoShownAtMake;
        opened.clear();
        home->ShowPromoPopupIfAvailable();
        return opened;
    };
    using Opened = std::vector<std::string>;
    EXPECT_EQ(check(2, 9), Opened{}) << "below both thresholds";
    EXPECT_EQ(check(3, 9), Opened{"Promo_easter2019"}) << "the session is enough";
    EXPECT_EQ(SecurePrefs::GetString(MainController::PrefsEventIdPopupShown), "easter2019");
    EXPECT_EQ(check(2, 10), Opened{}) << "the level is enough, but not twice for one event";

    // Within the interval nothing opens, even for a new event.
    banners[0]->SetActive(false);
    opened.clear();
    home->lastPromoShown = engine::Time::time() - 179;
    home->ShowPromoPopupIfAvailable();
    EXPECT_EQ(opened, Opened{});
    EXPECT_EQ(check(3, 9), Opened{"Promo_winter2019"}) << "the next shown banner's turn";

    // With no banner shown the stored id goes, so a banner shown again later opens again.
    banners[1]->SetActive(false);
    EXPECT_EQ(check(3, 9), Opened{});
    EXPECT_FALSE(SecurePrefs::HasKey(MainController::PrefsEventIdPopupShown));
    banners[1]->SetActive(true);
    EXPECT_EQ(check(3, 9), Opened{"Promo_winter2019"});
}

}  // namespace
