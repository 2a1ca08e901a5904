#pragma once
// The desktop's stand-in for local notifications. What is scheduled or shown is kept in
// kFileName in the data folder (in memory only when there is no data folder), so a reminder
// scheduled before the game closes is still there at the next start, as on a phone. A desktop
// shows nothing: a reminder whose time has come moves to the shown list (with a log line) when
// the service next looks, at Initialize or DeliverDue.
//
// File: {"nextId": 1, "scheduled": [{"id": 0, "title": "...", "text": "...", "fireTime": unix
// seconds, "userData": "", "profile": "default"}], "shown": [...]}. A file that does not read as
// that is reported with an error line and replaced at the next change.
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/notifications.h"

namespace platform::sdk {

class LocalNotifications : public Notifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Entry {
        int32_t id = 0;
        std::string title, text;
        int64_t fireTime = 0;  // Unix seconds
        std::string userData, profile;
        bool operator==(const Entry&) const = default;
    };

    // Record and script.
    std::vector<std::string> calls;  // "Initialize", "Schedule 0 <unix seconds>", ...
    std::function<NotificationClock::time_point()> now = [] { return NotificationClock::now(); };

    void Initialize(const NotificationSettings& settings) override;
    bool IsInitialized() const override { return initialized_; }
    // Refuses (none) before Initialize and for a time that is not in the future.
    std::optional<int32_t> Schedule(const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void DismissAllShown() override;

    // Moves the reminders that are due to the shown list.
    void DeliverDue();
    const std::vector<Entry>& Scheduled() const { return scheduled_; }
    const std::vector<Entry>& Shown() const { return shown_; }
    const NotificationSettings& Settings() const { return settings_; }
    // The file's path; empty without a data folder.
    static std::string FilePath();

private:
    void Load();
    void Save() const;

    bool initialized_ = false;
    NotificationSettings settings_;
    int32_t nextId_ = 0;
    std::vector<Entry> scheduled_, shown_;
};

}  // namespace platform::sdk
