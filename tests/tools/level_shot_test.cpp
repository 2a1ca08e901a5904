// The level picture tool draws a level as the game builds it: every shipped main level with all
// its pipes and glasses and no error line, and any level it cannot read or build fully fails.
#include <gtest/gtest.h>

#include <sstream>

#include "app/level_catalogue.h"
#include "support/scratch_assets.h"
#include "tools/level_tools/level_shot.h"

namespace {

// How many items of that kind a level text names (kind, transform, data, kind, ...).
size_t KindCount(const std::string& text, const std::string& kind) {
    size_t n = 0, field = 0;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '|'); ++field)
        if (field % 3 == 0 && part == kind) ++n;
    return n;
}

class LevelShotTest : public testing::Test {
protected:
    static void TearDownTestSuite() {
        // Later suites in this program play without a display, as the checker does.
        engine::Display::Close();
    }
    void TearDown() override { engine::Engine::Reset(); }
    std::string Out() const {
        return (scratch::fs::temp_directory_path() / "veved_level_shot_test.png").string();
    }
};

TEST_F(LevelShotTest, ShippedLevelsAreDrawnWhole) {
    const int64_t count = veved::level_catalogue::ReadCount("main");
    ASSERT_GE(count, 30);
    size_t pipes = 0, glasses = 0;
    for (int64_t i = 1; i <= count; ++i) {
        const std::string path = "Levels/main/level_" + std::to_string(i);
        SCOPED_TRACE(path);
        const auto text = engine::Resources::ReadText(path).value_or("");
        const level_shot::Shot shot = level_shot::Take(path, Out(), false);
        EXPECT_EQ(shot.ExitCode(), 0);
        EXPECT_EQ(scratch::ErrorLines(), std::vector<std::string>{});
        EXPECT_EQ(shot.pipes, KindCount(text, "Pipe"));
        EXPECT_EQ(shot.glasses, KindCount(text, "Glass"));
        pipes += shot.pipes;
        glasses += shot.glasses;
    }
    // Counted for real: most levels pour from a pipe (balloon levels have none), every one
    // has a glass.
    EXPECT_GE(pipes, size_t(count) / 2);
    EXPECT_GE(glasses, size_t(count));
    std::remove(Out().c_str());
}

TEST_F(LevelShotTest, LevelsWithErrorsFail) {
    scratch::ScratchAssets assets;
    assets.Copy("Levels/main/level_1", "Levels/main/level_1");
    assets.Write("Levels/main/level_2", "Glass|0 -4 0 1 1|{}|NoSuchKind|0 0 0 1 1|{}");
    assets.Folder("Levels/main/folder");
    struct Row {
        std::string path;
        std::vector<std::string> errorsContaining;
    };
    const std::vector<Row> rows = {
        {"Levels/main/level_1", {}},
        {"Levels/main/level_2", {"no template \"Items/NoSuchKind\""}},
        {"Levels/main/no_such_level", {"No level text \"Levels/main/no_such_level\"."}},
        {"Levels/main/folder",
         {"Asset \"Levels/main/folder\" is a folder, not a text.",
          "No level text \"Levels/main/folder\"."}},
        {"../assets/Levels/main/level_1",
         {"Asset path \"../assets/Levels/main/level_1\" refused: it must be relative, of plain "
          "names, inside the assets folder.",
          "No level text \"../assets/Levels/main/level_1\"."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const level_shot::Shot shot = level_shot::Take(row.path, Out(), false);
        EXPECT_EQ(shot.ExitCode(), row.errorsContaining.empty() ? 0 : 1);
        EXPECT_EQ(shot.errors, row.errorsContaining.size());
        const auto errors = scratch::ErrorLines();
        ASSERT_EQ(errors.size(), row.errorsContaining.size());
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(row.errorsContaining[i]), std::string::npos) << errors[i];
    }
    std::remove(Out().c_str());
}

}  // namespace
