/*
 * Sends named events to the attribution service as tokens and watches play time for milestones.
 * The tracking helpers end in TrackEvent, which records the name, stops unless the launcher has
 * started the service, then looks up the lower-cased name in a token table loaded on first need.
 * The routine that Init starts waits and calls CheckPlayTime in turn; that compares active play
 * time with the milestones and keeps the highest one passed in secure preferences. The token
 * table, the requested names and the loaded flag are shared by the whole file until ResetRunState
 * clears them.
 */
#include "services/attribution_extension.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/secure_prefs.h"
#include "platform/sdk/sdk.h"
#include "services/launchers/launchers.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"

namespace moxo {

namespace {

std::map<std::string, std::string> tokens;
std::vector<std::string> requested;
bool tableLoaded = false;

// Once per run; the first event sent loads it when Init has not run yet.
void LoadTable() {
    if (tableLoaded) return;
    // Set before the read, so a missing asset is not looked for again on each event.
    tableLoaded = true;
    if (auto text = engine::Resources::ReadText(AttributionExtension::kTableAsset)) {
        engine::Log::Info("attribution_events loaded");
        // Merged into the map: a table entry replaces a token set earlier by SetEventToken under
        // the same name, and other names stay.
        for (auto& [name, token] : AttributionExtension::ParseTable(*text)) tokens[name] = token;
    }
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string_view Trim(std::string_view s) {
    // std::isspace is undefined for negative values, which a plain char can hold, hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

struct Milestone {
    int64_t minutes;
    const char* event;
};
// Must stay in ascending order: CheckPlayTime stores just one number, so an entry placed after a
// larger one would be skipped for good.
constexpr Milestone kMilestones[] = {{5, "af_playtime_5minutes"},
                                     {30, "af_playtime_30minutes"},
                                     {60, "af_playtime_60minutes"},
                                     {120, "af_playtime_120minutes"},
                                     {180, "af_playtime_180minutes"}};

}  // namespace

std::map<std::string, std::string> AttributionExtension::ParseTable(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The bound is inclusive, yet text ending in a line feed adds no piece: start equals the size,
    // end does too, and the empty piece is dropped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::map<std::string, std::string> table;
    // Stepping by two while i + 1 is in range drops an unpaired last name: "A", "t1", "B", "t2",
    // "C" gives a=t1 and b=t2.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        table[Lower(std::string(Trim(pieces[i])))] = std::string(Trim(pieces[i + 1]));
    return table;
}

void AttributionExtension::Init() {
    LoadTable();
    if (auto* services = MoxoController::Instance()) services->StartRoutine(PlayTimeRoutine());
}

void AttributionExtension::SetEventToken(const std::string& eventName, const std::string& token) {
    tokens[Lower(eventName)] = token;
}

void AttributionExtension::TrackEvent(const std::string& eventName) {
    requested.push_back(eventName);
    // Before the service starts an event is dropped, not queued.
    if (!AttributionLauncher::IsLaunched) return;
    LoadTable();
    auto it = tokens.find(Lower(eventName));
    if (it == tokens.end()) {
        engine::Log::Error("Event " + eventName + " does not registered properly");
        return;
    }
    platform::sdk::AttributionService().TrackEvent(it->second);
    auto* services = MoxoController::Instance();
    if (services && services->verboseLog)
        engine::Log::Info("TrackEvent " + eventName + " " + it->second);
}

// The stored number is the minutes of the last milestone passed. With 5 stored and 61 minutes
// active, the 30 and 60 events go out in one pass, 60 is stored, and 120 waits.
void AttributionExtension::CheckPlayTime() {
    int64_t stage = brisvel::SecurePrefs::GetLong(PrefsPlaytime);
    const int64_t active = TrackerClock::PlayTimeActive();
    for (const auto& m : kMilestones) {
        if (stage < m.minutes && active >= m.minutes * 60 * TrackerClock::kTicksPerSecond) {
            TrackPlayTime(m.event);
            brisvel::SecurePrefs::SetLong(PrefsPlaytime, m.minutes);
            stage = m.minutes;
        }
    }
}

engine::Routine AttributionExtension::PlayTimeRoutine() {
    for (;;) {
        co_await engine::Wait::For(10);
        CheckPlayTime();
    }
}

int64_t AttributionExtension::DaysInstalled() {
    // Integer division drops the started day, so 47 hours count as 1.
    return TrackerClock::PlayTimeTotal() / TrackerClock::kTicksPerDay;
}

bool AttributionExtension::IsUnlockLevelMilestone(int64_t level) {
    if (level == 1) return true;
    // 20 passes and 25 does not; above 100 the step widens, so 110 fails and 150 passes. Levels 2
    // to 9, zero and negative levels end up false.
    if (level >= 10 && level <= 100) return level % 10 == 0;
    return level > 100 && level % 50 == 0;
}

void AttributionExtension::TrackUnlockLevel(int64_t level) {
    if (IsUnlockLevelMilestone(level)) TrackEvent("unlockLevel." + std::to_string(level));
}

const std::vector<std::string>& AttributionExtension::Requested() { return requested; }

// Tokens set by hand go too, and the next Init or sent event reads the table again. The play-time
// stage in preferences stays, so passed milestones are not repeated.
void AttributionExtension::ResetRunState() {
    tokens.clear();
    requested.clear();
    tableLoaded = false;
}

}  // namespace moxo
