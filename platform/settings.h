#pragma once
// Settings with built-in defaults: a "name=value" file "settings.ini" in the data folder, and
// environment variables "VEVED_" + the upper-cased name (save_key -> VEVED_SAVE_KEY) that beat
// the file. Values are never logged: some are secrets.
#include <optional>
#include <string>

namespace platform::Settings {

// The environment's value (when not empty), else the file's, else the default.
std::string Get(const std::string& name, const std::string& defaultValue);
std::optional<std::string> Find(const std::string& name);
// Where Find's value comes from, for error lines (never the value itself): "the environment
// variable VEVED_SAVE_KEY" or "settings.ini in <data folder>"; none for a built-in default.
std::optional<std::string> Origin(const std::string& name);
// The variable name that overrides a setting.
std::string EnvironmentName(const std::string& name);
// Reads the file again (it is otherwise read once per data folder).
void Reload();

}  // namespace platform::Settings
