// The analytics hub on clocks the test moves: the queue before readiness, merged payloads,
// the play times right after install, the user-properties pace, and the local events file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/files.h"
#include "services/tracker.h"
#include "services/tracker_clock.h"

namespace {

using moxo::Tracker;
using moxo::TrackerClock;

// Returns the first pair whose key matches. An absent key gives a marker text, so a failed
// expectation tells a field that was never sent from one sent empty.
std::string Field(const Tracker::Payload& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "<missing>";
}

// The tracker's two clocks read the members now and realTime through lambdas, so a test moves time
// by changing a member. They are independent: AdvanceHours moves the ticks behind the play times
// and leaves realTime where it was.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        TrackerClock::SetClockForTests([this] { return now; });
        Tracker::SetRealTimeForTests([this] { return realTime; });
    }
    // The lambdas hold this, and gtest destroys the fixture after its test. Without the two
    // nullptr calls the static clocks would keep calling into a dead object.
    void TearDown() override {
        TrackerClock::SetClockForTests(nullptr);
        Tracker::SetRealTimeForTests(nullptr);
    }
    // The cast comes after the multiplication, so part hours count: 1.5 gives 5400 seconds' worth
    // of ticks, not one hour.
    void AdvanceHours(double h) { now += int64_t(h * 3600 * TrackerClock::kTicksPerSecond); }
    // What the services controller and the tracker's first frame do.
    void MakeReady(bool launcherReady = true) {
        Tracker::InitializeSession();
        // The check reads the member launcherReady_ when it is called, not the parameter. So it
        // may be added before the member is set on the next line, and a test can turn readiness on
        // later.
        TrackerClock::IsReadyValidation().push_back([this] { return launcherReady_; });
        launcherReady_ = launcherReady;
        Tracker::FirstFrame();
    }

    // A date in 2026, in ticks since 1970: far from zero, so an unset time would show.
    int64_t now = 1'780'000'000LL * TrackerClock::kTicksPerSecond;
    double realTime = 0;
    bool launcherReady_ = false;
};

TEST_F(TrackerTest, EventsBeforeReadinessWaitInOrderWithTheValuesTheyWereBuiltWith) {
    // Built before the session starts: an unset last reading counts as now.
    Tracker::Log("early.one", {Tracker::PayloadBasic()});
    AdvanceHours(1.5);
    MakeReady(false);
    AdvanceHours(0.5);
    Tracker::Log("early.two", {Tracker::PayloadBasic(), Tracker::PayloadWatchVideo("hint")});
    EXPECT_TRUE(Tracker::Delivered().empty()) << "the launcher test still answers false";
    EXPECT_EQ(Tracker::QueuedCount(), 2u);
    Tracker::FlushLogQueue();
    EXPECT_EQ(Tracker::QueuedCount(), 2u) << "not ready: the flush does nothing";

    launcherReady_ = true;
    // These three hours separate building from delivery: payloads filled in at the flush would
    // show 5.00 for both events, where 0.00 and 2.00 are expected.
    AdvanceHours(3);
    Tracker::FlushLogQueue();
    const auto& d = Tracker::Delivered();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].name, "early.one");
    EXPECT_EQ(Field(d[0].fields, "playtimeActive"), "0.00");
    EXPECT_EQ(Field(d[0].fields, "playtimeTotal"), "0.00");
    EXPECT_EQ(Field(d[0].fields, "sendTrackEventOrder"), "1");
    EXPECT_EQ(d[1].name, "early.two");
    EXPECT_EQ(Field(d[1].fields, "playtimeActive"), "2.00") << "values from when it was built";
    EXPECT_EQ(Field(d[1].fields, "sendTrackEventOrder"), "2");
    EXPECT_EQ(Field(d[1].fields, "watchVideoOrder"), "1");
    EXPECT_EQ(Tracker::QueuedCount(), 0u);

    Tracker::Log("late", {Tracker::PayloadBasic()});
    ASSERT_EQ(d.size(), 3u) << "ready: delivered at once";
    // 1.5 + 0.5 + 3 hours, counted from the first payload built and not from InitializeSession.
    EXPECT_EQ(Field(d[2].fields, "playtimeActive"), "5.00");
}

