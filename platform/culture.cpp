/*
 * Turns a locale name into a language, a region and a pair of number separators, and converts
 * numbers to and from text. One DeviceCulture, held in Current(), serves the whole process: it is
 * filled from the environment on first use and overwritten in place by SetDevice, so references
 * handed out earlier show the new values. FormatGrouped takes its separator from the NumberFormat
 * it is given, while the Invariant functions never consult the device culture.
 */
#include "platform/culture.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/text.h"

namespace platform {

namespace {
struct DeviceCulture {
    NumberFormat format;
    std::string language, region;
};

DeviceCulture FromLocaleName(const std::string& name) {
    DeviceCulture c;
    // These names keep the default separators and an empty language and region; the prefix test
    // catches forms such as "C.UTF-8".
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return c;
    std::string lang, region;
    size_t i = 0;
    // "de_DE.UTF-8" yields "de" and then "DE"; the second scan stops at the '.', so the encoding
    // is ignored.
    while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
        lang += char(std::tolower(static_cast<unsigned char>(name[i++])));
    if (i < name.size() && (name[i] == '_' || name[i] == '-')) {
        ++i;
        while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
            region += char(std::toupper(static_cast<unsigned char>(name[i++])));
    }
    c.language = lang;
    c.region = region;
    // Separators of the common cultures; everything else keeps the invariant pair.
    static const char* kCommaDecimalDot[] = {"de", "es", "it", "nl", "pt", "id", "tr", "da", "el"};
    static const char* kCommaDecimalSpace[] = {"fr", "ru", "pl", "cs", "sv",
                                               "fi", "nb", "uk", "hu", "sk"};
    for (const char* l : kCommaDecimalDot)
        if (lang == l) c.format = {",", "."};
    for (const char* l : kCommaDecimalSpace)
        if (lang == l) c.format = {",", "\u00A0"};
    // Must follow the tables to override them: "de_CH" first gets "," and "." as German, then "."
    // and "'" here.
    if (lang == "de" && region == "CH") c.format = {".", "'"};
    if (lang == "en" && region == "ZA") c.format = {",", "\u00A0"};
    return c;
}

DeviceCulture& Current() {
    static DeviceCulture c = [] {
        for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* v = std::getenv(var);
            // An empty variable is skipped, but "C" in LC_ALL ends the search even when LANG names
            // a real locale.
            if (v && *v) return FromLocaleName(v);
        }
        return DeviceCulture{};
    }();
    return c;
}

template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    std::string t = TrimBlanks(text);
    if (t.empty()) return std::nullopt;
    const char* b = t.data();
    // A leading '+' is allowed, but not ahead of another sign ("+-5").
    if (*b == '+' && ++b != t.data() + t.size() && *b == '-') return std::nullopt;
    T v{};
    // from_chars reports overflow through ec and stops at the first character it cannot use, so
    // "12x" is caught by comparing p with the end. A lone "+" leaves an empty range, which is an
    // error too.
    auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

template <typename T>
std::string Shortest(T v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}
}  // namespace

namespace Culture {
const NumberFormat& Device() { return Current().format; }
const NumberFormat& Invariant() {
    static NumberFormat f;
    return f;
}
const std::string& DeviceLanguage() { return Current().language; }
const std::string& DeviceRegion() { return Current().region; }
void SetDevice(const std::string& localeName) { Current() = FromLocaleName(localeName); }
}  // namespace Culture

std::string FormatGrouped(int64_t value, const NumberFormat& format) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    uint64_t mag = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(mag);
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[size_t(i)];
        // Counts the digits still to come: for 1234567 it is 6 after the '1' and 3 after the '4',
        // and a separator follows each.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += format.groupSeparator;
    }
    return negative ? "-" + out : out;
}

namespace Invariant {
std::string ToString(int32_t v) { return std::to_string(v); }
std::string ToString(int64_t v) { return std::to_string(v); }
std::string ToString(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return Shortest(v);
}
std::string ToString(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return Shortest(v);
}
std::optional<int32_t> ParseInt(const std::string& t) { return ParseWhole<int32_t>(t); }
std::optional<int64_t> ParseLong(const std::string& t) { return ParseWhole<int64_t>(t); }
std::optional<float> ParseFloat(const std::string& t) { return ParseWhole<float>(t); }
std::optional<double> ParseDouble(const std::string& t) { return ParseWhole<double>(t); }
}  // namespace Invariant

}  // namespace platform
