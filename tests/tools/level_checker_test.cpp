// The shipped main levels as the level checker plays them: each is lost to a tap in an empty
// spot and won, with three stars, by its first hint. The checker itself must also see a level
// that falls short, or its passing means nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/resources.h"
#include "tools/level_tools/check_run.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

class LevelCheckerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { level_check::Prepare(false); }
    void TearDown() override { engine::Engine::Reset(); }
};

// Main level n of the game's own list, a process a level, several side by side.
TEST_F(LevelCheckerTest, EveryShippedMainLevelPasses) {
    const auto names = level_check::MainOrder();
    ASSERT_GE(names.size(), 30u);
    const fs::path scratch =
        fs::temp_directory_path() / ("level_checker_test_runs_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::vector<level_check::Summary> levels(names.size());
    for (size_t i = 0; i < names.size(); ++i) levels[i].level = int64_t(i) + 1;
    const int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    const auto results = level_check::RunInChildren(
        levels, jobs, scratch.string(),
        [&](size_t i) {
            const long long start = level_check::FramesPlayed();
            const auto r = level_check::Check(int64_t(i) + 1, names[i]);
            return level_check::Summarize(r, level_check::FramesPlayed() - start);
        },
        nullptr);
    fs::remove_all(scratch);
    ASSERT_EQ(results.size(), names.size());
    for (const auto& r : results) EXPECT_TRUE(r.ok) << r.line;
}

TEST_F(LevelCheckerTest, CountAndPresetListsNameTheShippedTexts) {
    const auto count = engine::Resources::ReadText("Levels/main/count");
    ASSERT_TRUE(count);
    const int n = std::stoi(*count);
    for (const char* list : {"Levels/main/list_control", "Levels/main/list_variant_c"}) {
        SCOPED_TRACE(list);
        auto text = engine::Resources::ReadText(list);
        ASSERT_TRUE(text);
        const auto names = Lines(*text);
        EXPECT_EQ(int(names.size()), n);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << "no repeats";
        for (const auto& name : names)
            EXPECT_TRUE(engine::Resources::ReadText("Levels/main/" + name)) << name;
    }
}

// Levels that fall short, in a scratch copy of the assets: water that needs no line, a hint
// drawn through a board, a glass the hint cannot reach, and an item that cannot be built.
TEST_F(LevelCheckerTest, LevelsThatFallShortAreReported) {
    const std::string realRoot = engine::Resources::AssetsRoot();
    const fs::path root =
        fs::temp_directory_path() / ("level_checker_test_" + std::to_string(getpid()));
    fs::create_directories(root / "Levels" / "main");
    for (const auto& e : fs::directory_iterator(realRoot))
        if (e.path().filename() != "Levels")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    const std::string glass =
        R"(Glass|0 -4.09 0 1 1|{}|BoardStatic|0 -5.2 0 1 1|{"size":{"x":1.9,"y":0.4}})";
    const std::string meta =
        R"(|Metadata|0 0 0 1 1|{"ink":20,"hints":[{"position":{"x":-3,"y":1,"z":0},"rotation":0,"points":[{"x":0,"y":0},{"x":4,"y":-1}]}]})";
    const std::vector<std::pair<std::string, std::string>> levels = {
        // The pipe pours straight into the glass: a tap wins.
        {R"(Pipe|0 3 0 1 1|{"direction":2,"velocity":1,"spawnRadius":0.08,"vevedInterval":0.03,"vevedCount":90}|)" +
             glass + meta,
         "a tap did not lose"},
        // The hint runs through a board.
        {R"(Pipe|3 3 0 1 1|{"direction":2,"velocity":1,"spawnRadius":0.08,"vevedInterval":0.03,"vevedCount":90}|BoardStatic|-1 0.5 0 1 1|{"size":{"x":0.6,"y":0.6}}|)" +
             glass + meta,
         "crosses an obstacle"},
        // The water falls far from the glass and the hint changes nothing.
        {R"(Pipe|4 3 0 1 1|{"direction":2,"velocity":1,"spawnRadius":0.08,"vevedInterval":0.03,"vevedCount":40}|)" +
             glass + meta,
         "did not win"},
        // An item the game cannot build: the level is not what was designed.
        {R"(Pipe|3 3 0 1 1|{"direction":2,"velocity":1,"spawnRadius":0.08,"vevedInterval":0.03,"vevedCount":90}|NoSuchKind|0 0 0 1 1|{}|)" +
             glass + meta,
         "the level logged 1 error line, the first: "},
    };
    for (size_t i = 0; i < levels.size(); ++i)
        std::ofstream(root / "Levels" / "main" / ("level_" + std::to_string(i + 1)))
            << levels[i].first;
    std::ofstream(root / "Levels" / "main" / "count") << levels.size();

    engine::Resources::SetAssetsRoot(root.string());
    const auto names = level_check::MainLevelNames();
    std::vector<level_check::LevelReport> reports;
    for (size_t i = 0; i < names.size(); ++i)
        reports.push_back(level_check::Check(int64_t(i) + 1, names[i]));
    engine::Resources::SetAssetsRoot(realRoot);
    fs::remove_all(root);

    ASSERT_EQ(reports.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].second);
        EXPECT_FALSE(reports[i].ok());
        EXPECT_NE(reports[i].problem.find(levels[i].second), std::string::npos)
            << level_check::Line(reports[i]);
    }
}

}  // namespace
