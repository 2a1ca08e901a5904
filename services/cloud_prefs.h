#pragma once
// The cloud-save facade. This platform has no cloud store: writes are dropped, reads are empty
// and Synchronize reports failure, so a cloud load finds no data and a cloud save fails.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxo::CloudPrefs {

void SetString(const std::string& key, const std::string& value);
void SetLong(const std::string& key, int64_t value);
void SetFloat(const std::string& key, float value);
void SetBytes(const std::string& key, const std::vector<uint8_t>& bytes);
std::string GetString(const std::string& key);
int64_t GetLong(const std::string& key);
float GetFloat(const std::string& key);
std::optional<std::vector<uint8_t>> GetBytes(const std::string& key);
bool Synchronize();
void Clear();

}  // namespace moxo::CloudPrefs
