// The server-day clock against a loopback HTTPS day service started here: a good day counts
// down and is asked again once the next day begins, requests are never sent back to back,
// failures are retried at once and then every minute, bad replies and a stalling server end as
// errors, and every good answer fills the daily bonus once per server day.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/tls_server.h"
#include "services/tracker_clock.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using State = AppController::SubscriptionInfoState;
using Clock = std::chrono::steady_clock;
// Runs AppController's day clock against a local HTTPS server whose reply, status and delay the
// tests choose, with a test clock that moves only when a test adds to it. A request is started by
// UpdateSubscription() or by the frame step UpdateSubscriptionClock(), answered on a server
// thread, and finished while Settle() steps engine frames. The tests then compare the request
// count, the state, the log and the stored bonus. Amounts of game time are in clock ticks, so
// seconds are multiplied by kSecond.
constexpr int64_t kSecond = moxo::TrackerClock::kTicksPerSecond;

// Two threads share this fixture: the handler reads body and status under the mutex, while the
// stall flag, the request count and the time are atomic. The handler and the hooks below hold a
// pointer to the fixture, so they must be gone before it is destroyed.
class ServerDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().Get("/day", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on arrival, so a request that later stalls or fails still counts.
            ++requests;
            // The stall comes before the lock, so Reply() is not blocked by a waiting handler.
            if (stall) server.StallFor(std::chrono::seconds(5));
            std::lock_guard<std::mutex> lock(mutex);
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.Start();
        ::setenv("VEVED_DAY_SERVICE_URL", server.Url("").c_str(), 1);
        harness::FreshRun();
        // Game time stands still between the tests' own steps, which lets them probe limits to a
        // single tick.
        moxo::TrackerClock::SetClockForTests([this] { return now.load(); });
        engine::SceneManager::Register("ServerDayTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ServerDayTest");
        app = engine::GameObject::Create("AppController")->AddComponent<AppController>();
        veved::Cosmetics::onItemEquipped = [this](veved::Cosmetics::Type, const std::string& id) {
            equipped.push_back(id);
        };
    }
    void TearDown() override {
        server.Stop();  // joins a handler still running before the members it reads go
        // The hook is static and captures this fixture; left in place, the next equip would call
        // into a destroyed object.
        veved::Cosmetics::onItemEquipped = nullptr;
        moxo::TrackerClock::SetClockForTests(nullptr);
        // Environment variables belong to the process, so an address or time-out left here would
        // reach the next test.
        for (const char* var : {"VEVED_DAY_SERVICE_URL", "VEVED_DAY_SERVICE_TIMEOUT_SECONDS"})
            ::unsetenv(var);
        engine::Engine::Reset();
    }

    void Reply(const std::string& text, int code = 200) {
        // Body and status change under one lock, so a handler cannot send the new text with the
        // old code.
        std::lock_guard<std::mutex> lock(mutex);
        body = text;
        status = code;
    }
    // Steps frames until no day request runs; false past the limit (a hang).
    bool Settle(double limit = 10) {
        // The limit is measured in real time, because the test clock does not move during the
        // wait.
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        while (app->updateSubscriptionRunning) {
            if (Clock::now() > end) return false;
            // The running flag is cleared through the engine's frames, so sleeping alone would
            // wait until the limit.
            engine::Engine::StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // One frame of the frame loop's clock step, then the request it sent (if any) answered.
    void Frame() {
        app->UpdateSubscriptionClock();
        ASSERT_TRUE(Settle());
    }
    void Update(bool force) {
        app->UpdateSubscription(force);
        // A failed assertion in a helper leaves just the helper; the test is marked failed but
        // goes on.
        ASSERT_TRUE(Settle());
    }
    // Counts lines since the log was last cleared, matching any part of the text.
    size_t LogLinesWith(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // The order of these members matters: trust and server are built from the certificate, and
    // destruction in reverse order removes them before it.
    tls_test::Certificate cert;
    tls_test::TrustCertificate trust{cert};
    tls_test::HttpsServer server{cert};
    std::mutex mutex;
    // A good reply: "d" is the day index and "r" the seconds left until the next day.
    std::string body = R"({"d":812,"r":3600})";
    int status = 200;
    std::atomic<bool> stall{false};
    std::atomic<int> requests{0};
    std::atomic<int64_t> now{1'700'000'000 * kSecond};
    AppController* app = nullptr;
    std::vector<std::string> equipped;
};

TEST_F(ServerDayTest, AGoodDayCountsDownAndIsAskedAgainOnceTheNextDayBegins) {
    EXPECT_EQ(app->subscriptionInfoState, State::Update);
    Update(false);
    ASSERT_EQ(app->subscriptionInfoState, State::Ready);
    EXPECT_EQ(app->SubscriptionRedeemDayIndex(), 812);
    EXPECT_EQ(app->SubscriptionNextRedeemDuration(), 3600 * kSecond);
    EXPECT_TRUE(SecurePrefs::GetBool(AppController::PrefsSubscriptionAvailable));

    // The remaining time is worked out from the clock without a new request: 3600 - 1800 = 1800
    // seconds.
    now += 1800 * kSecond;
    EXPECT_EQ(app->SubscriptionNextRedeemDuration(), 1800 * kSecond);
    Frame();
    now += 1800 * kSecond;  // exactly at the next day: not yet past it
    Frame();
    EXPECT_EQ(requests, 1);

    Reply(R"({"d":813,"r":86400})");
    // One tick past the end makes the remaining time negative, which is what lets the frame step
    // ask again.
    now += 1;
    EXPECT_LT(app->SubscriptionNextRedeemDuration(), 0);
    Frame();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(app->SubscriptionRedeemDayIndex(), 813);
    EXPECT_EQ(app->SubscriptionNextRedeemDuration(), 86400 * kSecond);
}

TEST_F(ServerDayTest, RequestsAreNeverSentBackToBackWithoutForce) {
    Update(false);
    now += 10 * kSecond;
    Update(false);
    EXPECT_EQ(requests, 1) << "10 s after a good answer";
    Update(true);
    EXPECT_EQ(requests, 2) << "forced";

    // A forced call while one runs is dropped; the running one decides.
    server.Hold();
    // Keeps the first request in flight while the two calls after it arrive, so three calls raise
    // the count by one, from 2 to 3.
    stall = true;
    app->UpdateSubscription(true);
    app->UpdateSubscription(true);
    app->UpdateSubscription(false);
    server.Release();
    ASSERT_TRUE(Settle());
    stall = false;
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(app->subscriptionInfoState, State::Ready);

    // In the error state too, two calls without force 30 s apart send one request.
    Reply("down", 503);
    // More than 30 seconds since the last request is enough for a call without force, even though
    // the good day still has most of its hour left.
    now += 31 * kSecond;
    Update(false);
    ASSERT_EQ(app->subscriptionInfoState, State::Error);
    // Exactly 30 seconds is still too soon; the single tick added below crosses the limit.
    now += 30 * kSecond;
    Update(false);
    EXPECT_EQ(requests, 4);
    now += 1;
    Update(false);
    EXPECT_EQ(requests, 5);
}

TEST_F(ServerDayTest, AnErrorIsRetriedOnTheNextFrameThenAfterMoreThanAMinute) {
    Reply("busy", 500);
    Update(false);
    ASSERT_EQ(app->subscriptionInfoState, State::Error);
    EXPECT_EQ(LogLinesWith("Server day request failed: "), 1u);
    // The clock has not moved since the failure, so this first retry skips the 30-second gap that
    // holds for unforced calls. Later retries wait for more than a minute.
    Frame();
    EXPECT_EQ(requests, 2) << "the next frame retries at once";
    now += 60 * kSecond;
    Frame();
    EXPECT_EQ(requests, 2) << "60 s is not more than 60 s";
    Reply(R"({"d":5,"r":10})");
    now += 1;
    Frame();
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(app->subscriptionInfoState, State::Ready);
}

TEST_F(ServerDayTest, BadRepliesAreErrorsWithTheirReason) {
    struct Case {
        const char* body;
        int status;
        const char* reason;
    };
    // Types are strict: "812" in quotes and 36.5 are refused rather than converted. The first
    // oversized value does not fit a signed 64-bit number; the second does as seconds, but seconds
    // are turned into ticks. The last case has a good body, so the status alone makes it an error.
    const Case cases[] = {
        {R"({"d":812,"r":0})", 200, "\"r\" is not above 0"},
        {R"({"d":812,"r":-5})", 200, "\"r\" is not above 0"},
        {R"({"d":812})", 200, "the reply has no \"r\""},
        {R"({"r":3600})", 200, "the reply has no \"d\""},
        {R"({"d":"812","r":3600})", 200, "\"d\" is not a whole number"},
        {R"({"d":812,"r":36.5})", 200, "\"r\" is not a whole number"},
        {R"({"d":812,"r":18446744073709551615})", 200, "\"r\" is too large"},
        {R"({"d":812,"r":922337203685})", 200, "\"r\" is too large"},
        {R"([812,3600])", 200, "the reply is not a JSON object"},
        {"812", 200, "the reply is not a JSON object"},
        {"<html>", 200, "the reply is not JSON"},
        {R"({"d":812,"r":3600})", 404, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The log is cleared so that the counts of 1 below belong to this case alone.
        engine::Log::Clear();
        Reply(c.body, c.status);
        now += 31 * kSecond;
        Update(true);
        EXPECT_EQ(app->subscriptionInfoState, State::Error);
        EXPECT_EQ(LogLinesWith("Server day request failed: "), 1u);
        EXPECT_EQ(LogLinesWith(c.reason), 1u);
        EXPECT_EQ(app->SubscriptionRedeemDayIndex(), 0) << "no bad reply is kept";
    }
    EXPECT_FALSE(SecurePrefs::HasKey(AppController::PrefsSubscriptionRewardCoins));
}

TEST_F(ServerDayTest, AStallingServerIsATimeOutNotAHang) {
    ::setenv("VEVED_DAY_SERVICE_TIMEOUT_SECONDS", "0.5", 1);
    server.Hold();
    // The handler would stall for 5 seconds, ten times the time-out of 0.5 seconds set above.
    stall = true;
    const auto start = Clock::now();
    app->UpdateSubscription(false);
    // The two limits tell failures apart: past 4 seconds the request counts as hung, while between
    // 3 and 4 it ended but too late.
    ASSERT_TRUE(Settle(4));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(app->subscriptionInfoState, State::Error);
    EXPECT_EQ(LogLinesWith("Server day request failed: "), 1u);
}

TEST_F(ServerDayTest, WithNoAddressTheClockStaysInErrorAndSaysSoOnce) {
    ::unsetenv("VEVED_DAY_SERVICE_URL");
    // Each round forces a request and then lets more than a minute pass, so retries would be due;
    // still nothing is sent and the line is logged once.
    for (int i = 0; i < 3; ++i) {
        app->UpdateSubscription(true);
        Frame();
        now += 61 * kSecond;
    }
    EXPECT_FALSE(app->updateSubscriptionRunning);
    EXPECT_EQ(app->subscriptionInfoState, State::Error);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(LogLinesWith("Server day: no address is set (setting day_service_url); the game "
                           "plays on without the daily bonus."),
              1u);
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardCoins(), 0);

    ::setenv("VEVED_DAY_SERVICE_URL", ("http://" + server.Host()).c_str(), 1);
    // Clears the once-only mark, so a message about the address can be logged again.
    app->dayServiceMissingLogged = false;
    // The host is the running server with just the scheme changed, so it is the scheme that is
    // refused.
    Update(true);
    EXPECT_EQ(requests, 0) << "never without a certificate check";
    EXPECT_EQ(LogLinesWith("is not an https:// address"), 1u);
}

TEST_F(ServerDayTest, TheFirstGoodAnswerEquipsTheVipItemsOnceAndEachDayFillsTheBonus) {
    Update(false);
    EXPECT_EQ(equipped, (std::vector<std::string>{"glass-vip", "pencil-vip", "veved-vip"}));
    EXPECT_EQ(SecurePrefs::GetString(AppController::PrefsSubscriptionVersionSubscribed), "1.0");
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardCoins(), 150);
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardHints(), 2);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::PrefsSubscriptionRedeemDay), 812);

    // The same day again changes nothing, a claimed part included.
    SecurePrefs::DeleteKey(AppController::PrefsSubscriptionRewardHints);
    now += 31 * kSecond;
    Update(true);
    EXPECT_EQ(equipped.size(), 3u);
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardHints(), 0);

    // The next day replaces what waits rather than adding to it.
    Reply(R"({"d":813,"r":3600})");
    now += 31 * kSecond;
    Update(true);
    // The 150 coins of day 812 were not claimed, yet the result is 150 and not 300; the missing
    // hints are back at 2.
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardCoins(), 150);
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardHints(), 2);
    EXPECT_EQ(equipped.size(), 3u);
}

TEST_F(ServerDayTest, ASecondClaimPaysNothing) {
    Update(false);
    const int64_t coins = app->Coins(), hints = AppController::Hints();
    // A claim returns what it paid and empties what was waiting, so repeating it pays 0 and the
    // wallets below grow by one day's bonus.
    EXPECT_EQ(app->RedeemSubscriptionRewardCoins(), 150);
    EXPECT_EQ(app->RedeemSubscriptionRewardCoins(), 0);
    EXPECT_EQ(app->RedeemSubscriptionRewardHints(), 2);
    EXPECT_EQ(app->RedeemSubscriptionRewardHints(), 0);
    EXPECT_EQ(app->Coins(), coins + 150);
    EXPECT_EQ(AppController::Hints(), hints + 2);
    EXPECT_EQ(app->GetUnredeemedSubscriptionRewardCoins(), 0);
}

}  // namespace
