#include "services/tracker.h"

#include <algorithm>

#include "framework/secure_prefs.h"

namespace moxo {

namespace {
std::vector<Tracker::LoggedEvent> logged;
}

int64_t Tracker::AddOrder(const std::string& key, int64_t amount) {
    return brisvel::SecurePrefs::AddLong("TR_" + key, amount);
}

int64_t Tracker::GetOrder(const std::string& key) {
    return brisvel::SecurePrefs::GetLong("TR_" + key);
}

Tracker::Payload Tracker::PayloadBasic() {
    return {{"sendTrackEventOrder", std::to_string(AddOrder("sendTrackEventOrder", 1))}};
}

Tracker::Payload Tracker::PayloadWatchVideo(const std::string& source) {
    return {{"watchVideoSource", source},
            {"watchVideoOrder", std::to_string(AddOrder("watchVideoOrder", 1))}};
}

void Tracker::Log(const std::string& name, const std::vector<Payload>& payloads) {
    LoggedEvent event{name, {}};
    for (const auto& payload : payloads)
        for (const auto& [key, value] : payload) {
            auto it = std::find_if(event.fields.begin(), event.fields.end(),
                                   [&](const auto& f) { return f.first == key; });
            if (it != event.fields.end())
                it->second = value;
            else
                event.fields.emplace_back(key, value);
        }
    logged.push_back(std::move(event));
}

const std::vector<Tracker::LoggedEvent>& Tracker::Logged() {
    return logged;
}

void Tracker::ResetRunState() {
    logged.clear();
}

}  // namespace moxo
