// The event table, per-event progress and completion in the store, and the time windows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "economy/game_clock.h"
#include "engine/core/log.h"
#include "events/events.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::EventItem;
using veved::Events;
using veved::GameClock;

// Tests move time by assigning to now instead of waiting. Its default lies past the finish of
// every dated event in the table, so those windows are over until a test changes it.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        // The lambda reads now at each call, so a later assignment takes effect without installing
        // the clock again.
        GameClock::SetForTests([this] { return now; });
        Events::Init();
    }
    // The installed clock holds a pointer to this fixture, so it must be removed before the
    // fixture goes; a call after that would read a destroyed object.
    void TearDown() override { GameClock::SetForTests(nullptr); }
    int64_t now = 1'700'000'000;
};

TEST_F(EventsTest, TheTableHoldsSixEntriesInOrder) {
    struct Row {
        const char* id;
        float target;
        int64_t start, finish;
        const char* collection;
    } rows[] = {
        {"dummy_event", 0, 0, 0, ""},
        {"valentine2020", 14, 1580515200, 1582934400, "valentine"},
        {"easter2019", 14, 1555459200, 1556582400, "easter"},
        {"mooncake2019", 75, 1568246400, 1570838400, "mooncake"},
        {"halloween2019", 0, 1571961600, 1572739200, "halloween"},
        {"winter2019", 10, 1575936000, 1578614400, "winter"},
    };
    const auto& all = Events::allEvents();
    // Fatal on purpose: the loop indexes rows by the size of the real table, so a longer table
    // would read past the array.
    ASSERT_EQ(all.size(), std::size(rows));
    for (size_t i = 0; i < all.size(); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(all[i].id, r.id);
        EXPECT_EQ(all[i].targetValue, r.target) << r.id;
        EXPECT_EQ(all[i].startTimestamp, r.start) << r.id;
        EXPECT_EQ(all[i].finishTimestamp, r.finish) << r.id;
        EXPECT_EQ(all[i].remoteVarsCollection, r.collection) << r.id;
        // Addresses are compared, not contents: a lookup must hand out the table's own entry
        // rather than a copy.
        EXPECT_EQ(&Events::GetEvent(r.id), &all[i]);
    }
    // The window variables, in the folded form, hold the built-in window.
    EXPECT_EQ(RemoteVars::Get<int64_t>("valentineStart"), 1580515200);
    EXPECT_EQ(RemoteVars::Get<int64_t>("winterFinish"), 1578614400);
    // The same variable is also in the store, under its name with the prefix RemoteVars_.
    EXPECT_EQ(SecurePrefs::GetLong("RemoteVars_easterStart"), 1555459200);
    EXPECT_FALSE(RemoteVars::Has("dummy_eventStart"));
}

// The blank after the event id is part of the stored key. Progress saved under this form would no
// longer be found if the blank were dropped.
TEST_F(EventsTest, KeysCarryTheBlankBeforeTheVariable) {
    EXPECT_EQ(EventItem::EventProgressKey("easter2019", "level"), "cosmetic_v_easter2019 _level");
    EXPECT_EQ(EventItem::EventProgressKey("valentine2020", "level"),
              "cosmetic_v_valentine2020 _level");
    EXPECT_EQ(EventItem::EventCompletedKey("valentine2020"), "cosmetic_completed_valentine2020");
    EXPECT_EQ(Events::EventKey("winter2019"), "event_winter2019");
    Events::IncrementProgress("easter2019", "level", 1, true);
    // A missing counter counts as 0, so the first step stores 1, written as plain text without
    // decimals.
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_v_easter2019 _level"), "1");
}

// The loop includes the dummy event. A key that was never written reads as 0 or as not completed,
// without an error.
TEST_F(EventsTest, AFreshStoreHasNoProgressAndOpenGates) {
    for (const EventItem& e : Events::allEvents()) {
        EXPECT_EQ(e.GetProgress("level"), 0) << e.id;
        EXPECT_EQ(e.GetProgressLong("timestamp"), 0) << e.id;
        EXPECT_FALSE(e.IsCompleted()) << e.id;
    }
}

// The target of winter2019 is 10: three steps and then nine leave it open, the tenth completes it,
// and an eleventh does not disturb the flag.
TEST_F(EventsTest, MainProgressCompletesAtTheTargetAndStaysCompleted) {
    for (int i = 1; i <= 3; ++i) Events::IncrementProgress("winter2019", "level", 1, true);
    EXPECT_EQ(Events::GetProgress("winter2019", "level"), 3);
    EXPECT_FALSE(Events::IsCompleted("winter2019"));
    for (int i = 4; i <= 9; ++i) Events::IncrementProgress("winter2019", "level", 1, true);
    EXPECT_FALSE(Events::IsCompleted("winter2019"));
    // The call returns the new total, 9 + 1 = 10. Reaching the target is enough; it need not be
    // passed.
    EXPECT_EQ(Events::IncrementProgress("winter2019", "level", 1, true), 10);
    EXPECT_TRUE(Events::IsCompleted("winter2019"));
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_completed_winter2019"), 1);
    Events::IncrementProgress("winter2019", "level", 1, true);
    EXPECT_TRUE(Events::IsCompleted("winter2019"));

    // Only main-progress writes complete; a lower value later leaves the flag set.
    const EventItem& mooncake = Events::GetEvent("mooncake2019");
    // The last argument marks a main-progress write. The variable's name plays no part: claimed
    // and stamp are held against the target just as level is.
    EXPECT_EQ(mooncake.SetProgressLong("claimed", 1, true), 1.f);
    EXPECT_FALSE(mooncake.IsCompleted()) << "1 is below the target of 75";
    // 80 is above the target of 75, but this is not a main-progress write, so it completes
    // nothing. The next write, 75 with the mark set, does.
    mooncake.SetProgress("stamp", 80, false);
    EXPECT_FALSE(mooncake.IsCompleted());
    mooncake.SetProgress("stamp", 75, true);
    EXPECT_TRUE(mooncake.IsCompleted());
    mooncake.SetProgress("stamp", 3, true);
    EXPECT_TRUE(mooncake.IsCompleted());
    const EventItem& easter = Events::GetEvent("easter2019");
    easter.SetProgressLong("level", 14, true);
    EXPECT_TRUE(easter.IsCompleted());
    // A target of 0 is reached by any main-progress write.
    Events::GetEvent("halloween2019").SetProgress("level", 0, true);
    EXPECT_TRUE(Events::IsCompleted("halloween2019"));
}

