// Live-operations values from the data folder: loaded once per run after the core reports
// ready, typed as their variables, and the remote-event windows.
#include <cstdlib>
#include <fstream>
#include <limits>

#include "framework/remote_vars.h"
#include "platform/sdk/sdk.h"
#include "services/bandit/mab_controller.h"
#include "services/live_ops.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using brisvel::RemoteVars;
using moxo::LiveOps;
namespace RemoteEvents = moxo::RemoteEvents;

// Writes a values file into the run's folder, starts the controller and steps frames until the
// core reports ready, then reads the effects from the remote variables, the log and the publisher.
// Loading happens once per run, so variables and file have to be in place before Start, and a
// further load needs a fresh run. A refused source still lets the run go on with the values it
// already has. Event windows are checked on their own, with the current time passed in.
class LiveOpsTest : public ServicesTest {
protected:
    // Opening the stream replaces any earlier file, and the temporary closes at the end of the
    // statement, so the content is on disk before the next line runs.
    void WriteValues(const std::string& json) {
        std::ofstream(folder + "/" + LiveOps::kFileName) << json;
    }
};

TEST_F(LiveOpsTest, ValuesLoadOnceAfterReadyTypedAndUnknownIdsKeepTheirs) {
    // Each variable is registered with its type and its own value first; the file can only change
    // registered ids, and the type decides whether a text is accepted.
    RemoteVars::Add("lo_count", int32_t(5));
    RemoteVars::Add("lo_name", "plain");
    RemoteVars::Add("lo_kept", int32_t(7));
    RemoteVars::Add("lo_typed", int32_t(9));
    WriteValues(R"({"lo_count": 12, "lo_name": "fancy", "lo_typed": "not a number",
                    "lo_unregistered": 1})");
    auto* services = Start();
    int raised = 0;
    bool loadedSeen = true;
    services->onRemoteVarsUpdated.Add([&] {
        ++raised;
        // Copied inside the listener because the flag is already true by the time the test could
        // look after the frames.
        loadedSeen = services->HasLoadedRemoteVars();
    });
    Frames(10);
    EXPECT_TRUE(LiveOps::IsReady());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(loadedSeen) << "listeners run before the flag is set";
    EXPECT_TRUE(services->HasLoadedRemoteVars());
    EXPECT_EQ(RemoteVars::Get<int32_t>("lo_count"), 12);
    EXPECT_EQ(RemoteVars::Get<std::string>("lo_name"), "fancy");
    EXPECT_EQ(RemoteVars::Get<int32_t>("lo_kept"), 7);
    EXPECT_EQ(RemoteVars::Get<int32_t>("lo_typed"), 9) << "a text is refused for a number";

    WriteValues(R"({"lo_count": 99})");
    // Neither a direct call nor the raised event may read the changed file. `raised` goes from 1
    // to 2 through the Raise below alone, so this call raises nothing itself.
    services->TryToLoadRemoteVars();
    services->onRemoteVarsUpdated.Raise();  // raised again elsewhere: nothing reloads
    Frames(5);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(RemoteVars::Get<int32_t>("lo_count"), 12) << "once per run";
}

