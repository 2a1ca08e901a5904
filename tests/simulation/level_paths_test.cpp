// Level names from level lists stay inside their class's folder, and a level that is a folder
// or no file at all is reported, never read as an empty level: in the list itself, through the
// assets, and in the game as it starts.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "simulation/items/glass.h"
#include "simulation/level_list.h"
#include "support/scratch_assets.h"
#include "tools/level_tools/level_check.h"

namespace {

using scratch::ErrorLines;

const std::string kRefusedEnd = "\" refused: a level is a text inside its class's folder.";

std::string Refused(const std::string& shown, const std::string& levelClass = "main") {
    return "Level name \"" + shown + "\" of the list of \"" + levelClass + kRefusedEnd;
}

class LevelPathTest : public testing::Test {
protected:
    void SetUp() override {
        assets.Copy("Levels/main/level_1", "Levels/main/level_1");
        assets.Copy("Levels/main/level_2", "Levels/main/sub/level_2");
        assets.Copy("Levels/main/level_3", "Levels/secret");
        assets.Folder("Levels/main/folder");
        assets.Fifo("Levels/main/fifo");
        engine::Log::Clear();
    }
    void TearDown() override { engine::Engine::Reset(); }
    scratch::ScratchAssets assets;
};

TEST_F(LevelPathTest, NamesLeavingTheFolderAndTextsThatAreNoFilesAreReported) {
    const std::string absolute = assets.Path("Levels/secret").string();
    struct Row {
        std::string levelClass, name;
        bool loads;
        std::vector<std::string> errors;
    };
    const std::vector<Row> rows = {
        {"main", "level_1", true, {}},
        {"main", "sub/level_2", true, {}},     // a subfolder is still inside
        {"main", "no_such_level", false, {}},  // missing: the game says so (below)
        {"main", "../secret", false, {Refused("../secret")}},
        {"main", "sub/../../secret", false, {Refused("sub/../../secret")}},
        {"main", "..", false, {Refused("..")}},
        {"main", absolute, false, {Refused(absolute)}},
        {"main", "./level_1", false, {Refused("./level_1")}},
        {"main", "level_1/", false, {Refused("level_1/")}},
        {"main", "sub//level_2", false, {Refused("sub//level_2")}},
        {"main", "..\\secret", false, {Refused("..\\x5csecret")}},
        {"main", std::string("level_1\0x", 9), false, {Refused("level_1\\x00x")}},
        {"main", "level\n1", false, {Refused("level\\x0a1")}},
        {"..", "main/level_1", false, {Refused("main/level_1", "..")}},
        {"main", "folder", false, {"Asset \"Levels/main/folder\" is a folder, not a text."}},
        {"main", "fifo", false, {"Asset \"Levels/main/fifo\" is not a file, not a text."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(engine::Resources::Printable(row.levelClass + " / " + row.name));
        engine::Log::Clear();
        veved::LevelList list(row.levelClass, {row.name});
        auto text = list.LoadLevel(1);
        EXPECT_EQ(text.has_value(), row.loads);
        if (text) {
            EXPECT_FALSE(text->empty());
        }
        EXPECT_EQ(ErrorLines(), row.errors);
        EXPECT_FALSE(list.LoadLevelPreview(1)) << "no thumbnail outside the folder either";
    }

    engine::Log::Clear();
    EXPECT_FALSE(veved::LevelList("main", {}).LoadLevel(1));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"The level list of \"main\" is empty."});
}

// The assets themselves refuse what could leave their folder, whoever asks.
TEST_F(LevelPathTest, AssetPathsStayInsideTheAssetsFolder) {
    for (std::string path : {"../secret", "Levels/../../etc/passwd", "/etc/passwd", "", "Levels/",
                             "Levels//secret", "./Levels/secret", "Levels\\secret"}) {
        SCOPED_TRACE(path);
        engine::Log::Clear();
        EXPECT_FALSE(engine::Resources::IsConfined(path));
        EXPECT_FALSE(engine::Resources::ReadText(path));
        EXPECT_FALSE(engine::Resources::Exists(path));
        EXPECT_EQ(
            ErrorLines(),
            std::vector<std::string>{
                "Asset path \"" + engine::Resources::Printable(path) +
                "\" refused: it must be relative, of plain names, inside the assets folder."});
    }
    EXPECT_TRUE(engine::Resources::IsConfined("Levels/secret"));
    EXPECT_TRUE(engine::Resources::ReadText("Levels/secret"));
    EXPECT_EQ(engine::Resources::Printable(std::string(300, 'a')), std::string(200, 'a') + "...");
}

// The game started with a preset list whose first name leaves the folder and whose second is
// a folder: those levels say why they are empty, the third is played.
TEST_F(LevelPathTest, TheGameReportsBadListEntriesAndPlaysTheRest) {
    assets.Write("Levels/main/list_control", "../secret\nfolder\nlevel_1\n");
    assets.Write("Levels/main/list_variant_c", "level_1\n");
    level_check::Prepare(false);
    struct Row {
        int64_t level;
        std::vector<std::string> errors;
    } rows[] = {
        {1, {Refused("../secret"), "No level text for main 1."}},
        {2, {"Asset \"Levels/main/folder\" is a folder, not a text.", "No level text for main 2."}},
        {3, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        ASSERT_TRUE(level_check::Launch(row.level));
        auto* app = veved::AppController::Instance();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->LevelCount(), 3);
        EXPECT_EQ(ErrorLines(), row.errors);
        EXPECT_EQ(engine::FindAll<veved::items::Glass>().empty(), !row.errors.empty());
    }
}

}  // namespace
