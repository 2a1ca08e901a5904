#include "services/attribution_extension.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "platform/sdk/sdk.h"
#include "services/launchers/launchers.h"

namespace moxo {

namespace {

std::map<std::string, std::string> tokens;
std::vector<std::string> requested;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

void AttributionExtension::SetEventToken(const std::string& eventName, const std::string& token) {
    tokens[Lower(eventName)] = token;
}

void AttributionExtension::TrackEvent(const std::string& eventName) {
    requested.push_back(eventName);
    if (!AttributionLauncher::IsLaunched) return;
    auto it = tokens.find(Lower(eventName));
    if (it == tokens.end()) {
        engine::Log::Info("Event " + eventName + " does not registered properly");
        return;
    }
    engine::Log::Info("Attribution event " + eventName + " (" + it->second + ")");
    platform::sdk::AttributionService().TrackEvent(it->second);
}

const std::vector<std::string>& AttributionExtension::Requested() {
    return requested;
}

void AttributionExtension::ResetRunState() {
    tokens.clear();
    requested.clear();
}

}  // namespace moxo
