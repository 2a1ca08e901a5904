#pragma once
// One seasonal event: its id, the main-progress value that completes it and its time window,
// whose start and finish are remote variables with built-in defaults. Its progress variables
// and completion flag live in the save store; the entry itself never changes after the table
// is built.
#include <chrono>
#include <cstdint>
#include <string>

namespace veved {

class EventItem {
public:
    using Date = std::chrono::sys_seconds;

    std::string id;
    std::string remoteVarsCollection;  // empty: no time window
    float targetValue = 0;
    int64_t startTimestamp = 0;   // built-in window start, Unix seconds
    int64_t finishTimestamp = 0;  // built-in window finish, Unix seconds

    // 1970-01-01 00:00:00 UTC, and the zero date 0001-01-01 00:00:00 UTC.
    static constexpr Date UnixDate{};
    static constexpr Date ZeroDate{std::chrono::seconds(-62'135'596'800)};

    EventItem() = default;
    EventItem(std::string id, float target, int64_t start, int64_t finish, std::string collection)
        : id(std::move(id)),
          remoteVarsCollection(std::move(collection)),
          targetValue(target),
          startTimestamp(start),
          finishTimestamp(finish) {}
    virtual ~EventItem() = default;

    // "cosmetic_v_" + id + " _" + variable (one blank before the underscore).
    static std::string EventProgressKey(const std::string& id, const std::string& variableName);
    // "cosmetic_completed_" + id.
    static std::string EventCompletedKey(const std::string& id);

    // Registers (collection, "start") and (collection, "finish") with the built-in window and
    // forces both to it, so every run starts from the built-in window. Nothing without a
    // collection.
    virtual void SetupRemoteVars() const;
    // Adds to the stored float and returns the total; a main-progress total at or above the
    // target completes the event.
    virtual float IncrementProgress(const std::string& variableName, float progress,
                                    bool isMainProgress) const;
    // The stored float, 0 when missing.
    virtual float GetProgress(const std::string& variableName) const;
    // The stored whole number, 0 when missing; a whole float written by SetProgress reads too.
    virtual int64_t GetProgressLong(const std::string& variableName) const;
    // Stores the float; a main-progress value at or above the target completes the event.
    virtual float SetProgress(const std::string& variableName, float progress,
                              bool isMainProgress) const;
    // Stores the whole number; completes as SetProgress does (compared as floats).
    virtual float SetProgressLong(const std::string& variableName, int64_t progress,
                                  bool isMainProgress) const;
    // The completion flag is 1; it is never cleared.
    virtual bool IsCompleted() const;
    virtual void Complete() const;

    // The window as it stands now (a live-operations refresh moves it at once); the zero date
    // for an event without a window.
    Date GetStartDate() const;
    Date GetExpiredDate() const;
    // Now is at or after the start.
    bool IsEventStarted() const;
    // Finish minus now: zero or negative once the finish has passed.
    std::chrono::seconds GetEventDuration() const;
};

}  // namespace veved
