#pragma once
// The device's culture, read once from the environment's locale (LC_ALL, then LC_NUMERIC, then
// LANG; "C", "POSIX" or nothing mean the invariant culture). Numbers shown to people follow it;
// numbers kept as text (the store, remote variables, level texts) always use the invariant form.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

namespace Culture {
const NumberFormat& Device();
const NumberFormat& Invariant();
// Lower-case two-letter language of the locale ("en", "fr", "zh"), "" when unknown.
const std::string& DeviceLanguage();
// Upper-case region ("US", "TW"), "" when none.
const std::string& DeviceRegion();
// Replaces the device culture with the one of a locale name such as "de_DE.UTF-8" (tests, the
// settings file).
void SetDevice(const std::string& localeName);
}  // namespace Culture

// 1234567 -> "1,234,567" in the given format.
std::string FormatGrouped(int64_t value, const NumberFormat& format = Culture::Device());

// The invariant text forms used wherever numbers are stored as text.
namespace Invariant {
std::string ToString(int32_t v);
std::string ToString(int64_t v);
// Shortest text that reads back to the same float: 0.1f -> "0.1", 3.f -> "3".
std::string ToString(float v);
std::string ToString(double v);
// Whole text must be a number (surrounding blanks allowed); none otherwise.
std::optional<int32_t> ParseInt(const std::string& text);
std::optional<int64_t> ParseLong(const std::string& text);
std::optional<float> ParseFloat(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);
}  // namespace Invariant

}  // namespace platform
