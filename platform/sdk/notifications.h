#pragma once
// Local reminder notifications: initialised once, then reminders scheduled at a time, and all
// of them cancelled and the shown ones dismissed when the player comes back.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdk {

using NotificationClock = std::chrono::system_clock;

struct NotificationSettings {
    bool handleReceived = false;  // received notifications are not handed to the game
    int32_t firstId = 0;
    bool incrementalIds = true;
};

struct LocalNotification {
    std::optional<int32_t> id;  // none: the next id
    std::string title;
    std::string text;
    NotificationClock::time_point fireTime;
    std::string userData;
    std::string profile = "default";
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void Initialize(const NotificationSettings& settings) = 0;
    virtual bool IsInitialized() const = 0;
    // The id given, or none when it was not scheduled.
    virtual std::optional<int32_t> Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void DismissAllShown() = 0;
};

class LocalNotifications;

// The service in use (a fresh stand-in for every run), replaced by tests with Set.
Notifications& NotificationsService();
void Set(std::unique_ptr<Notifications> service);
// The stand-in in use, or none when a test set another implementation.
LocalNotifications* LocalNotificationsService();

}  // namespace platform::sdk
