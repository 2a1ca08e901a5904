/*
 * Collects named events with their text fields and passes them on once the hub is ready. Log
 * records each event, then either delivers it at once or queues it for FlushLogQueue; both ways
 * end in Deliver, which keeps a copy, appends a line to the events file and calls the hook. The
 * payload builders raise counters kept in the secure store, so building a payload has a lasting
 * effect even if it is never logged. Run-wide state sits in one State object, apart from the
 * public hooks.
 */
#include "services/tracker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "framework/secure_prefs.h"
#include "platform/files.h"
#include "services/tracker_clock.h"

namespace moxo {

using brisvel::SecurePrefs;

namespace {

struct Queued {
    std::string name;
    std::vector<Tracker::Payload> payloads;
};

struct State {
    bool isInstantiated = false;
    double lastUserUpdate = 0;
    std::vector<Queued> queue;
    std::vector<Tracker::LoggedEvent> logged;
    std::vector<Tracker::LoggedEvent> delivered;
    std::function<double()> realTime;
};

// Created on first use, so it doesn't depend on the order in which static objects are set up.
State& S() {
    static State s;
    return s;
}

// Taken once for the process; ResetRunState leaves it alone, so real time runs on across runs.
const auto kStart = std::chrono::steady_clock::now();

// A repeated key keeps its first position but takes the last value: {a=1, b=2} followed by {a=3}
// gives a=3, b=2.
Tracker::Payload Merge(const std::vector<Tracker::Payload>& payloads) {
    Tracker::Payload fields;
    for (const auto& payload : payloads)
        for (const auto& [key, value] : payload) {
            // clang 14 cannot capture a structured binding in a lambda.
            const std::string& name = key;
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const auto& f) { return f.first == name; });
            if (it != fields.end()) it->second = value;
            else fields.emplace_back(key, value);
        }
    return fields;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up aren't taken as negative and escaped as control
    // characters; they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

// The local analytics sink: one JSON object a line, readable by a person.
void Deliver(const std::string& name, const Tracker::Payload& fields) {
    S().delivered.push_back({name, fields});
    const std::string path = Tracker::EventsFilePath();
    // Without a data folder only the file is skipped; the kept copy and the hook still get the
    // event.
    if (!path.empty()) {
        std::string line = "{\"event\":" + JsonString(name) + ",\"fields\":{";
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) line += ",";
            line += JsonString(fields[i].first) + ":" + JsonString(fields[i].second);
        }
        line += "}}\n";
        std::ofstream(path, std::ios::app | std::ios::binary) << line;
    }
    if (Tracker::onEventLogged) {
        Tracker::Fields map(fields.begin(), fields.end());
        Tracker::onEventLogged(name, map);
    }
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

int64_t Tracker::AddOrder(const std::string& key, int64_t amount) {
    return SecurePrefs::AddLong("TR_" + key, amount);
}

int64_t Tracker::GetOrder(const std::string& key) { return SecurePrefs::GetLong("TR_" + key); }

std::string Tracker::Decimal(double v) { return Fixed(v, 2); }
std::string Tracker::Decimal3(double v) { return Fixed(v, 3); }

Tracker::Payload Tracker::PayloadBasic() {
    // Ticks are ten million to the second, so 90 minutes is 54,000,000,000 ticks and comes out as
    // "1.50".
    constexpr float kTicksPerHour = 36'000'000'000.0f;
    const int64_t active = TrackerClock::PlayTimeActive();
    const int64_t total = TrackerClock::PlayTimeTotal();
    Payload payload{{"playtimeActive", Decimal(double(float(active) / kTicksPerHour))},
                    {"playtimeTotal", Decimal(double(float(total) / kTicksPerHour))},
                    {"sendTrackEventOrder", std::to_string(AddOrder("sendTrackEventOrder", 1))}};
    // Runs last, so the hook sees the finished basic fields and may add to them or change them.
    if (onPayloadBasicCreated) onPayloadBasicCreated(payload);
    return payload;
}

Tracker::Payload Tracker::PayloadWatchVideo(const std::string& source) {
    return {{"watchVideoSource", source},
            {"watchVideoOrder", std::to_string(AddOrder("watchVideoOrder", 1))}};
}

