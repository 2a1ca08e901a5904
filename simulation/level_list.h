#pragma once
// The levels of one level class in play order; level n is entry n - 1. Trimming keeps the
// first list, so it can be reverted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veved {

class LevelList {
public:
    bool isInitialized = false;
    std::vector<std::string> unmodifiedLevelNames;
    std::string levelClass;
    std::vector<std::string> levelNames;

    LevelList() = default;
    LevelList(std::string levelClass, std::vector<std::string> levelNames)
        : levelClass(std::move(levelClass)), levelNames(std::move(levelNames)) {}

    // Once: keeps a copy of the names.
    void Init();
    int64_t LevelCount() const { return int64_t(levelNames.size()); }
    // A number past the end gives the last level; below 1, or an empty list, gives "".
    std::string GetLevelName(int64_t level) const;
    // The text at "Levels/" + class + "/" + name; none when there is no such text. A name that
    // would leave the class's folder ("..", "/x", ...), an empty list, a folder or a file that
    // cannot be read give none with an error line.
    std::optional<std::string> LoadLevel(int64_t level) const;
    // The asset path of the built-in thumbnail "Levels/" + class + "/Thumbs/" + name, when
    // there is one (a PNG) and the name stays inside the folder.
    std::optional<std::string> LoadLevelPreview(int64_t level) const;
    void RevertLevel();
    void RemoveLevelsByNames(const std::vector<std::string>& names);
};

}  // namespace veved
