/*
 * Copies the public arrays into hash maps that answer the lookups, so an edit to an array shows
 * only after the next OnEnable.
 */
#include "framework/settings.h"

namespace brisvel {

namespace {
template <typename Map, typename Items>
void Rebuild(Map& map, const Items& items) {
    map.clear();
    for (const auto& item : items) map[item.name] = item.value;
}
}  // namespace

void Settings::OnEnable() {
    Rebuild(stringDict_, strings);
    Rebuild(intDict_, ints);
    Rebuild(floatDict_, floats);
}

// Returns nullopt for an unknown name, which keeps it distinct from a stored empty string.
std::optional<std::string> Settings::GetString(const std::string& name) const {
    auto it = stringDict_.find(name);
    if (it == stringDict_.end()) return std::nullopt;
    return it->second;
}

int Settings::GetInt(const std::string& name) const {
    auto it = intDict_.find(name);
    return it == intDict_.end() ? 0 : it->second;
}

float Settings::GetFloat(const std::string& name) const {
    auto it = floatDict_.find(name);
    return it == floatDict_.end() ? 0.f : it->second;
}

}  // namespace brisvel