void Tracker::InitializeSession() { TrackerClock::InitializeSession(); }
bool Tracker::IsFirstSession() { return TrackerClock::IsFirstSession(); }

void Tracker::FirstFrame() {
    // Later frames change nothing until ResetRunState clears the flag.
    if (S().isInstantiated) return;
    S().isInstantiated = true;
    TrackerClock::CurrentPlayTimeActive();  // starts the session clock when unset
    InitializeSession();
}

bool Tracker::IsInstantiated() { return S().isInstantiated; }

bool Tracker::IsReady() {
    // Worked out afresh on each call, so the hub can stop being ready again. With no test
    // registered, these two conditions are enough.
    if (!SecurePrefs::IsInitialized() || !S().isInstantiated) return false;
    const auto& tests = TrackerClock::IsReadyValidation();
    return tests.empty() || tests.back()();  // the last listener's answer counts
}

void Tracker::Log(const std::string& name, const std::vector<Payload>& payloads) {
    // Recorded before the readiness check, so Logged also holds events that are still waiting.
    S().logged.push_back({name, Merge(payloads)});
    if (!IsReady()) {
        S().queue.push_back({name, payloads});
        return;
    }
    Deliver(name, Merge(payloads));
}

void Tracker::FlushLogQueue() {
    if (!IsReady()) return;
    while (!S().queue.empty()) {
        // Taken off the queue before delivery, so a hook that logs or flushes from inside Deliver
        // can't send the same event twice.
        Queued next = std::move(S().queue.front());
        S().queue.erase(S().queue.begin());
        Deliver(next.name, Merge(next.payloads));
    }
}

size_t Tracker::QueuedCount() { return S().queue.size(); }

void Tracker::UpdateUserProperties() {
    if (!IsReady()) return;
    const double now = RealTime();
    // The last update starts at 0, so the first one waits until real time reaches 10 seconds. An
    // update at 12.0 puts the next at 22.0 or later.
    if (now - S().lastUserUpdate < kUserUpdateInterval) return;
    Fields props;
    props["user.installBuildVersion"] =
        SecurePrefs::GetString(TrackerClock::PrefsFirstSessionBuildVersion);
    props["user.currentBuildVersion"] = TrackerClock::kBuildVersion;
    if (IsFirstSession()) {
        // Whole minutes, rounded down: 150 seconds gives 2. Each update in the first session
        // overwrites the stored number, and later sessions report the last one written.
        const int64_t minutes =
            (TrackerClock::Now() - SecurePrefs::GetLong(TrackerClock::PrefsFirstSessionTime)) /
            (60 * TrackerClock::kTicksPerSecond);
        SecurePrefs::SetLong(PrefsFirstSessionPlayTime, minutes);
        props["user.playtimeFirstSession"] = std::to_string(minutes);
    } else {
        props["user.playtimeFirstSession"] =
            std::to_string(SecurePrefs::GetLong(PrefsFirstSessionPlayTime));
    }
    // This hook may still edit the properties; the next one receives the result read-only.
    if (onUserPropertiesUpdated) onUserPropertiesUpdated(props);
    if (onUserPropertiesReady) onUserPropertiesReady(props);
    S().lastUserUpdate = now;
}

const std::vector<Tracker::LoggedEvent>& Tracker::Logged() { return S().logged; }
const std::vector<Tracker::LoggedEvent>& Tracker::Delivered() { return S().delivered; }

std::string Tracker::EventsFilePath() {
    const std::string& dir = platform::Files::PersistentDataPath();
    return dir.empty() ? std::string() : dir + "/" + kEventsFile;
}

double Tracker::RealTime() {
    if (S().realTime) return S().realTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Tracker::SetRealTimeForTests(std::function<double()> now) { S().realTime = std::move(now); }

void Tracker::ResetRunState() {
    // Also drops the queue, both event lists and a clock set by a test, so entries reached through
    // Logged or Delivered earlier are gone. The hooks live outside State and need clearing one by
    // one.
    S() = State{};
    onEventLogged = nullptr;
    onUserPropertiesUpdated = nullptr;
    onUserPropertiesReady = nullptr;
    onPayloadBasicCreated = nullptr;
}

}  // namespace moxo