// The calls on Events that take an id ignore an unknown one, while GetEvent falls back to the
// dummy entry, which can still be written through.
TEST_F(EventsTest, UnknownIdsGiveTheDummyEventAndWriteNothing) {
    EXPECT_EQ(Events::GetEvent("valentine2019").id, "dummy_event");
    EXPECT_EQ(Events::GetEvent("").id, "dummy_event");
    EXPECT_FALSE(Events::HasEvent("valentine2019"));
    // Counting all keys catches a stray write under any name, including the dummy event's own
    // keys.
    const size_t keys = SecurePrefs::Keys().size();
    EXPECT_EQ(Events::IncrementProgress("valentine2019", "level", 5, true), 0);
    Events::CompleteEvent("valentine2019");
    EXPECT_EQ(Events::GetProgress("valentine2019", "level"), 0);
    EXPECT_FALSE(Events::IsCompleted("valentine2019"));
    EXPECT_EQ(SecurePrefs::Keys().size(), keys);
    // A screen set to such an id works on the dummy entry's own keys.
    Events::GetEvent("valentine2019").IncrementProgress("level", 1, false);
    EXPECT_EQ(SecurePrefs::GetFloat("cosmetic_v_dummy_event _level"), 1);
}

TEST_F(EventsTest, AWholeFloatLevelReadsBackThroughTheLongReader) {
    const EventItem& e = Events::GetEvent("valentine2020");
    e.SetProgress("level", 7.f, false);
    // The whole float must be stored as 7, since the long reader below works on the same stored
    // value.
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_v_valentine2020 _level"), "7");
    EXPECT_EQ(e.GetProgress("level"), 7.f);
    EXPECT_EQ(e.GetProgressLong("level"), 7);
    // This number needs 36 bits, and floats of that size lie 4096 apart, so it would not survive a
    // trip through float. Reading it back exactly shows that the long path keeps every digit.
    e.SetProgressLong("timestamp", 63'900'000'000, false);
    EXPECT_EQ(e.GetProgressLong("timestamp"), 63'900'000'000);
}

TEST_F(EventsTest, WindowsFollowTheRemoteVariablesAndRestartFromTheBuiltInOnes) {
    using std::chrono::seconds;
    // The same reference serves through the refresh below: the window is looked up at each call,
    // not fixed when the event is fetched.
    const EventItem& winter = Events::GetEvent("winter2019");
    EXPECT_EQ(winter.GetStartDate().time_since_epoch(), seconds(1575936000));
    EXPECT_EQ(winter.GetExpiredDate().time_since_epoch(), seconds(1578614400));
    EXPECT_TRUE(winter.IsEventStarted());
    // The duration is the finish minus now, here 1578614400 - 1700000000 = -121385600 seconds; it
    // goes negative instead of stopping at zero.
    EXPECT_LT(winter.GetEventDuration().count(), 0) << "over long ago";

    now = 1575936000 - 1;
    EXPECT_FALSE(winter.IsEventStarted());
    now = 1575936000;
    EXPECT_TRUE(winter.IsEventStarted()) << "at the start itself";
    now = 1578614400 - 60;
    EXPECT_EQ(winter.GetEventDuration(), seconds(60));

    // A live-operations refresh moves the window at once.
    now = 1'700'000'000;
    // The new finish is 3600 seconds after now, so an event that was over has an hour left.
    RemoteVars::Load({{"winterFinish", "1700003600"}});
    EXPECT_EQ(winter.GetEventDuration(), seconds(3600));

    // The next start puts the built-in window back over the stored copy.
    auto block = SecurePrefs::Serialize();
    // The block carries the refreshed finish across the simulated restart. Without it the new run
    // would have no stored copy for Init to replace.
    ASSERT_TRUE(block);
    harness::FreshRun();
    GameClock::SetForTests([this] { return now; });
    // The store has to be restored before Events::Init, because the point is that Init overwrites
    // what was loaded.
    ASSERT_TRUE(SecurePrefs::Deserialize(*block));
    EXPECT_EQ(SecurePrefs::GetLong("RemoteVars_winterFinish"), 1700003600);
    Events::Init();
    EXPECT_EQ(SecurePrefs::GetLong("RemoteVars_winterFinish"), 1578614400);
    EXPECT_LT(Events::GetEvent("winter2019").GetEventDuration().count(), 0);

    // Without a window: the zero date, started, and over.
    const EventItem& dummy = Events::GetEvent("dummy_event");
    EXPECT_EQ(dummy.GetStartDate(), EventItem::ZeroDate);
    EXPECT_TRUE(dummy.IsEventStarted());
    EXPECT_LT(dummy.GetEventDuration().count(), 0);

    // A second Init in the same run must report an error in the log and return without throwing.
    Events::Init();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Events.Init runs once"));
}

}  // namespace
