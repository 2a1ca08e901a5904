/*
 * Turns a level number into a name, and the name into an asset path, for one level class. Both
 * loaders go through GetLevelName and share its clamping, and both check the class and the name
 * before a path is built from them. Init has to run before the first trim, since RevertLevel
 * restores the copy it takes.
 */
#include "simulation/level_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace veved {

void LevelList::Init() {
    // A second copy taken after a trim would replace the full list with the short one.
    if (isInitialized) return;
    isInitialized = true;
    unmodifiedLevelNames = levelNames;
}

std::string LevelList::GetLevelName(int64_t level) const {
    if (levelNames.empty() || level < 1) return "";
    // With 5 levels, number 3 reads entry 2 and number 8 reads entry 4.
    return levelNames[size_t(std::min(LevelCount(), level) - 1)];
}

std::optional<std::string> LevelList::LoadLevel(int64_t level) const {
    using engine::Resources::Printable;
    if (levelNames.empty()) {
        engine::Log::Error("The level list of \"" + Printable(levelClass) + "\" is empty.");
        return std::nullopt;
    }
    std::string name = GetLevelName(level);
    if (name.empty()) return std::nullopt;
    if (!engine::Resources::IsConfined(levelClass) || !engine::Resources::IsConfined(name)) {
        engine::Log::Error("Level name \"" + Printable(name) + "\" of the list of \"" +
                           Printable(levelClass) +
                           "\" refused: a level is a text inside its class's folder.");
        return std::nullopt;
    }
    return engine::Resources::ReadText("Levels/" + levelClass + "/" + name);
}

std::optional<std::string> LevelList::LoadLevelPreview(int64_t level) const {
    std::string name = GetLevelName(level);
    if (name.empty() || !engine::Resources::IsConfined(levelClass) ||
        !engine::Resources::IsConfined(name))
        return std::nullopt;
    std::string path = "Levels/" + levelClass + "/Thumbs/" + name;
    if (engine::Resources::Exists(path + ".png")) return path + ".png";
    if (engine::Resources::Exists(path)) return path;
    return std::nullopt;
}

void LevelList::RevertLevel() {
    // Takes the copy now if Init has not run, so the names are not replaced by an empty list.
    Init();
    levelNames = unmodifiedLevelNames;
}

void LevelList::RemoveLevelsByNames(const std::vector<std::string>& names) {
    std::erase_if(levelNames, [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    });
}

}  // namespace veved
