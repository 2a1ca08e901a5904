// The application's frame step and its pause and resume, in the running game: the back key's
// quit dialog, the one bandit request of a run and its values, the daily-bonus reminder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "app/app_controller.h"
#include "engine/core/application.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "platform/files.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/sdk.h"
#include "services/bandit/mab_controller.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"
#include "support/game_test.h"

namespace {

using brisvel::RemoteVars;
using veved::AppController;

// The tests start the real game on a main level, act on it from outside by injecting the back key,
// feeding service replies or pausing the engine, and then check the quit box, the remote variables
// or the scheduled notifications. Input and replies take effect only as frames are stepped, so the
// tests step a few frames or poll up to a limit before they look. Pause and resume act at once and
// need no frames. Some state is static and outlives a test, so it is reset by hand.
class FrameLoopTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A flag left true by an earlier test would fail the check that no request goes out before
        // the attribution is known.
        AppController::hasInitializedMABController = false;  // once per run
    }

    static AppController* Start() {
        // A fatal assertion cannot be used in a function that returns a value, so after a failed
        // start the test carries on with whatever Instance gives.
        EXPECT_TRUE(harness::StartGame("main", 1));
        return AppController::Instance();
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static void PressBack() {
        engine::Input::InjectBack();
        // The key is only injected above; the frames let the application's step see it and put up
        // the box.
        Frames(3);
    }
    static PopupAlert* Alert() {
        auto all = engine::FindAll<PopupAlert>();
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(FrameLoopTest, TheBackKeyAsksToQuitOnlyOnTheHomeScreenAndYesSavesAndQuits) {
    Start();
    // The game starts with two scenes, the home screen and the level. Taking the level away leaves
    // the home screen alone, the one state in which the back key asks to quit.
    engine::SceneManager::UnloadScene(veved::scenes::kGame);
    Frames(1);
    ASSERT_EQ(engine::SceneManager::loadedCount(), 1u);
    PressBack();
    PopupAlert* alert = Alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->textTitle->text, "Quit");
    EXPECT_EQ(alert->textMessage->text, "Do you really want to quit the game?");
    ASSERT_EQ(alert->buttonTexts.size(), 2u);
    EXPECT_EQ(alert->buttonTexts[0]->text, "NO");
    EXPECT_EQ(alert->buttonTexts[1]->text, "YES");
    PressBack();
    EXPECT_EQ(engine::FindAll<PopupAlert>().size(), 1u) << "no second box over the first";

    ASSERT_TRUE(harness::TapPath("Buttons/Button1"));
    Frames(30);
    EXPECT_FALSE(PopupAlert::IsVisible());
    EXPECT_FALSE(engine::Application::quitRequested()) << "NO only closes the box";

    const std::string save = moxo::MoxoController::Instance()->SaveFilePath();
    // Removing the save first means that a file found after YES can only have been written since.
    std::filesystem::remove(save);
    PressBack();
    ASSERT_TRUE(harness::TapPath("Buttons/Button2"));
    EXPECT_TRUE(std::filesystem::exists(save)) << "YES saves first";
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::Run({.frames = 0});  // takes the request back for the tests that follow

    // The same key press with the level scene still loaded must bring up no box.
    harness::FreshRun();
    Start();
    ASSERT_EQ(engine::SceneManager::loadedCount(), 2u);
    PressBack();
    EXPECT_EQ(Alert(), nullptr) << "a level on top answers the key itself";
}

TEST_F(FrameLoopTest, BanditPicksAreForcedIntoTheirRemoteVariables) {
    auto* app = Start();
    using moxo::ExperimentalInterstitial;
    using Picks = std::vector<std::pair<std::string, ExperimentalInterstitial>>;
    // A cooldown pick is turned into seconds: 2 with "m" becomes 120 and 45 with "s" stays 45. A
    // pick with another unit or key, or a reply whose status is not "ok", leaves the starting
    // values of 60 and 0.
    struct Case {
        const char* what;
        const char* status;
        Picks picks;
        float delay;       // "ads" / "interstitial_delay" afterwards
        int32_t minLevel;  // "interstitial" / "min_level" afterwards
    } cases[] = {
        {"minutes", "ok", {{"interstitial.cooldown", {"a", 2, "m"}}}, 120, 0},
        {"seconds and a level",
         "ok",
         {{"interstitial.cooldown", {"a", 45, "s"}}, {"interstitial.level", {"b", 7, {}}}},
         45,
         7},
        {"another unit", "ok", {{"interstitial.cooldown", {"a", 3, "h"}}}, 60, 0},
        {"another key", "ok", {{"interstitial.other", {"a", 3, "s"}}}, 60, 0},
        {"a failed reply", "error", {{"interstitial.cooldown", {"a", 2, "m"}}}, 60, 0},
    };
    const std::string name = moxo::MABController::INTERSTITIAL_EXPERIMENT_NAME;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables go back to their starting values for each case, so an ignored pick shows
        // 60 and 0 and not what the case before it forced.
        RemoteVars::ForceSet("ads", "interstitial_delay", "60");
        RemoteVars::ForceSet("interstitial", "min_level", int32_t(0));
        moxo::MABIntersData reply;
        reply.status = c.status;
        reply.result = std::vector<moxo::MABIntersDataResult>(1);
        reply.result->front().picks = c.picks;
        moxo::MABController::results[name] = reply;
        // Called directly, so the frame step's own single application is still to come and can be
        // tested below.
        app->ApplyMABToRemoteVars();
        EXPECT_FLOAT_EQ(RemoteVars::Get<float>("ads", "interstitial_delay"), c.delay);
        EXPECT_EQ(RemoteVars::Get<int32_t>("interstitial", "min_level"), c.minLevel);
    }
    // The last case's reply failed, so the stored value is the 60 forced at the top of the loop.
    EXPECT_EQ(brisvel::SecurePrefs::GetString(RemoteVars::GetSecurePrefsKey(
                  RemoteVars::ConvertLegacyId("ads", "interstitial_delay"))),
              "60")
        << "forced values are stored for the next run";

    // The frame step applies a reply once, as soon as the client has one.
    moxo::MABController::results[name]->status = "ok";
    // The reply left from the last case now counts as good, and its 2 minutes must turn the delay
    // from 60 into 120.
    moxo::MABController::IsInitialized = true;
    for (int i = 0; i < 300 && !app->hasAppliedMABToRemoteVars; ++i) Frames(1);
    ASSERT_TRUE(app->hasAppliedMABToRemoteVars);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("ads", "interstitial_delay"), 120);
    // Puts a different value in place, since applying the reply a second time would bring 120
    // back.
    RemoteVars::ForceSet("ads", "interstitial_delay", "60");
    Frames(5);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("ads", "interstitial_delay"), 60) << "only once";
}

