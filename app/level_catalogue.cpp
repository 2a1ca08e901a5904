#include "app/level_catalogue.h"

#include <cctype>

#include "engine/core/resources.h"

namespace veved::level_catalogue {

namespace {
std::optional<int64_t> Decimal(const std::string& s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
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
    size_t next = name.find('_', first + 1);
    std::string part = name.substr(first + 1, next == std::string::npos ? std::string::npos
                                                                         : next - first - 1);
    if (auto n = Decimal(part)) return ClassicNumber{*n, NameForm::AfterUnderscore};
    return std::nullopt;
}

std::string LevelPath(const std::string& levelClass, const std::string& name) {
    return "Levels/" + levelClass + "/" + name;
}

std::string CountPath(const std::string& levelClass) { return "Levels/" + levelClass + "/count"; }

int64_t ReadCount(const std::string& levelClass) {
    auto text = engine::Resources::ReadText(CountPath(levelClass));
    if (!text) return 0;
    std::string t;
    for (char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c))) t += c;
    return Decimal(t).value_or(0);
}

}  // namespace veved::level_catalogue