TEST_F(TrackerTest, PlayTimesReadZeroRightAfterInstallAndALaterKeyWins) {
    MakeReady();
    EXPECT_TRUE(Tracker::IsFirstSession());
    EXPECT_TRUE(Tracker::IsReady());
    std::map<std::string, std::string> seen;
    Tracker::onEventLogged = [&](const std::string&, const Tracker::Fields& f) { seen = f; };
    // PayloadBasic brings three keys. The second payload overwrites playtimeActive in place and
    // adds a as the fourth, and the third payload changes a from 1 to 2, so four fields remain.
    Tracker::Log("player.test",
                 {Tracker::PayloadBasic(), {{"a", "1"}, {"playtimeActive", "x"}}, {{"a", "2"}}});
    EXPECT_EQ(seen["playtimeTotal"], "0.00");
    EXPECT_EQ(seen["playtimeActive"], "x");
    EXPECT_EQ(seen["a"], "2");
    const auto& fields = Tracker::Delivered().back().fields;
    ASSERT_EQ(fields.size(), 4u) << "a key met again keeps its first place";
    EXPECT_EQ(fields[0].first, "playtimeActive");
    EXPECT_EQ(fields[3].first, "a");
}

TEST_F(TrackerTest, EveryDeliveredEventIsOneJsonLineInTheDataFolder) {
    MakeReady();
    // A raw newline in the value would split this event over two lines of the file, so it has to
    // be written as a backslash and an n.
    Tracker::Log("ui.gameplayReady", {{{"quote", "say \"hi\"\n"}}});
    Tracker::Log("player.watchVideo", {Tracker::PayloadWatchVideo("coins")});
    std::ifstream in(Tracker::EventsFilePath());
    ASSERT_TRUE(in) << Tracker::EventsFilePath();
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(first, R"({"event":"ui.gameplayReady","fields":{"quote":"say \"hi\"\n"}})");
    EXPECT_EQ(second, R"({"event":"player.watchVideo","fields":{"watchVideoSource":"coins",)"
                      R"("watchVideoOrder":"1"}})");
}

TEST_F(TrackerTest, UserPropertiesAreHeldToOncePerTenSecondsOfRealTime) {
    int updates = 0;
    std::map<std::string, std::string> props;
    Tracker::onUserPropertiesReady = [&](const Tracker::Fields& p) {
        ++updates;
        props = p;
    };
    Tracker::UpdateUserProperties();
    EXPECT_EQ(updates, 0) << "not ready";
    MakeReady();
    realTime = 9.9;
    Tracker::UpdateUserProperties();
    EXPECT_EQ(updates, 0) << "the first 10 s after start";
    realTime = 10;
    AdvanceHours(0.5);
    Tracker::UpdateUserProperties();
    ASSERT_EQ(updates, 1);
    EXPECT_EQ(props["user.playtimeFirstSession"], "30");
    EXPECT_EQ(props["user.installBuildVersion"], TrackerClock::kBuildVersion);
    // Nine seconds after the update at 10, so the next call is refused even though the tick clock
    // moves on by half an hour.
    realTime = 19;
    AdvanceHours(0.5);
    Tracker::UpdateUserProperties();
    EXPECT_EQ(updates, 1) << "a quick pause-resume-pause gives one update";
    // Ten seconds after the last accepted update, though only one after the refused call: a
    // refusal does not restart the wait.
    realTime = 20;
    Tracker::UpdateUserProperties();
    ASSERT_EQ(updates, 2);
    EXPECT_EQ(props["user.playtimeFirstSession"], "60") << "grows in the first session";
}

}  // namespace
