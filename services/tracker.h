#pragma once
// The analytics hub, as far as rewarded adverts need it so far: persistent order counters, the
// basic and watch-video payloads, and named events, kept in order for whoever reads them. Play
// time, sessions, readiness and the queue before readiness come with the rest of the hub.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace moxo {

class Tracker {
  public:
    // Keys in the order they were added; values in their text form.
    using Payload = std::vector<std::pair<std::string, std::string>>;
    struct LoggedEvent {
        std::string name;
        Payload fields;  // the payloads merged; a key met again overwrites the earlier value
    };

    // The counter "TR_" + key in the secure store, after adding; GetOrder reads it (0 missing).
    static int64_t AddOrder(const std::string& key, int64_t amount);
    static int64_t GetOrder(const std::string& key);

    // "sendTrackEventOrder", raised by 1.
    static Payload PayloadBasic();
    // "watchVideoSource" = source, "watchVideoOrder", raised by 1.
    static Payload PayloadWatchVideo(const std::string& source);

    static void Log(const std::string& name, const std::vector<Payload>& payloads);
    static const std::vector<LoggedEvent>& Logged();

    static void ResetRunState();
};

}  // namespace moxo
