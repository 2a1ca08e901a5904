// The live-operations value that opens seasonal events now: the listed windows open from a day
// ago to 30 days ahead once the remote values are in, again at every start after the table has
// forced the built-in windows back, and a bad value is refused with an error line.
#include "app/event_windows_opening.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "events/events.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/files.h"
#include "services/live_ops.h"
#include "services/moxo_controller.h"
#include "support/game_test.h"

namespace {

using veved::Events;
namespace ew = veved::event_windows;

class EventWindowsOpeningTest : public game_test::GameTest {
protected:
    static void WriteLiveOps(const std::string& json) {
        std::ofstream(platform::Files::PersistentDataPath() + "/" + moxo::LiveOps::kFileName)
            << json;
    }
    // The game started and its remote values loaded.
    static bool Start() {
        if (!harness::StartGame("main", 1)) return false;
        for (int i = 0; i < 300; ++i) {
            auto* services = moxo::MoxoController::Instance();
            if (services && services->HasLoadedRemoteVars()) return true;
            engine::Engine::StepFrames(1);
        }
        return false;
    }
    // The next run over this run's store, with liveOps as the live-operations file.
    static bool Restart(const std::string& liveOps) {
        const auto block = brisvel::SecurePrefs::Serialize();
        if (!block) return false;
        engine::Engine::Reset();
        harness::FreshRun();
        if (!brisvel::SecurePrefs::Deserialize(*block)) return false;
        if (!liveOps.empty()) WriteLiveOps(liveOps);
        return Start();
    }
    static bool Running(const std::string& id) {
        const auto& e = Events::GetEvent(id);
        return e.IsEventStarted() && e.GetEventDuration().count() > 0;
    }
    static std::vector<std::string> RunningEvents() {
        std::vector<std::string> ids;
        for (const auto& e : Events::allEvents())
            if (!e.remoteVarsCollection.empty() && Running(e.id)) ids.push_back(e.id);
        return ids;
    }
};

TEST_F(EventWindowsOpeningTest, TheListedEventsOpenNowAndOpenAgainAfterEveryStart) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(RunningEvents().empty()) << "today is past every built-in window";

    const std::string value = R"({"events_open": ["valentine2020", "winter2019"]})";
    ASSERT_TRUE(Restart(value));
    EXPECT_EQ(RunningEvents(), (std::vector<std::string>{"valentine2020", "winter2019"}));
    const auto left = Events::GetEvent("winter2019").GetEventDuration().count();
    EXPECT_GT(left, ew::kOpenedFor - 60);
    EXPECT_LE(left, ew::kOpenedFor);
    EXPECT_TRUE(engine::Log::Contains(
        "The valentine2020 event is open now, by the live-operations value events_open."));

    // The moved window is in the store now; the next start forces the built-in one back and
    // the value, still there, opens it again.
    ASSERT_TRUE(Restart(value));
    EXPECT_EQ(RunningEvents(), (std::vector<std::string>{"valentine2020", "winter2019"}));

    // Without the value the built-in windows come back.
    ASSERT_TRUE(Restart(""));
    EXPECT_TRUE(RunningEvents().empty());
}

TEST_F(EventWindowsOpeningTest, AllOpensEveryWindowAndBadValuesAreRefusedWithAnErrorLine) {
    struct Row {
        const char* liveOps;
        std::vector<std::string> running;
        const char* error;  // empty: none
    } rows[] = {
        {R"({"events_open": "all"})",
         {"valentine2020", "easter2019", "mooncake2019", "halloween2019", "winter2019"},
         ""},
        {R"({"events_open": ["mooncake2019", "valentine2019", "dummy_event"]})",
         {"mooncake2019"},
         "The live-operations value events_open names valentine2019, which is no event with a "
         "time window."},
        {R"({"events_open": 5})",
         {},
         "The live-operations value events_open is neither \"all\" nor a list of event ids"},
        // The windows' own remote values move them too, without the list.
        {R"({"easterStart": "0", "easterFinish": "4102444800"})", {"easter2019"}, ""},
    };
    for (const Row& r : rows) {
        harness::FreshRun();
        WriteLiveOps(r.liveOps);
        ASSERT_TRUE(Start()) << r.liveOps;
        EXPECT_EQ(RunningEvents(), r.running) << r.liveOps;
        if (*r.error) EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, r.error));
        else EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "events_open"));
        engine::Engine::Reset();
    }
}

}  // namespace
