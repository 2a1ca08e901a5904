/*
 * Holds text preferences in one process-wide Store and reads their JSON file lazily: the getters,
 * the setters and Save go through Loaded, which reads the file again only after Reset or when the
 * data folder has changed. Changes stay in memory until Save writes the whole map out, so values
 * set since the last Save are dropped by Reset or by a change of folder.
 */
#include "platform/plain_prefs.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/files.h"

namespace platform::PlainPrefs {

namespace {

struct Store {
    bool loaded = false;
    std::string folder;  // the data folder the values were read from
    std::map<std::string, std::string> values;
};

Store& S() {
    static Store s;
    return s;
}

std::string FilePath() { return Files::InDataFolder(kFileName); }

Store& Loaded() {
    Store& s = S();
    const std::string& folder = Files::PersistentDataPath();
    if (s.loaded && s.folder == folder) return s;
    // Marked as loaded before the file is read, so a missing or broken file is looked at once and
    // not again at every call.
    s = Store{true, folder, {}};
    const std::string path = FilePath();
    if (path.empty() || !Files::Exists(path)) return s;
    auto text = Files::ReadText(path);
    // With exceptions off, a syntax error gives a discarded value; an unreadable file is given the
    // same value, so the one is_object test covers both.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false)
                               : nlohmann::json(nlohmann::json::value_t::discarded);
    bool ok = json.is_object();
    if (ok)
        for (auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                ok = false;
                break;
            }
            s.values[key] = value.get<std::string>();
        }
    if (!ok) {
        // Keys ahead of the bad one are already copied: {"a": "1", "b": 2} has stored a when b
        // fails. Clearing keeps the load all or nothing.
        s.values.clear();
        engine::Log::Warning("The preferences file " + path +
                             " is not a JSON object of texts; it is started afresh.");
    }
    return s;
}

}  // namespace

std::string GetString(const std::string& key) {
    const auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

void SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }

bool HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }

void DeleteKey(const std::string& key) { Loaded().values.erase(key); }

bool Save() {
    const std::string path = FilePath();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Loaded().values) json[key] = value;
    if (!path.empty() && Files::WriteAtomic(path, json.dump(2) + "\n")) return true;
    engine::Log::Warning("Could not write the preferences file " +
                         (path.empty() ? std::string(kFileName) : path) + ".");
    return false;
}

void Reset() { S() = Store{}; }

}  // namespace platform::PlainPrefs
