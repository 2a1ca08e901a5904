/*
 * Turns level names into numbers and resource paths, and settles how many levels a class holds by
 * checking its count text against the level texts present. Names and counts pass through the same
 * strict decimal parser, so neither can yield a negative number. ReadCount builds its paths with
 * the path helpers, then probes level by level. Nothing is cached, so each ReadCount call goes to
 * the resources again.
 */
#include "app/level_catalogue.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace veved::level_catalogue {

namespace {
std::optional<int64_t> Decimal(const std::string& s) {
    // Eighteen digits stay below the int64_t limit of about 9.2e18, so the loop cannot overflow.
    // Signs and spaces are refused, while leading zeros pass: "052" gives 52.
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A text ReadText would find.
bool HasText(const std::string& path) {
    using engine::Resources::Exists;
    return Exists(path) || Exists(path + ".txt") || Exists(path + ".json");
}
}  // namespace

const std::array<const char*, 18> kChallengeLevelNames = {
    "Level_131", "Level_196", "Level_129", "Level_107", "Level_168", "Level_172",
    "Level_154", "Level_101", "Level_118", "Level_139", "Level_163", "Level_143",
    "Level_148", "Level_177", "Level_184", "Level_181", "Level_122", "Level_152",
};

std::optional<ClassicNumber> ReadClassicNumber(const std::string& name) {
    if (auto whole = Decimal(name)) return ClassicNumber{*whole, NameForm::Whole};
    size_t first = name.find('_');
    if (first == std::string::npos) return std::nullopt;
    // Only the part after the first underscore is tried: "Level_131_b" gives 131, but "a_b_12"
    // gives nothing because "b" is not a number.
    size_t next = name.find('_', first + 1);
    std::string part =
        name.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
    if (auto n = Decimal(part)) return ClassicNumber{*n, NameForm::AfterUnderscore};
    return std::nullopt;
}

std::string LevelPath(const std::string& levelClass, const std::string& name) {
    return "Levels/" + levelClass + "/" + name;
}

std::string CountPath(const std::string& levelClass) { return "Levels/" + levelClass + "/count"; }

int64_t ReadCount(const std::string& levelClass) {
    const std::string path = CountPath(levelClass);
    auto text = engine::Resources::ReadText(path);
    std::string t;
    if (text)
        for (char c : *text)
            if (!std::isspace(static_cast<unsigned char>(c))) t += c;
    // White space was dropped everywhere, not just at the ends, so a trailing newline is harmless
    // and "1 2" reads as 12.
    const std::optional<int64_t> read = text ? Decimal(t) : std::nullopt;
    const bool isNumber = read.has_value();
    const int64_t count = read.value_or(kMaxLevels);

    // Never more than the count asks for, so a huge count costs no more than the levels that
    // are there; with no usable count, every level there is.
    const int64_t wanted = isNumber && count >= 1 ? std::min(count, kMaxLevels) : kMaxLevels;
    // The probe stops at the first gap: with levels 1, 2 and 4 present, found is 2.
    int64_t found = 0;
    while (found < wanted && HasText(LevelPath(levelClass, "level_" + std::to_string(found + 1))))
        ++found;
    if (!text && found == 0) return 0;

    const std::string quoted = "Level count \"" + engine::Resources::Printable(path) + "\" ";
    const std::string levels = std::to_string(found) + (found == 1 ? " level" : " levels");
    if (!text) {
        engine::Log::Error(quoted + "is missing; using the " + levels + " found.");
    } else if (!isNumber) {
        engine::Log::Error(quoted + "is not a level count (\"" + engine::Resources::Printable(t) +
                           "\"); using the " + levels + " found.");
    } else if (count < 1 && found > 0) {
        engine::Log::Error(quoted + "says " + std::to_string(count) + "; using the " + levels +
                           " found.");
    } else if (count > found) {
        engine::Log::Error(quoted + "says " + std::to_string(count) + " but " + levels +
                           " exist in a row from level_1" +
                           (found == kMaxLevels ? " (the most a class may hold)" : "") +
                           "; using " + std::to_string(found) + ".");
    } else {
        // Here count equals found, since the probe went no further than count. A count of 5 with 8
        // levels present gives 5, without an error line.
        return count;
    }
    return found;
}

}  // namespace veved::level_catalogue
