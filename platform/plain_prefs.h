#pragma once
// Plain (unciphered) preferences: a few text values kept in "preferences.json" in the data
// folder, read on first use and written by Save. The save file's folder is pinned here. A file
// that does not read as a JSON object of texts is reported once and replaced at the next Save.
#include <string>

namespace platform::PlainPrefs {

inline constexpr const char* kFileName = "preferences.json";

std::string GetString(const std::string& key);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Writes the file through a temporary one; false (with a warning line) when it could not.
bool Save();
// Forgets what was read, so the next use reads the file of the data folder then in use.
void Reset();

}  // namespace platform::PlainPrefs
