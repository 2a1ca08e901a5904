// The attribution event table, what is sent and dropped, and the play-time milestones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/sdk/local_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/attribution_extension.h"
#include "services/launchers/launchers.h"
#include "services/tracker_clock.h"

namespace {

using moxo::AttributionExtension;
using moxo::AttributionLauncher;
using moxo::TrackerClock;
using Table = std::map<std::string, std::string>;

// Lines alternate between a name and its token, and names are stored in lower case. In
// "a\n1\nA\n2\n" both names become "a", so 2 replaces 1. A piece is dropped for being empty before
// it is trimmed, which is why " " still takes a name's place and ends up as the key "".
TEST(AttributionTable, LineEndsCaseDuplicatesAndAnOddLastName) {
    struct Case {
        const char* text;
        Table want;
    };
    const Case cases[] = {
        {"watchVideo\nabc\nAF_Invite\nxyz\n", {{"watchvideo", "abc"}, {"af_invite", "xyz"}}},
        {"watchVideo\r\nabc\r\nAF_Invite\r\nxyz\r\n",
         {{"watchvideo", "abc"}, {"af_invite", "xyz"}}},
        {"\n\na\n\n1\n", {{"a", "1"}}},             // empty pieces are dropped
        {"a\n1\nA\n2\n", {{"a", "2"}}},             // a later duplicate wins
        {"a\n1\nlonely", {{"a", "1"}}},             // an odd last name is ignored
        {" \na\nb\n1\n", {{"", "a"}, {"b", "1"}}},  // a blank piece counts
        {"  x \t\n\t tok  \n", {{"x", "tok"}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributionExtension::ParseTable(c.text), c.want) << '"' << c.text << '"';
}

// Runs the attribution client over the shipped event table, with a clock the test moves and a
// local service that records each call.
class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        // The clock reads now at every call, so AdvanceMinutes takes effect at once. It captures
        // the fixture, so TearDown has to remove it.
        TrackerClock::SetClockForTests([this] { return now; });
        AttributionLauncher::IsLaunched = true;
        AttributionExtension::Init();
        sdk = platform::sdk::LocalAttributionService();
        // Drops whatever Init itself sent, so the tests count only their own events.
        sdk->calls.clear();
    }
    void TearDown() override {
        TrackerClock::SetClockForTests(nullptr);
        AttributionLauncher::IsLaunched = false;
    }
    std::string Token(const std::string& name) {
        // The asset is parsed once and shared by all tests. Its keys are in lower case, so callers
        // must pass names in lower case too.
        static const Table table = AttributionExtension::ParseTable(
            *engine::Resources::ReadText(AttributionExtension::kTableAsset));
        auto it = table.find(name);
        return it == table.end() ? "<none>" : it->second;
    }
    // Builds the expected calls from the table itself, so the tests hold when a token changes.
    std::vector<std::string> Sent(std::initializer_list<const char*> names) {
        std::vector<std::string> out;
        for (const char* n : names) out.push_back("TrackEvent " + Token(n));
        return out;
    }
    // For example 4.9 minutes are 294 seconds, times the ticks in a second.
    void AdvanceMinutes(double m) { now += int64_t(m * 60 * TrackerClock::kTicksPerSecond); }

    int64_t now = 1'780'000'000LL * TrackerClock::kTicksPerSecond;
    platform::sdk::LocalAttribution* sdk = nullptr;
};

TEST_F(AttributionTest, EveryNameTheGameSendsHasATokenOfItsOwn) {
    const char* names[] = {
        "af_playsession_100", "af_day_30_retained", "af_days_retained", "af_playtime_180minutes",
        "af_level_attempt",   "af_spent_credits",   "af_view_reward",   "af_achievement_unlocked",
        "watchvideo",         "watchvideo.50times", "unlocklevel.1",    "unlocklevel.100",
        "unlocklevel.150",    "af_item_usage",      "fill_complete",    "reward_collected"};
    for (const char* n : names) EXPECT_NE(Token(n), "<none>") << n;
}

TEST_F(AttributionTest, KnownNamesAreSentUnknownOnesLoggedAndEarlyOnesDropped) {
    AttributionExtension::TrackEvent("WatchVideo");
    AttributionExtension::TrackUnlockLevel(150);
    // Levels 160 and 9 send nothing, while 150, which has an entry in the table, does.
    AttributionExtension::TrackUnlockLevel(160);
    AttributionExtension::TrackUnlockLevel(9);
    EXPECT_EQ(sdk->calls, Sent({"watchvideo", "unlocklevel.150"}));

    // Cleared so that the count below covers only the event sent by name.
    engine::Log::Clear();
    AttributionExtension::TrackEvent("unlockLevel.160");
    EXPECT_EQ(sdk->calls.size(), 2u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                                 "Event unlockLevel.160 does not registered properly"),
              1u);

    AttributionLauncher::IsLaunched = false;
    AttributionExtension::TrackViewRewardedVideo();
    EXPECT_EQ(sdk->calls.size(), 2u) << "before the service starts nothing is sent";
    AttributionLauncher::IsLaunched = true;
    EXPECT_EQ(sdk->calls.size(), 2u) << "and nothing was queued";
}

// The checks fall at 4.9, 130, 130 and 180 minutes. The second passes four milestones in one go
// and must send them in rising order.
TEST_F(AttributionTest, PlayTimeMilestonesAreSentOnceInOrderSeveralInOnePass) {
    TrackerClock::InitializeSession();
    AdvanceMinutes(4.9);
    AttributionExtension::CheckPlayTime();
    EXPECT_TRUE(sdk->calls.empty());
    AdvanceMinutes(130 - 4.9);
    AttributionExtension::CheckPlayTime();
    EXPECT_EQ(sdk->calls, Sent({"af_playtime_5minutes", "af_playtime_30minutes",
                                "af_playtime_60minutes", "af_playtime_120minutes"}));
    // The store keeps the last milestone sent, 120, and not the 130 minutes played; this is what
    // stops the next check from sending any of them again.
    EXPECT_EQ(brisvel::SecurePrefs::GetLong(AttributionExtension::PrefsPlaytime), 120);
    AttributionExtension::CheckPlayTime();
    EXPECT_EQ(sdk->calls.size(), 4u) << "each milestone once";
    // 130 + 50 = 180, and reaching the mark is enough.
    AdvanceMinutes(50);
    AttributionExtension::CheckPlayTime();
    EXPECT_EQ(sdk->calls.size(), 5u);
    EXPECT_EQ(sdk->calls.back(), Sent({"af_playtime_180minutes"})[0]);
}

}  // namespace
