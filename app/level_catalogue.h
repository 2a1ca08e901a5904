#pragma once
// Level names and numbers of the catalogue.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace veved::level_catalogue {

// The classic number of a level name: the whole text when it is a decimal integer, else the
// digits between the first "_" and the next (or the end): "ClassicLevel_052" 52, "Level_131" 131.
enum class NameForm { Whole = 1, AfterUnderscore = 2 };
struct ClassicNumber {
    int64_t number;
    NameForm form;
};
std::optional<ClassicNumber> ReadClassicNumber(const std::string& name);

// The challenge levels, in challenge order.
extern const std::array<const char*, 18> kChallengeLevelNames;

// "Levels/" + class + "/" + name and "Levels/" + class + "/count".
std::string LevelPath(const std::string& levelClass, const std::string& name);
std::string CountPath(const std::string& levelClass);
// The most levels one class may hold.
constexpr int64_t kMaxLevels = 10000;
// The levels of a class: its count text, bounded by the level texts that exist in a row from
// "level_1" (at most kMaxLevels). When level_1 exists, a count text that is missing, not a
// whole number, below 1 or above the levels found gives an error line and the levels found; a
// class with no level_1 and no count text has 0.
int64_t ReadCount(const std::string& levelClass);

}  // namespace veved::level_catalogue
