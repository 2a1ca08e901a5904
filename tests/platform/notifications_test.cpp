// The local-notifications stand-in: what it keeps in the data folder across runs, what it
// refuses, and a file it cannot read.
#include "platform/sdk/local_notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::sdk::LocalNotification;
using platform::sdk::LocalNotifications;
using platform::sdk::NotificationClock;

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/veved_notify_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root = tmpl;
        old = platform::Files::PersistentDataPath();
        platform::Files::SetPersistentDataPath(root);
        engine::Log::Clear();
    }
    void TearDown() override {
        platform::Files::SetPersistentDataPath(old);
        fs::remove_all(root);
    }
    // A stand-in as a new run of the game finds it, its clock at `at`.
    static std::unique_ptr<LocalNotifications> Run(NotificationClock::time_point at) {
        auto n = std::make_unique<LocalNotifications>();
        n->now = [at] { return at; };
        n->Initialize({});
        return n;
    }
    static LocalNotification Reminder(NotificationClock::time_point at) {
        return {.id = 0, .title = "Veved", .text = "Come back", .fireTime = at};
    }
    std::string root, old;
    const NotificationClock::time_point t0 = NotificationClock::from_time_t(1'800'000'000);
};

TEST_F(NotificationsTest, AReminderOutlivesTheRunAndIsShownOnceItsTimeHasCome) {
    {
        LocalNotifications off;
        EXPECT_EQ(off.Schedule(Reminder(t0 + 2h)), std::nullopt) << "not initialised";
        EXPECT_FALSE(fs::exists(LocalNotifications::FilePath()));
    }
    auto first = Run(t0);
    EXPECT_EQ(first->Schedule(Reminder(t0 + 2h)), 0);
    EXPECT_EQ(first->Schedule({.title = "Veved", .text = "Next", .fireTime = t0 + 3h}), 1)
        << "ids go on from the last one";
    EXPECT_EQ(first->Schedule(Reminder(t0 + 4h)), 0) << "the same id replaces its reminder";
    ASSERT_EQ(first->Scheduled().size(), 2u);
    EXPECT_EQ(first->Scheduled().back().fireTime, 1'800'000'000 + 4 * 3600);

    auto later = Run(t0 + 1h);  // the game starts again before either is due
    EXPECT_EQ(later->Scheduled(), first->Scheduled());
    EXPECT_TRUE(later->Shown().empty());

    auto due = Run(t0 + 3h + 1s);
    ASSERT_EQ(due->Shown().size(), 1u);
    EXPECT_EQ(due->Shown()[0].text, "Next");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Notification shown: Veved: Next"));
    EXPECT_EQ(due->Scheduled().size(), 1u);
    EXPECT_EQ(due->Schedule({.title = "Veved", .text = "Again", .fireTime = t0 + 5h}), 2)
        << "the next id survives the restart";

    due->CancelAllScheduled();
    due->DismissAllShown();
    auto empty = Run(t0 + 9h);
    EXPECT_TRUE(empty->Scheduled().empty());
    EXPECT_TRUE(empty->Shown().empty());
}

TEST_F(NotificationsTest, AReminderForThePastIsRefused) {
    auto n = Run(t0);
    for (auto at : {t0, t0 - 1s, t0 - 24h}) EXPECT_EQ(n->Schedule(Reminder(at)), std::nullopt);
    EXPECT_TRUE(n->Scheduled().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "already past"));
}

TEST_F(NotificationsTest, AnUnreadableFileIsReportedAndReplaced) {
    const char* bad[] = {
        "not json at all",
        "[1, 2]",
        R"({"scheduled": 5})",
        R"({"scheduled": [{"id": "zero", "title": "", "text": "", "fireTime": 1}]})",
        R"({"shown": [{"id": 0, "title": "t"}]})",
        R"({"nextId": "x"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::ofstream(LocalNotifications::FilePath()) << text;
        engine::Log::Clear();
        auto n = Run(t0);
        EXPECT_TRUE(n->Scheduled().empty());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "was not read ("));
        EXPECT_EQ(n->Schedule(Reminder(t0 + 1h)), 0);
        EXPECT_EQ(Run(t0)->Scheduled().size(), 1u) << "the next change wrote a good file";
    }
}

}  // namespace
