// The checker's plays by hand, its random strokes and its side-by-side run: a level that only
// its exact hint wins must be caught, the random strokes stay the same from run to run and
// within the ink, and levels checked in child processes report as they would alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "tools/level_tools/check_run.h"
#include "tools/level_tools/difficulty_plot.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LevelCheckRunTest : public testing::Test {
protected:
    static void SetUpTestSuite() { level_check::Prepare(false); }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("level_check_run_test_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        engine::Engine::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// The first shipped level, and the same with a round peg just under the middle of its hint:
// the exact stroke passes 0.02 over the peg, a hand a little lower or turned is cut there.
TEST_F(LevelCheckRunTest, HandDrawnPlaysCatchAHintThatOnlyItsExactStrokeWins) {
    const std::string shipped = engine::Resources::FullPath("Levels/main/level_1");
    std::string text = ReadFile(shipped);
    ASSERT_FALSE(text.empty());
    // The hint of level 1 runs from (-3.6, 1.45) to (0.45, 0.36); the peg's radius is 0.35.
    const engine::Vec2 a{-3.6f, 1.45f}, b{0.45f, 0.36f};
    const engine::Vec2 dir = (b - a).Normalized(), below{dir.y, -dir.x};
    const engine::Vec2 peg = (a + b) * 0.5f + below * (0.35f + 0.02f);
    const auto at = text.find("|Metadata|");
    ASSERT_NE(at, std::string::npos);
    text.insert(at,
                "|BallStatic2|" + std::to_string(peg.x) + " " + std::to_string(peg.y) + " 0 1 1|");
    fs::create_directories(dir_ / "set");
    fs::copy_file(shipped, dir_ / "set" / "level_1");
    std::ofstream(dir_ / "set" / "level_2") << text;

    std::string error;
    const auto files = level_check::LevelFiles((dir_ / "set").string(), &error);
    ASSERT_EQ(files.size(), 2u) << error;
    level_check::Options o;
    o.robust = true;
    std::vector<int64_t> seen;
    const auto results =
        level_check::CheckAll(files, {1, 2}, o, 2, [&](const auto& s) { seen.push_back(s.level); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(results[0].ok) << results[0].line;
    EXPECT_NE(results[0].line.find("by hand 8/8"), std::string::npos) << results[0].line;
    EXPECT_GT(results[0].frames, 11 * 60) << "every play's frames, launches included";
    EXPECT_FALSE(results[1].ok);
    EXPECT_NE(results[1].line.find("hint: won"), std::string::npos) << results[1].line;
    EXPECT_NE(results[1].line.find("drawn by hand"), std::string::npos) << results[1].line;
    EXPECT_NE(results[1].line.find("is cut by BallStatic2"), std::string::npos) << results[1].line;
}

TEST_F(LevelCheckRunTest, LevelSetsAreReadInNumberOrderUpToTheirCount) {
    for (int k : {1, 2, 3, 5, 10}) std::ofstream(dir_ / ("level_" + std::to_string(k))) << "x";
    std::ofstream(dir_ / "level_x") << "x";
    std::string error;
    auto files = level_check::LevelFiles(dir_.string(), &error);
    ASSERT_EQ(files.size(), 3u) << "level_1 to level_3 in a row";
    EXPECT_EQ(fs::path(files[2]).filename(), "level_3");
    std::ofstream(dir_ / "count") << 2;
    EXPECT_EQ(level_check::LevelFiles(dir_.string(), &error).size(), 2u);
    EXPECT_EQ(level_check::LevelFiles((dir_ / "level_5").string(), &error).size(), 1u);

    struct Bad {
        fs::path path;
        const char* says;
    };
    fs::create_directories(dir_ / "empty");
    for (const Bad& bad : {Bad{dir_ / "missing", "no level file or folder"},
                           Bad{dir_ / "empty", "no level texts level_1"}}) {
        error.clear();
        EXPECT_TRUE(level_check::LevelFiles(bad.path.string(), &error).empty());
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
    }
}

TEST_F(LevelCheckRunTest, RandomStrokesAreFixedAndWithinTheInk) {
    for (float ink : {2.f, 12.f, 60.f}) {
        SCOPED_TRACE(ink);
        int bent = 0;
        for (int i = 0; i < level_check::kRandomStrokes; ++i) {
            const auto s = level_check::RandomStroke(i, ink);
            EXPECT_EQ(s, level_check::RandomStroke(i, ink));
            ASSERT_GE(s.size(), 2u);
            bent += s.size() == 3;
            float length = 0;
            for (size_t k = 1; k < s.size(); ++k) length += engine::Vec2::Distance(s[k - 1], s[k]);
            EXPECT_LE(length, 0.9f * std::clamp(ink, 1.f, 30.f) + 1e-3f);
            for (auto p : s) {
                EXPECT_LE(std::abs(p.x), 4.6f);
                EXPECT_LE(p.y, 6.1f) << "below the screen's buttons";
            }
        }
        EXPECT_GT(bent, 5);
        EXPECT_LT(bent, level_check::kRandomStrokes - 5);
    }
    EXPECT_NE(level_check::RandomStroke(0, 10), level_check::RandomStroke(1, 10));
    const level_check::Area busy{{-1, 2}, {1, 3}};
    for (int i = 0; i < level_check::kRandomStrokes; ++i) {
        const engine::Vec2 start = level_check::RandomStroke(i, 10, busy).front();
        EXPECT_TRUE(start.x >= -1 && start.x <= 1 && start.y >= 2 && start.y <= 3) << i;
    }
}

TEST_F(LevelCheckRunTest, TheCurveFollowsTheMainOrderChapterByChapter) {
    // Texts level_1..level_12 with shares k/12; the main order skips level_2 and reverses.
    std::vector<level_check::Summary> results;
    std::vector<std::string> files, order;
    for (int k = 1; k <= 12; ++k) {
        level_check::Summary s;
        s.level = k;
        s.file = "/x/level_" + std::to_string(k);
        s.randomTried = 12;
        s.randomWins = k;
        results.push_back(s);
        files.push_back(s.file);
    }
    for (int k = 12; k >= 1; --k)
        if (k != 2) order.push_back("level_" + std::to_string(k));
    const auto c = level_check::Curve(results, files, order);
    ASSERT_EQ(c.levels.size(), 11u);
    EXPECT_EQ(c.levels[0].name, "level_12");
    ASSERT_EQ(c.chapters.size(), 2u);
    EXPECT_NEAR(c.chapters[0], (12 + 11 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3) / 120.0, 1e-9);
    EXPECT_NEAR(c.chapters[1], 1 / 12.0, 1e-9);
    const std::string text = level_check::CurveText(c);
    EXPECT_NE(text.find("chapter  2  main  11- 20"), std::string::npos) << text;
    EXPECT_EQ(text.find("too easy"), std::string::npos) << "only past the first chapter";

    order = {"level_1", "level_2", "level_3", "level_4",  "level_5", "level_6",
             "level_7", "level_8", "level_9", "level_10", "level_12"};
    const std::string late = level_check::CurveText(level_check::Curve(results, files, order));
    EXPECT_NE(late.find("too easy: main 11 (level_12) is won by 100%"), std::string::npos) << late;

    const fs::path png = dir_ / "curve.png";
    ASSERT_TRUE(level_check::PlotCurve(c, png.string()));
    const auto pic = engine::Picture::LoadPng(png.string());
    ASSERT_TRUE(pic);
    EXPECT_GT(pic->width(), 200);
}

// The curve report puts each chapter's idea beside its mean and says what the ink budgets make
// of it; the hint's ink and the random strokes' stars come back from the children intact.
TEST_F(LevelCheckRunTest, TheCurveReportNamesTheChapterIdeasAndTheirInk) {
    std::ofstream(dir_ / "chapters") << "# main chapter, its idea\n"
                                     << "1\tfirst slopes\n"
                                     << "not a chapter line\n"
                                     << "2\tbelts\n";
    const auto ideas = level_check::ReadChapterIdeas((dir_ / "chapters").string());
    ASSERT_EQ(ideas, (std::vector<std::string>{"first slopes", "belts"}));

    // Twenty levels: hints use 25 % of the ink in the first ten, 30 % in the next nine and
    // 35 % (no three stars) in the last; each won 4 random strokes, one of them with 3 stars.
    std::vector<level_check::Summary> results;
    std::vector<std::string> files;
    for (int k = 1; k <= 20; ++k) {
        level_check::Summary s;
        s.level = k;
        s.file = "/x/level_" + std::to_string(k);
        s.ok = true;
        s.randomTried = 40;
        s.randomWins = 4;
        s.randomThreeStars = 1;
        s.inkBudget = 20;
        s.hintInk = k <= 10 ? 5 : k < 20 ? 6 : 7.2f;
        s.line = "ok level " + std::to_string(k);
        level_check::Summary back;
        ASSERT_TRUE(level_check::Deserialize(level_check::Serialize(s), back));
        EXPECT_EQ(back.randomThreeStars, 1);
        EXPECT_FLOAT_EQ(back.hintInk, s.hintInk);
        EXPECT_FLOAT_EQ(back.inkBudget, 20);
        EXPECT_EQ(back.line, s.line);
        back.file = s.file;
        results.push_back(back);
        files.push_back(s.file);
    }
    const std::string text = level_check::CurveText(level_check::Curve(results, files, {}, ideas));
    EXPECT_NE(text.find("10%  #####           first slopes\n"), std::string::npos) << text;
    EXPECT_NE(text.find("chapter  1  hint 25-25% (mean 25%)  random wins  40, 3 stars  10 (25%)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("chapter  2  hint 30-36% (mean 31%)"), std::string::npos) << text;
    EXPECT_NE(text.find("all: won random strokes 80, 3 stars 20 (25%)"), std::string::npos) << text;
    EXPECT_NE(text.find("24-28% 10, 28-32% 9, 32-34% 0, 34% and over (no three stars) 1"),
              std::string::npos)
        << text;
}

}  // namespace
