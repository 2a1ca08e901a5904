/*
 * Checks the action queue and the small helper functions for times, numbers, layers and vectors.
 * The queue tests call Update by hand and compare a text log of the callbacks, so they fix the
 * exact order of starts, polls and updates. The helper tests mostly compare tables of inputs with
 * expected results. The device culture and the engine are global, so the tests that change them
 * put them back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/action_queue.h"
#include "framework/extensions.h"
#include "platform/culture.h"

using brisvel::ActionQueue;
namespace Ext = brisvel::Extensions;

namespace {

// Each step's log shows what the queue did: "A+" started A, "A?" polled A, "A~" updated A.
struct Script {
    std::string log;
    // The callbacks keep pointers to this Script and to the caller's flag, so both must outlive
    // the queue's use of the task. The flag is read at each poll, which lets a test finish a
    // running task by changing it. Without withUpdate the update callback stays empty, and the
    // queue must cope with that.
    ActionQueue::Action Task(char name, bool* done, bool withUpdate = true) {
        ActionQueue::Action a;
        a.start = [this, name] { log += std::string(1, name) + "+ "; };
        if (withUpdate) a.update = [this, name] { log += std::string(1, name) + "~ "; };
        a.completed = [this, name, done] {
            log += std::string(1, name) + "? ";
            return *done;
        };
        return a;
    }
};

TEST(ActionQueue, StartsAndEndsTasksOnSeparateSteps) {
    Script s;
    bool yes = true;
    ActionQueue q;
    q.Enqueue(s.Task('A', &yes));
    q.Enqueue(s.Task('B', &yes));
    // Each step does one thing: A starts, A is polled and ends, B starts, B is polled and ends,
    // and the fifth step finds nothing to do. A poll that succeeds skips the update, so the log
    // has no "~".
    for (int i = 0; i < 5; ++i) q.Update();
    EXPECT_EQ(s.log, "A+ A? B+ B? ");
    EXPECT_TRUE(q.IsEmpty());
}

TEST(ActionQueue, PollsUntilDoneAndRestartsAnInterruptedTask) {
    Script s;
    bool aDone = false, xDone = false;
    ActionQueue q;
    q.Enqueue(s.Task('A', &aDone, /*withUpdate=*/false));
    q.Update();
    q.Update();
    // X goes in front of A, which has already started. Once X is done A is started a second time,
    // so a start callback must bear being run again.
    q.Insert(0, s.Task('X', &xDone));
    q.Update();
    // The poll says no, so the update follows in the same step: "X? X~".
    q.Update();
    xDone = true;
    q.Update();
    aDone = true;
    q.Update();
    q.Update();
    EXPECT_EQ(s.log, "A+ A? X+ X? X~ X? A+ A? ");
    EXPECT_TRUE(q.IsEmpty());

    bool never = false;
    // The queue is empty here, so index 1 is past its end.
    EXPECT_THROW(q.Insert(1, s.Task('Y', &never)), std::runtime_error);
    EXPECT_THROW(q.Enqueue({}), std::runtime_error) << "completed is required";
}

TEST(Extensions, ToTimer) {
    // From a full day on the text shows days, hours and minutes and drops the seconds: 90061 =
    // 86400 + 3600 + 60 + 1 gives "1d 1h 1m".
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0h 0m 0s"},
        {125, "0h 2m 5s"},
        {3600, "1h 0m 0s"},
        {86399, "23h 59m 59s"},
        {86400, "1d 0h 0m"},
        {90061, "1d 1h 1m"},
        {864000 + 59, "10d 0h 0m"},
    };
    for (auto [secs, text] : cases) EXPECT_EQ(Ext::ToTimer(secs), text) << secs;
}

TEST(Extensions, FormatFollowsTheDeviceCulture) {
    struct Case {
        const char* locale;
        int32_t i;
        int64_t l;
        float f;
        const char *iText, *lText, *fText;
    };
    // Floats are rounded to whole numbers, 1234.5 to 1,235, and -0.4 loses its sign instead of
    // giving "-0". The "C" locale still groups thousands with commas.
    const Case cases[] = {
        {"en_US.UTF-8", 1234567, 9876543210LL, 1234.5f, "1,234,567", "9,876,543,210", "1,235"},
        {"de_DE.UTF-8", 1234567, -9876543210LL, 999.49f, "1.234.567", "-9.876.543.210", "999"},
        {"C", -1000, 0, -0.4f, "-1,000", "0", "0"},
    };
    for (const Case& c : cases) {
        platform::Culture::SetDevice(c.locale);
        EXPECT_EQ(Ext::Format(c.i), c.iText) << c.locale;
        EXPECT_EQ(Ext::Format(c.l), c.lText) << c.locale;
        EXPECT_EQ(Ext::Format(c.f), c.fText) << c.locale;
    }
    platform::Culture::SetDevice("de_DE");
    // The nearest float to 1e20 is 100000002004087734272. It does not fit an int64_t, so a detour
    // through one would lose it.
    EXPECT_EQ(Ext::Format(1e20f), "100.000.002.004.087.734.272") << "past 64 bits";
    platform::Culture::SetDevice("C");
}

TEST(Extensions, UnixSecondsRoundsToNearest) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(Ext::UnixSeconds(epoch + seconds(1700000000)), 1700000000);
    EXPECT_EQ(Ext::UnixSeconds(epoch + milliseconds(1400)), 1);
    EXPECT_EQ(Ext::UnixSeconds(epoch + milliseconds(1600)), 2);
    // Cutting off the fraction would give -1; the nearest second is -2, before the epoch as well
    // as after it.
    EXPECT_EQ(Ext::UnixSeconds(epoch - milliseconds(1600)), -2);
}

TEST(Extensions, LayersVectorsAndNan) {
    engine::Engine::Reset();
    auto* root = engine::GameObject::Create("root");
    auto* keep = engine::GameObject::Create("keep", root);
    auto* leaf = engine::GameObject::Create("leaf", keep);
    keep->layer = 4;
    // The third argument names the layer to leave alone. The later call omits it, so the object on
    // layer 4 changes too.
    Ext::SetLayerRecursively(root, 8, 4);
    EXPECT_EQ(root->layer, 8);
    EXPECT_EQ(keep->layer, 4);
    EXPECT_EQ(leaf->layer, 8) << "children of an excluded object are still visited";
    Ext::SetLayerRecursively(root, 2);
    EXPECT_EQ(keep->layer, 2);
    EXPECT_EQ(leaf->layer, 2);
    engine::Engine::Reset();

    EXPECT_EQ(Ext::ToVector2({1, 2, 3}), engine::Vec2(1, 2));
    EXPECT_EQ(Ext::ToVector3({1, 2}), engine::Vec3(1, 2, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component is enough.
    EXPECT_TRUE(Ext::IsNan(engine::Vec3(0, 0, nan)));
    EXPECT_FALSE(Ext::IsNan(engine::Vec3(0, 1, 2)));
    EXPECT_TRUE(Ext::IsNan(nan));
}

}  // namespace
