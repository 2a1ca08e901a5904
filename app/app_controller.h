#pragma once
// The run-long application controller, made with the first scene: the level catalogue and the
// mode factory, the current level of each level class, and the level services the session
// calls (the water colour, clearing the pooled water).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/singleton.h"
#include "modes/base_flow.h"
#include "simulation/level_list.h"

namespace veved {

class AppController : public brisvel::SceneSingleton<AppController> {
public:
    static constexpr const char* ResourcesLevelsPath = "Levels/";
    static constexpr const char* ResourcesViewsPath = "Views/";
    static constexpr const char* ResourcesItemsPath = "Items/";
    static constexpr const char* ResourcesCosmeticsGlassPath = "Cosmetics/Glasses/";
    static constexpr const char* ResourcesCosmeticsFacePath = "Cosmetics/Faces/";
    static constexpr const char* ResourcesCosmeticsPencilPath = "Cosmetics/Pencils/";
    static constexpr const char* ResourcesCosmeticsFXPath = "Cosmetics/FX/";
    static constexpr int64_t LevelsPerChapter = 10;

    // The two preset main level lists (set by the scene) and the filtered working copy.
    LevelList controlLevelList;
    LevelList variantCLevelList;
    LevelList mainLevelList;
    std::vector<std::string> challengeLevels;

    // The set-up once the store is ready: the remote-variable defaults the game reads so far and
    // the main level list. A second controller destroys its own object.
    void OnSecurePrefsInitialized();

    // A fresh rules object of the level class; none for a class the game does not have.
    static std::unique_ptr<flows::BaseFlow> LoadFlow(const std::string& levelClass);
    // The view template's path "Views/" + class; none when there is no such template.
    static std::optional<std::string> LoadView(const std::string& levelClass);
    std::optional<std::string> LoadLevel(const std::string& levelClass, int64_t level) const;
    int64_t GetLevelCount(const std::string& levelClass) const;
    int64_t LevelCount() const { return mainLevelList.LevelCount(); }
    int64_t ChapterCount() const {
        return (LevelCount() + LevelsPerChapter - 1) / LevelsPerChapter;
    }
    int64_t TotalChallengeLevels() const { return int64_t(challengeLevels.size()); }
    static int64_t ConvertFromBossLevelToMainLevel(int64_t bossLevel);
    int64_t ConvertFromChallengeLevelToMainLevel(int64_t challengeLevel) const;
    void ValidateMainLevelList();

    // The remote switches the catalogue reads.
    static bool IsBossLevelEnabled();
    static std::string LevelVariant();

    // Progress.
    static std::string GetLevelPrefsKey(const std::string& levelClass,
                                        const std::string& subKey = "");
    static int64_t GetLevelCurrent(const std::string& levelClass);
    static int64_t CurrentLevel() { return GetLevelCurrent("main"); }
    static void ChooseLevel(const std::string& levelClass, int64_t level);
    static void ChooseLevel(int64_t level) { ChooseLevel("main", level); }
    std::string CurrentLevelID() const;

    // Level services.
    static void ApplyVevedColor();
    static void ClearSpawnedObjects();

    // The preset list of a class folder: "level_1" .. "level_" + its count text.
    static LevelList PresetLevelList(const std::string& levelClass);
    // A preset list shipped as a text of level names, one a line ("Levels/main/list_control");
    // the count-based list when the text is missing or names nothing.
    static LevelList PresetLevelList(const std::string& levelClass, const std::string& listName);
};

}  // namespace veved
