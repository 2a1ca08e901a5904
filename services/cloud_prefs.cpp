/*
 * Keeps no state at all: a value just set reads back as empty, 0 or none, so callers cannot tell a
 * stored 0 from a missing one.
 */
#include "services/cloud_prefs.h"

namespace moxo::CloudPrefs {

void SetString(const std::string&, const std::string&) {}
void SetLong(const std::string&, int64_t) {}
void SetFloat(const std::string&, float) {}
void SetBytes(const std::string&, const std::vector<uint8_t>&) {}
std::string GetString(const std::string&) { return {}; }
int64_t GetLong(const std::string&) { return 0; }
float GetFloat(const std::string&) { return 0; }
std::optional<std::vector<uint8_t>> GetBytes(const std::string&) { return std::nullopt; }
bool Synchronize() { return false; }
void Clear() {}

}  // namespace moxo::CloudPrefs
