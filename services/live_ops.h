#pragma once
// The live-operations values on a desktop: a JSON object in "live_ops.json" in the data folder,
// id -> value. Texts are kept as they are, numbers and booleans as their text, lists of texts as
// their JSON text; anything else, or a file that is not an object, is refused with an error line
// and the run keeps its values. When the core is ready the bandit client's services hear it.
// With the setting "live_ops_url" the values come from that address instead, and the core
// reports ready once the reply (or its failure) is in; else on the first pump after Start.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moxo {

class LiveOps {
public:
    using Values = std::map<std::string, std::string>;
    static constexpr const char* kFileName = "live_ops.json";

    // The values of a JSON object, or none with the reason in error.
    static std::optional<Values> Parse(std::string_view json, std::string* error = nullptr);

    // Reads the file (a missing one is no values) and posts the ready notification.
    static void Start(std::function<void()> onReady);
    // Moves a request for the address on; once a frame.
    static void Poll();
    static bool IsReady();
    static bool Has(const std::string& id);
    static std::string Get(const std::string& id, const std::string& fallback);
    // A list of texts; empty when the id is absent or (with the reason in error) no such list.
    static std::vector<std::string> GetTextList(const std::string& id, std::string* error);

    // The publisher analytics' event filter, once per run once the core is ready: the priority
    // level of kPriorityLevelKey (P1 when absent or not P0..P5, the latter with an error
    // line), then the countries of kWhitelistCountriesKey, each logged as "<c>:CT list element".
    static constexpr const char* kPriorityLevelKey = "whitelist_prioritylevel";
    static constexpr const char* kWhitelistCountriesKey = "additional_whitelistcountries";
    static void AssignAnalyticsFilter(const std::function<void(const std::string&)>& verbose);

    static void ResetRunState();
};

// Time windows of remote events: for a collection c, the remote variables c/"start" and
// c/"finish" in seconds since 1970. Times here are ticks of 100 ns since 1970.
namespace RemoteEvents {
void Schedule(const std::string& collection, int64_t startSeconds, int64_t finishSeconds);
// The smallest time for an empty or unregistered collection.
int64_t StartDate(const std::string& collection);
int64_t ExpiredDate(const std::string& collection);
// Both ends included.
bool IsActive(const std::string& collection, int64_t now);
// Until the expiry, never below zero.
int64_t Duration(const std::string& collection, int64_t now);
}  // namespace RemoteEvents

}  // namespace moxo
