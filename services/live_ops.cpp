/*
 * Keeps a run's live-operations values as a map of id to text, filled from a JSON file in the data
 * folder or from a configured address, and answers lookups from it. Start picks the source: the
 * file is read at once and readiness is posted for later, while a request is moved on by Poll
 * until its reply is in. Both ways end in MarkReady and then the caller's callback, even when the
 * values were refused. This state sits in one State object, which ResetRunState replaces.
 * RemoteEvents keeps time windows in remote variables and uses none of it.
 */
#include "services/live_ops.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/sdk/sdk.h"
#include "platform/settings.h"
#include "services/bandit/mab_controller.h"
#include "services/tracker_clock.h"

namespace moxo {

namespace {

struct State {
    LiveOps::Values values;
    bool ready = false;
    std::optional<platform::Http::Request> request;
    std::function<void()> onReady;
    int generation = 0;  // a reset run ignores a notification posted before it
    bool hasAssignedFilter = false;
};

State& S() {
    static State s;
    return s;
}

// The core is ready: the bandit client's services hear it too.
void MarkReady() {
    S().ready = true;
    // Services that already report coreReady are left alone; without local services just the flag
    // above is set.
    if (auto* mab = MABController::LocalServices(); mab && !mab->coreReady) mab->BecomeReady();
}

// An empty array counts as a list of texts, while one number among the texts refuses the whole
// list. A discarded parse result is no array either, so GetTextList can pass its document here
// without checking it first.
bool IsTextList(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value)
        if (!item.is_string()) return false;
    return true;
}

}  // namespace

std::optional<LiveOps::Values> LiveOps::Parse(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Values> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off: bad text gives a discarded document, which the next
    // line turns into an error.
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object of id -> value");
    // Filled aside, so a refused value returns none of the ids read before it.
    Values values;
    for (const auto& [id, value] : doc.items()) {
        // A text goes in without its JSON quotes, so "5" and 5 both end up as the text 5. Null and
        // nested objects fall through to the refusal.
        if (value.is_string()) values[id] = value.get<std::string>();
        else if (value.is_boolean()) values[id] = value.get<bool>() ? "true" : "false";
        else if (value.is_number_integer() || value.is_number_unsigned()) values[id] = value.dump();
        else if (value.is_number_float()) values[id] = value.dump();
        else if (IsTextList(value)) values[id] = value.dump();  // kept as its JSON text
        else
            return fail("the value of \"" + id +
                        "\" is neither a text, a number, a boolean nor a list of texts");
    }
    return values;
}

void LiveOps::Start(std::function<void()> onReady) {
    // A non-empty address wins over the file, which is then not read at all, even if the request
    // fails later.
    if (auto url = platform::Settings::Find("live_ops_url"); url && !url->empty()) {
        platform::Http::Options options;
        options.timeoutSeconds = 10;
        S().request = platform::Http::Request::Get(*url, options);
        S().onReady = std::move(onReady);
        return;
    }
    const std::string& dir = platform::Files::PersistentDataPath();
    if (!dir.empty()) {
        const std::string path = dir + "/" + kFileName;
        if (auto text = platform::Files::ReadText(path)) {
            std::string why;
            if (auto values = Parse(*text, &why)) S().values = std::move(*values);
            else engine::Log::Error("Live-operations values in " + path + " refused: " + why);
        }
    }
    const int generation = S().generation;
    // Posted after a refused or missing file too: the core becomes ready with whatever values it
    // has.
    platform::sdk::Post([generation, onReady = std::move(onReady)] {
        if (generation != S().generation) return;
        MarkReady();
        if (onReady) onReady();
    });
}

void LiveOps::Poll() {
    if (!S().request || !S().request->Poll()) return;
    const platform::Http::Reply reply = S().request->Result();
    // Dropped before the callback runs, so the next frame's Poll returns at its first check.
    S().request.reset();
    // Holds the transport error or, when there was none, the reason Parse gives, so one log line
    // serves both.
    std::string why = reply.error;
    if (why.empty()) {
        if (auto values = Parse(reply.body, &why)) S().values = std::move(*values);
    }
    if (!why.empty()) engine::Log::Error("Live-operations values from the address refused: " + why);
    MarkReady();
    if (auto onReady = std::move(S().onReady)) onReady();
}