TEST_F(LiveOpsTest, AFileThatIsNotAnObjectOfValuesIsRefusedWithAnErrorLine) {
    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {{"{\"a\": ", "not JSON"},
                          {"[1, 2]", "not a JSON object"},
                          {"{\"a\": [1]}", "\"a\" is neither"},
                          {"{\"a\": null}", "\"a\" is neither"}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(LiveOps::Parse(c.json, &why)) << c.json;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.json << ": " << why;
    }
    // Accepted values are all kept as text, so the number -3 becomes "-3" and the boolean becomes
    // "true"; typing happens later, when a variable takes the value.
    auto ok = LiveOps::Parse(R"({"i": -3, "f": 0.5, "b": true, "s": "x"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (LiveOps::Values{{"i", "-3"}, {"f", "0.5"}, {"b", "true"}, {"s", "x"}}));

    WriteValues("{ broken");
    auto* services = Start();
    Frames(5);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Live-operations values in"));
    // The flag means that loading has ended, not that it succeeded, so code waiting for it is not
    // stuck on a broken file.
    EXPECT_TRUE(services->HasLoadedRemoteVars()) << "the run goes on with its own values";
}

TEST_F(LiveOpsTest, AnAddressThatDoesNotAnswerStillMakesTheCoreReady) {
    RemoteVars::Add("lo_count", int32_t(5));
    WriteValues(R"({"lo_count": 12})");  // the address, when set, replaces the file
    ::setenv("VEVED_LIVE_OPS_URL", "http://127.0.0.1:1/values.json", 1);
    auto* services = Start();
    // The failed request is noticed some frames later, at no fixed count, so the loop steps up to
    // 300 frames and stops as soon as the core is ready.
    for (int i = 0; i < 300 && !LiveOps::IsReady(); ++i) Frames(1);
    ::unsetenv("VEVED_LIVE_OPS_URL");
    // The address variable is already unset here, so a failing assertion, which leaves the test at
    // once, does not pass it on to later tests.
    ASSERT_TRUE(LiveOps::IsReady());
    Frames(2);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Live-operations values from the address refused"));
    EXPECT_TRUE(services->HasLoadedRemoteVars());
    // Still 5, not the 12 from the file: a refused address does not fall back to the file.
    EXPECT_EQ(RemoteVars::Get<int32_t>("lo_count"), 5);
}

TEST_F(LiveOpsTest, TheAnalyticsFilterIsSetOnceWhenTheCoreIsReady) {
    struct Case {
        const char* json;
        platform::sdk::PriorityLevel level;
        std::vector<std::string> countries;
        const char* error;  // a line that must be logged, or none
    };
    using P = platform::sdk::PriorityLevel;
    // A missing level gives P1, the number 0 is accepted as P0, and the unknown text "P9" gives P1
    // with an error line. Countries count only as a list, so the plain text "BR" leaves the
    // whitelist empty.
    const Case cases[] = {
        {R"({})", P::P1, {}, nullptr},
        {R"({"whitelist_prioritylevel": "P3", "additional_whitelistcountries": ["BR", "IN"]})",
         P::P3,
         {"BR", "IN"},
         nullptr},
        {R"({"whitelist_prioritylevel": 0})", P::P0, {}, nullptr},
        {R"({"whitelist_prioritylevel": "P9", "additional_whitelistcountries": "BR"})",
         P::P1,
         {},
         "is no priority level P0 to P5; P1 is used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The filter is set once per run, so each case needs a run of its own; otherwise the first
        // case's level would remain.
        harness::FreshRun();
        WriteValues(c.json);
        auto* mab = moxo::MABController::LocalServices();
        ASSERT_TRUE(mab);
        Start();
        // Start alone does not make the core ready; the frames that follow do.
        EXPECT_FALSE(mab->IsCoreReady());
        Frames(5);
        EXPECT_TRUE(mab->IsCoreReady()) << "the bandit client hears the core";
        auto* publisher = platform::sdk::LocalPublisher();
        EXPECT_EQ(publisher->priorityLevel, c.level);
        EXPECT_EQ(publisher->whitelistCountries, c.countries);
        for (const auto& country : c.countries)
            EXPECT_TRUE(
                engine::Log::Contains(engine::LogLevel::Info, country + ":CT list element"));
        if (c.error) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.error));
        }
        // Taken as a copy, so that calls recorded during the next frames show up as a difference.
        const auto calls = publisher->calls;
        Frames(5);
        EXPECT_EQ(publisher->calls, calls) << "once per run";
        EXPECT_EQ(
            publisher->globalAdditionalData.value_or(nullptr).contains("remote_config_settings"),
            true);
    }
}

TEST_F(LiveOpsTest, EventWindowsIncludeBothEndsAndNeverGiveANegativeDuration) {
    constexpr int64_t kSecond = moxo::TrackerClock::kTicksPerSecond;
    // Schedule takes seconds while the dates and `now` are in ticks, hence the factor kSecond in
    // the expected values.
    RemoteEvents::Schedule("lo_event", 1000, 2000);
    EXPECT_EQ(RemoteEvents::StartDate("lo_event"), 1000 * kSecond);
    EXPECT_EQ(RemoteEvents::ExpiredDate("lo_event"), 2000 * kSecond);
    struct Case {
        int64_t now;
        bool active;
        int64_t duration;
    };
    // Duration runs from `now` to the end and is not the window's length: one tick before the
    // start it is 2000 s - (1000 s - 1 tick) = 1000 s + 1 tick. At the end the event is still
    // active with 0 left, and after it the result stays 0.
    const Case cases[] = {{1000 * kSecond - 1, false, 1000 * kSecond + 1},
                          {1000 * kSecond, true, 1000 * kSecond},
                          {2000 * kSecond, true, 0},
                          {2000 * kSecond + 1, false, 0},
                          {std::numeric_limits<int64_t>::max(), false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteEvents::IsActive("lo_event", c.now), c.active) << c.now;
        EXPECT_EQ(RemoteEvents::Duration("lo_event", c.now), c.duration) << c.now;
    }
    EXPECT_EQ(RemoteEvents::StartDate(""), std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(RemoteEvents::IsActive("", 0));
    EXPECT_EQ(RemoteEvents::Duration("lo_missing", 0), 0);
}

}  // namespace
}  // namespace services_test
