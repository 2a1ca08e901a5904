#pragma once
// The analytics hub: persistent order counters, the common payloads, and named events. Until
// the hub is ready (store open, tracker object's first frame run, the controller's own test
// passed) events wait in a queue with the values they were built with; the services controller
// flushes it when a launcher pass completes. A delivered event goes to the local analytics
// sink (one JSON line in the data folder) and to the onEventLogged hook.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace moxo {

class Tracker {
public:
    // Keys in the order they were added; values in their text form.
    using Payload = std::vector<std::pair<std::string, std::string>>;
    using Fields = std::map<std::string, std::string>;
    struct LoggedEvent {
        std::string name;
        Payload fields;  // the payloads merged; a key met again overwrites the earlier value
    };

    static constexpr const char* PrefsFirstSessionPlayTime = "TRB_FirstSessionPlayTime";
    static constexpr const char* kEventsFile = "analytics_events.jsonl";
    static constexpr double kUserUpdateInterval = 10.0;  // seconds of real time

    // The counter "TR_" + key in the secure store, after adding; GetOrder reads it (0 missing).
    static int64_t AddOrder(const std::string& key, int64_t amount);
    static int64_t GetOrder(const std::string& key);

    // Two and three decimals, "." as the separator.
    static std::string Decimal(double v);
    static std::string Decimal3(double v);

    // "playtimeActive", "playtimeTotal" (hours), "sendTrackEventOrder" raised by 1, then what
    // onPayloadBasicCreated adds.
    static Payload PayloadBasic();
    // "watchVideoSource" = source, "watchVideoOrder", raised by 1.
    static Payload PayloadWatchVideo(const std::string& source);

    static void InitializeSession();
    static bool IsFirstSession();
    // The tracker object's first frame: instantiated, the session clock started.
    static void FirstFrame();
    static bool IsInstantiated();
    static bool IsReady();

    static void Log(const std::string& name, const std::vector<Payload>& payloads);
    static void FlushLogQueue();
    static size_t QueuedCount();
    // At most once per kUserUpdateInterval of real time, and only when ready.
    static void UpdateUserProperties();

    // Hooks; absent ones are skipped.
    static inline std::function<void(const std::string&, const Fields&)> onEventLogged;
    static inline std::function<void(Fields&)> onUserPropertiesUpdated;
    static inline std::function<void(const Fields&)> onUserPropertiesReady;
    static inline std::function<void(Payload&)> onPayloadBasicCreated;

    // Every Log call, flattened with the values it was given, ready or not.
    static const std::vector<LoggedEvent>& Logged();
    // What the local analytics sink received, in delivery order.
    static const std::vector<LoggedEvent>& Delivered();
    static std::string EventsFilePath();

    // Seconds of real time since start; tests may set it.
    static double RealTime();
    static void SetRealTimeForTests(std::function<double()> now);

    static void ResetRunState();
};

}  // namespace moxo