bool LiveOps::IsReady() { return S().ready; }

std::vector<std::string> LiveOps::GetTextList(const std::string& id, std::string* error) {
    auto it = S().values.find(id);
    if (it == S().values.end()) return {};
    const auto doc = nlohmann::json::parse(it->second, nullptr, false);
    if (!IsTextList(doc)) {
        if (error) *error = "\"" + id + "\" is not a list of texts";
        return {};
    }
    return doc.get<std::vector<std::string>>();
}

void LiveOps::AssignAnalyticsFilter(const std::function<void(const std::string&)>& verbose) {
    if (S().hasAssignedFilter || !S().ready) return;
    // Set before the work: the controller calls this each frame, and a bad value is then logged
    // once instead of on every frame.
    S().hasAssignedFilter = true;
    auto& publisher = platform::sdk::Publisher();
    auto level = platform::sdk::PriorityLevel::P1;
    if (Has(kPriorityLevelKey)) {
        const std::string text = Get(kPriorityLevelKey, "");
        if (auto parsed = platform::sdk::ParsePriorityLevel(text)) level = *parsed;
        else
            engine::Log::Error(std::string("Live-operations value \"") + kPriorityLevelKey +
                               "\" is no priority level P0 to P5; P1 is used.");
    }
    publisher.SetWhitelistPriorityLevel(level);
    if (verbose)
        verbose(std::string("SetWhitelistPriorityLevel: ") +
                platform::sdk::PriorityLevelName(level));
    std::string why;
    // An absent list leaves why empty and ends quietly below; a value of another kind is logged
    // and then ends the same way.
    const std::vector<std::string> countries = GetTextList(kWhitelistCountriesKey, &why);
    if (!why.empty()) engine::Log::Error("Live-operations value refused: " + why + ".");
    if (countries.empty()) return;
    publisher.AddWhitelistCountries(countries);
    for (const std::string& c : countries) engine::Log::Info(c + ":CT list element");
}

bool LiveOps::Has(const std::string& id) { return S().values.count(id) != 0; }

std::string LiveOps::Get(const std::string& id, const std::string& fallback) {
    auto it = S().values.find(id);
    return it == S().values.end() ? fallback : it->second;
}

void LiveOps::ResetRunState() {
    // The count has to outlive the fresh State. If it fell back to 0, a notification posted in
    // generation 0 would match again and mark the new run ready. The assignment also drops a
    // pending request and its callback.
    const int next = S().generation + 1;
    S() = State{};
    S().generation = next;
}

namespace RemoteEvents {

namespace {
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();

// Stored seconds become ticks of 100 ns, so a stored 20 comes back as 200,000,000.
int64_t Date(const std::string& collection, const char* key) {
    if (collection.empty()) return kSmallest;
    const std::string id = brisvel::RemoteVars::ConvertLegacyId(collection, key);
    if (!brisvel::RemoteVars::Has(id)) return kSmallest;
    return brisvel::RemoteVars::Get<int64_t>(id) * TrackerClock::kTicksPerSecond;
}
}  // namespace

void Schedule(const std::string& collection, int64_t startSeconds, int64_t finishSeconds) {
    brisvel::RemoteVars::Add(collection, "start", startSeconds);
    brisvel::RemoteVars::Add(collection, "finish", finishSeconds);
}

int64_t StartDate(const std::string& collection) { return Date(collection, "start"); }
int64_t ExpiredDate(const std::string& collection) { return Date(collection, "finish"); }

bool IsActive(const std::string& collection, int64_t now) {
    // An unscheduled collection has the smallest time at both ends, so it is inactive at any real
    // time.
    return now >= StartDate(collection) && now <= ExpiredDate(collection);
}

int64_t Duration(const std::string& collection, int64_t now) {
    const int64_t expiry = ExpiredDate(collection);
    // Compared before subtracting: the smallest time minus a positive now would overflow.
    return expiry <= now ? 0 : expiry - now;
}

}  // namespace RemoteEvents

}  // namespace moxo
