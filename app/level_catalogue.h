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
// The integer of a class's count text; 0 when it is missing or not a number.
int64_t ReadCount(const std::string& levelClass);

}  // namespace veved::level_catalogue
