// Sessions on a clock the test moves: when a resume starts a new session and when it does not,
// an advert's pause that never does, the session-count milestones and the retention days.
#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/attribution_extension.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using moxo::TrackerClock;
using State = MoxoController::SessionState;

class SessionsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        UseTestClock();
    }
    void UseTestClock() {
        TrackerClock::SetClockForTests([this] { return now; });
    }
    void Advance(double seconds) { now += int64_t(seconds * TrackerClock::kTicksPerSecond); }
    // The game started and both launcher passes done: the first session is open.
    MoxoController* Running() {
        auto* services = Start();
        Frames(10);
        EXPECT_EQ(services->currentSessionState(), State::Started);
        EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 1);
        return services;
    }
    // The attribution events asked for whose names begin with prefix, in order.
    static std::vector<std::string> Sent(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& name : moxo::AttributionExtension::Requested())
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;
    }

    int64_t now = 17'000'000'000'000'000;  // some day in 2023
};

TEST_F(SessionsTest, AResumeStartsANewSessionOnlyAfterMoreThanThreeMinutesAwayAndOneSecondPlayed) {
    struct Case {
        const char* name;
        double played, away;
        bool paused;  // else a resume with no pause before it
        bool newSession;
    };
    const Case cases[] = {
        {"181 s away after 2 s", 2, 181, true, true},
        {"179 s away after 2 s", 2, 179, true, false},
        {"no pause before, 2 s played", 2, 0, false, true},
        // The session's time counts the time away too, so only a resume with no pause before
        // it can come within the first second.
        {"no pause before, 0.5 s played", 0.5, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::FreshRun();
        UseTestClock();
        auto* services = Running();
        Advance(c.played);
        if (c.paused) engine::Engine::SetPaused(true);
        Advance(c.away);
        engine::Engine::SetPaused(false);
        EXPECT_EQ(services->currentSessionState(), State::Started);
        EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), c.newSession ? 2 : 1);
        if (c.newSession) {
            EXPECT_EQ(TrackerClock::CurrentPlayTimeActive(), 0) << "clocks restart";
        }
        engine::Engine::Reset();
    }
}

TEST_F(SessionsTest, AnAdvertsPauseNeverEndsTheSessionButStillSaves) {
    auto* services = Running();
    Frames(90);  // the first advert loads a second after the mediation service is up
    ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::Hold);
    moxo::AdvertFacade::ShowRewardedAd();
    ASSERT_TRUE(MoxoController::IsWatchingAd());

    Advance(10);
    std::filesystem::remove(save);
    engine::Engine::SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(save)) << "the advert's pause saved";
    Advance(3600);
    engine::Engine::SetPaused(false);
    EXPECT_FALSE(MoxoController::IsWatchingAd()) << "the resume ends the advert's pause";
    EXPECT_EQ(services->currentSessionState(), State::Started);
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 1);
}

// The attribution service calls back from a thread of its own; the frame step takes the record
// up on the main thread.
TEST_F(SessionsTest, AnAttributionChangeFromAnotherThreadIsTakenUpByTheNextFrame) {
    auto* services = Running();
    auto* attribution = platform::sdk::LocalAttributionService();
    ASSERT_TRUE(attribution);
    attribution->ChangeAttributionFromThread({"LocalNetwork", "spring"});
    EXPECT_FALSE(engine::Log::Contains("The install's attribution changed"));
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info,
                                      "The install's attribution changed (network LocalNetwork)."));
    ASSERT_TRUE(services->Attribution());
    EXPECT_EQ(services->Attribution()->campaign, "spring");
    Frames(1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "attribution changed"), 1u) << "once";
}

TEST_F(SessionsTest, TheSessionCountSendsItsMilestonesAtOneTenTwentyFiveFiftyAndAHundred) {
    auto* services = Running();
    EXPECT_EQ(Sent("af_playsession"), (std::vector<std::string>{"af_playsession_1"}));
    for (int i = 2; i <= 9; ++i) services->TrackSession();
    EXPECT_EQ(Sent("af_playsession").size(), 1u) << "2 to 9 send nothing";
    for (int i = 10; i <= 101; ++i) services->TrackSession();
    EXPECT_EQ(
        Sent("af_playsession"),
        (std::vector<std::string>{"af_playsession_1", "af_playsession_10", "af_playsession_25",
                                  "af_playsession_50", "af_playsession_100"}));
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 101);
}

TEST_F(SessionsTest, EachNewDaySendsTheEveryDayEventAndItsMilestoneOnce) {
    auto* services = Running();
    EXPECT_TRUE(Sent("af_day").empty()) << "day 0 sends nothing";
    struct Step {
        int day;
        std::vector<std::string> sent;
    };
    const Step steps[] = {
        {1, {"af_day_1_retained", "af_days_retained"}},
        {1, {}},
        {2, {"af_days_retained"}},
        {7, {"af_day_7_retained", "af_days_retained"}},
        {30, {"af_day_30_retained", "af_days_retained"}},
    };
    const int64_t start = now;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day);
        now = start + s.day * TrackerClock::kTicksPerDay + TrackerClock::kTicksPerSecond;
        const size_t before = Sent("af_day").size();
        services->TrackRetention();
        std::vector<std::string> sent = Sent("af_day");
        sent.erase(sent.begin(), sent.begin() + long(before));
        EXPECT_EQ(sent, s.sent);
        EXPECT_EQ(SecurePrefs::GetLong("user_launch_day"), s.day);
    }
}

}  // namespace
}  // namespace services_test