TEST_F(FrameLoopTest, TheBanditRequestGoesOutOnceWhenItsServicesAreReady) {
    ::setenv("VEVED_MAB_HOST", "127.0.0.1:9", 1);  // refused at once, nothing leaves the machine
    Start();
    // The request needs a controller, so one is created if the start has not made it.
    if (!moxo::MABController::Instance())
        engine::GameObject::Create("MABController")->AddComponent<moxo::MABController>();
    // Leaves plenty of frames for a request that goes out too early to show itself.
    Frames(120);
    EXPECT_FALSE(AppController::hasInitializedMABController) << "no attribution yet";
    platform::sdk::LocalAttributionService()->ChangeAttributionFromThread({"Organic", ""});
    // The attribution is reported as if from another thread, so the test polls for its effect, for
    // at most 600 frames. The host variable belongs to the whole process and is cleared straight
    // afterwards to keep it from later tests.
    for (int i = 0; i < 600 && !AppController::hasInitializedMABController; ++i) Frames(1);
    ::unsetenv("VEVED_MAB_HOST");
    EXPECT_TRUE(AppController::hasInitializedMABController);
}

// The reminder needs a known next server day still ahead: before the first good day reply, or
// once the day has turned, nothing is scheduled rather than a reminder for the past. A refresh
// that fails after a good reply leaves the day's end known.
TEST_F(FrameLoopTest, PauseSchedulesTheReminderForTheNextServerDayAndResumeRemovesIt) {
    using State = AppController::SubscriptionInfoState;
    // Kept apart from 0, which means a good reply that came just now.
    constexpr int64_t kNoReply = -1;
    // The reminder is due at r minus replyAgo: 7200 - 3600 gives 3600, and 7200 - 60 gives 7140
    // even though the latest refresh failed. With 3600 - 7200 or 3600 - 3600 nothing is left
    // ahead, so nothing is scheduled.
    struct Case {
        const char* what;
        State state;
        int64_t r;         // seconds to the next day in the reply
        int64_t replyAgo;  // seconds since the good reply
        int64_t ahead;     // seconds ahead of the reminder; 0: none
    } cases[] = {
        {"two hours ahead", State::Ready, 7200, 0, 7200},
        {"an hour into a two-hour wait", State::Ready, 7200, 3600, 3600},
        {"a failed refresh after a good reply", State::Error, 7200, 60, 7140},
        {"no reply yet", State::Update, 0, kNoReply, 0},
        {"only failed requests", State::Error, 0, kNoReply, 0},
        {"the next day has begun", State::Ready, 3600, 7200, 0},
        {"it begins now", State::Ready, 3600, 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::FreshRun();
        auto* app = Start();
        auto* notes = platform::sdk::LocalNotificationsService();
        ASSERT_TRUE(notes);
        if (!notes->IsInitialized()) notes->Initialize({});  // the start-up's step, if not yet
        app->subscriptionInfoState = c.state;
        app->subscriptionInfoData = {812, c.r};
        // A last update of 0 stands for no good reply so far. Otherwise the time of the reply is
        // set back from now, with the seconds converted to clock ticks.
        app->updateSubscriptionLastUpdated =
            c.replyAgo == kNoReply
                ? 0
                : moxo::TrackerClock::Now() - c.replyAgo * moxo::TrackerClock::kTicksPerSecond;
        // Read before the pause, so the time the pause itself takes falls into the difference; the
        // tolerance of 3 seconds below absorbs it.
        const auto before = platform::sdk::NotificationClock::now();
        engine::Engine::SetPaused(true);
        if (!c.ahead) {
            EXPECT_TRUE(notes->Scheduled().empty());
        } else {
            ASSERT_EQ(notes->Scheduled().size(), 1u);
            const auto& n = notes->Scheduled()[0];
            EXPECT_EQ(n.id, 0);
            EXPECT_EQ(n.title, "Veved");
            EXPECT_EQ(n.text, "Claim your VIP daily bonus now!");
            const int64_t ahead =
                n.fireTime -
                std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
            EXPECT_NEAR(double(ahead), double(c.ahead), 3);
        }
        // Resuming empties the schedule and dismisses shown notifications in every case, including
        // those where nothing was scheduled.
        engine::Engine::SetPaused(false);
        EXPECT_TRUE(notes->Scheduled().empty());
        EXPECT_EQ(notes->calls.back(), "DismissAllShown");
    }
}

TEST_F(FrameLoopTest, NoReminderWhileTheNotificationsServiceIsNotInitialised) {
    auto* app = Start();
    // Swaps in a service that was never initialised. The subscription data is that of the two-hour
    // case above, which does schedule, so only the service's state can hold the reminder back.
    // Resuming must not call it either.
    platform::sdk::Set(std::make_unique<platform::sdk::LocalNotifications>());
    app->subscriptionInfoState = AppController::SubscriptionInfoState::Ready;
    app->subscriptionInfoData = {812, 7200};
    app->updateSubscriptionLastUpdated = moxo::TrackerClock::Now();
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    EXPECT_TRUE(platform::sdk::LocalNotificationsService()->calls.empty());
}

TEST(ReminderText, EveryLanguageHasIt) {
    ASSERT_TRUE(brisvel::Localization::LoadTable());
    for (const std::string& language : brisvel::Localization::Languages()) {
        SCOPED_TRACE(language);
        brisvel::Localization::ChangeLanguage(language);
        const std::string text = brisvel::Localization::GetText(AppController::ReminderTextId);
        EXPECT_FALSE(text.empty());
        // A text equal to its own id counts as a missing translation.
        EXPECT_NE(text, AppController::ReminderTextId);
    }
    // The language is shared state and the loop leaves the last one set; the check below needs
    // English.
    brisvel::Localization::ChangeLanguage("EN");
    EXPECT_EQ(brisvel::Localization::GetText(AppController::ReminderTextId),
              "Claim your VIP daily bonus now!");
}

}  // namespace
