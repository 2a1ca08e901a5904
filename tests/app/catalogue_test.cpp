// The level catalogue: which names are main levels, how boss and challenge levels map to
// classic numbers, and the mode factory.
#include "support/session_fixture.h"

#include <optional>
#include <set>

#include "app/level_catalogue.h"
#include "engine/core/resources.h"
#include "simulation/items/glass.h"
#include "support/scratch_assets.h"

namespace session_test {
namespace {

using veved::AppController;

// Builds the controller by hand from invented names, so most tests here do not depend on which
// level texts are shipped.
class CatalogueTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        auto* go = engine::GameObject::Create("App");
        app = go->AddComponent<AppController>();
        std::vector<std::string> names;
        for (int i = 1; i <= 250; ++i) names.push_back("level_" + std::to_string(i));
        app->controlLevelList = veved::LevelList("main", names);
        // Leaves 249 names, with "level_3" in second place. The second name therefore tells which
        // of the two lists is in use.
        names.erase(names.begin() + 1);  // the variant lacks "level_2"
        app->variantCLevelList = veved::LevelList("main", names);
        // Comes after both lists are set, because the main list that the tests read is built from
        // them.
        app->OnSecurePrefsInitialized();
    }
    std::string Name(int64_t n) const { return app->mainLevelList.GetLevelName(n); }
    AppController* app = nullptr;
};

TEST_F(CatalogueTest, BossAndChallengeLevelsAreTakenOutOfTheMainList) {
    // 250 names less 5 boss and 18 challenge levels leave 227.
    EXPECT_EQ(app->LevelCount(), 250 - 5 - 18);
    EXPECT_EQ(app->GetLevelCount("main"), app->LevelCount());
    EXPECT_EQ(app->GetLevelCount("challenge"), 18);
    // A part-filled chapter counts: 227 levels in tens make 22 full chapters and one of seven.
    EXPECT_EQ(app->ChapterCount(), 23);
    for (int64_t n = 1; n <= app->LevelCount(); ++n)
        for (const char* gone : {"level_52", "level_64", "level_81", "level_85", "level_94",
                                 "level_131", "level_152", "level_101"})
            ASSERT_NE(Name(n), gone) << n;
    EXPECT_EQ(Name(51), "level_51");
    EXPECT_EQ(Name(52), "level_53") << "the first removal shifts what follows";
    EXPECT_EQ(Name(1000), Name(app->LevelCount())) << "past the end: the last level";
    EXPECT_EQ(AppController::ConvertFromBossLevelToMainLevel(1), 52);
    EXPECT_EQ(app->ConvertFromChallengeLevelToMainLevel(1), 131);
    // Challenge levels do not follow number order: the last one is 152, although higher classic
    // numbers are also in use. Do not sort them, or players' challenge numbers would point to
    // other levels.
    EXPECT_EQ(app->ConvertFromChallengeLevelToMainLevel(18), 152);
}

TEST_F(CatalogueTest, RemoteSwitchesChangeTheList) {
    // "b" starts at level_10, so nine more names go and 218 remain. "C" uses the list without
    // level_2 and keeps 226. A blank variant keeps the control list, and with boss levels switched
    // off only the 18 challenge levels are taken out.
    struct Case {
        const char* variant;
        int32_t bossEnabled;
        int64_t count;
        const char* first;
        const char* second;
    } cases[] = {
        {"C", 1, 249 - 23, "level_1", "level_3"},  // upper case still picks the variant
        {"b", 1, 250 - 23 - 9, "level_10", "level_11"},
        {" ", 0, 250 - 18, "level_1", "level_2"},  // boss levels stay main levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        brisvel::RemoteVars::ForceSet("levelVariant", c.variant);
        brisvel::RemoteVars::ForceSet("BossLevel_enabled", c.bossEnabled);
        // Forced values change nothing until the list is built again, so this must come before the
        // counts are read.
        app->ValidateMainLevelList();
        EXPECT_EQ(app->LevelCount(), c.count);
        EXPECT_EQ(Name(1), c.first);
        EXPECT_EQ(Name(2), c.second);
    }
    EXPECT_EQ(AppController::ConvertFromBossLevelToMainLevel(1), 52) << "boss levels still load";
    brisvel::RemoteVars::ForceSet("BossLevel_003", "85");
    EXPECT_EQ(AppController::ConvertFromBossLevelToMainLevel(3), 85);
    brisvel::RemoteVars::ForceSet("BossLevel_003", "Classic");
    // A value without a readable number falls back to level 1.
    EXPECT_EQ(AppController::ConvertFromBossLevelToMainLevel(3), 1);
}

TEST_F(CatalogueTest, ClassicNumbersOfNames) {
    using veved::level_catalogue::ReadClassicNumber;
    // Leading zeros do not make the number octal: 052 is 52. The number may also stand alone or
    // between underscores, as "a_7_b" shows, but "x1" is not taken as 1.
    EXPECT_EQ(ReadClassicNumber("ClassicLevel_052")->number, 52);
    EXPECT_EQ(ReadClassicNumber("Level_131")->number, 131);
    EXPECT_EQ(ReadClassicNumber("85")->number, 85);
    EXPECT_EQ(ReadClassicNumber("a_7_b")->number, 7);
    EXPECT_FALSE(ReadClassicNumber("Level_"));
    EXPECT_FALSE(ReadClassicNumber("Level_x1"));
    EXPECT_FALSE(ReadClassicNumber(""));
}

TEST_F(CatalogueTest, LoadersGiveFreshModesTheirScreensAndTheShippedTexts) {
    auto a = AppController::LoadFlow("main");
    // Loaded twice to show that each call makes a new mode object, so no state passes from one
    // play to the next.
    auto b = AppController::LoadFlow("main");
    ASSERT_TRUE(dynamic_cast<veved::flows::MainFlow*>(a.get()));
    EXPECT_NE(a.get(), b.get());
    EXPECT_FALSE(AppController::LoadFlow("no_such_class"));
    // value_or turns a missing view into an empty string, so the check fails cleanly instead of
    // reading an empty optional.
    EXPECT_EQ(AppController::LoadView("main").value_or(""), "Views/main");
    EXPECT_FALSE(AppController::LoadView("no_such_class"));

    // The shipped main levels, through the preset list built from their count text.
    app->controlLevelList = AppController::PresetLevelList("main");
    app->ValidateMainLevelList();
    const int64_t count = veved::level_catalogue::ReadCount("main");
    ASSERT_GE(count, 2);
    // Counts only the numbers that the shipped count reaches, so the test holds for a shorter
    // catalogue too. With a count of 100 it would be 5, for 52, 64, 81, 85 and 94.
    int64_t taken = 0;  // the boss and challenge levels among them
    for (int64_t n : {52,  64,  81,  85,  94,  101, 107, 118, 122, 129, 131, 139,
                      143, 148, 152, 154, 163, 168, 172, 177, 181, 184, 196})
        taken += n <= count;
    EXPECT_EQ(app->LevelCount(), count - taken);
    EXPECT_EQ(app->LoadLevel("main", 1), engine::Resources::ReadText("Levels/main/level_1"));
    // Loading stops at the last main level just as naming does, so a level number that is too high
    // still gives a playable text.
    EXPECT_EQ(app->LoadLevel("main", 100000), app->LoadLevel("main", app->LevelCount()));
    EXPECT_FALSE(app->LoadLevel("no_such_class", 1));
    EXPECT_EQ(app->GetLevelCount("no_such_class"), 0);
}

TEST_F(CatalogueTest, PresetListsComeFromTheirShippedTexts) {
    auto control = AppController::PresetLevelList("main", "list_control");
    auto variant = AppController::PresetLevelList("main", "list_variant_c");
    // Stops here if the list is shorter, because a number past the end gives the last level and
    // the comparison with the eighth name would mean little.
    ASSERT_GE(control.LevelCount(), 8);
    EXPECT_EQ(control.GetLevelName(1), "level_1");
    EXPECT_EQ(variant.LevelCount(), control.LevelCount());
    // Both lists have the same length but another order: the variant's fifth level is the
    // control's eighth.
    EXPECT_EQ(variant.GetLevelName(5), control.GetLevelName(8));
    // A list that isn't shipped falls back to the count-based one.
    auto fallback = AppController::PresetLevelList("main", "no_such_list");
    EXPECT_EQ(fallback.LevelCount(), AppController::PresetLevelList("main").LevelCount());
}

// The shipped catalogue as the game builds it: the boss and challenge levels are classic texts
// that exist, none of them is also a main level, and a full sequence leaves whole chapters.
TEST_F(CatalogueTest, TheShippedCatalogueNamesRealLevelsInWholeChapters) {
    app->controlLevelList = AppController::PresetLevelList("main", "list_control");
    app->variantCLevelList = AppController::PresetLevelList("main", "list_variant_c");
    app->ValidateMainLevelList();
    const int64_t count = veved::level_catalogue::ReadCount("main");
    std::set<std::string> kept;
    for (int64_t k = 1; k <= 5; ++k) {
        const int64_t n = AppController::ConvertFromBossLevelToMainLevel(k);
        // 1 is what an unreadable boss name falls back to, so a result above 1 shows that the name
        // was really read.
        EXPECT_GT(n, 1) << "boss " << k;
        EXPECT_TRUE(app->LoadLevel("boss", k)) << "boss " << k << " is classic level " << n;
        kept.insert("level_" + std::to_string(n));
    }
    ASSERT_EQ(app->TotalChallengeLevels(), 18);
    for (int64_t k = 1; k <= 18; ++k) {
        EXPECT_TRUE(app->LoadLevel("challenge", k)) << "challenge " << k;
        kept.insert("level_" + std::to_string(app->ConvertFromChallengeLevelToMainLevel(k)));
    }
    // A set drops repeats, so 5 boss and 18 challenge levels give 23 names only if none is shared,
    // within a mode or between the two.
    EXPECT_EQ(kept.size(), 23u) << "no classic level is used twice";
    for (int64_t n = 1; n <= app->LevelCount(); ++n) {
        EXPECT_FALSE(kept.count(Name(n))) << "main " << n << " is " << Name(n);
        EXPECT_TRUE(app->LoadLevel("main", n)) << "main " << n;
    }
    // Every boss and challenge level is a classic one of the count: the main sequence is then
    // whole, 200 levels in chapters of ten.
    int64_t highest = 0;
    // substr(6) skips "level_", so "level_131" gives 131.
    for (const auto& name : kept) highest = std::max<int64_t>(highest, std::stoll(name.substr(6)));
    // With a smaller count some of the 23 would lie outside the main list and never be taken out
    // of it, so count - 23 would be wrong and the check is skipped.
    if (count >= highest) {
        EXPECT_EQ(app->LevelCount(), count - 23);
        EXPECT_EQ(app->LevelCount() % AppController::LevelsPerChapter, 0) << count;
    }
}

TEST_F(CatalogueTest, CurrentLevelIsStoredPerClass) {
    // Must run before the stored value is read below, since this call is what writes the missing
    // level.
    EXPECT_EQ(AppController::CurrentLevel(), 1);
    EXPECT_EQ(brisvel::SecurePrefs::GetLong("legacy_level"), 1) << "a missing level is stored as 1";
    AppController::ChooseLevel(7);
    // Another class has its own key, so storing 3 here must leave the main level at 7.
    AppController::ChooseLevel("bonus", 3);
    EXPECT_EQ(AppController::CurrentLevel(), 7);
    EXPECT_EQ(brisvel::SecurePrefs::GetLong("level_bonus"), 3);
    EXPECT_EQ(app->CurrentLevelID(), "10007");
}

// Count texts in a scratch assets folder whose preset lists are missing, so the main list is
// built from the count: "main" holds level_1 to level_3, "gappy" level_1, level_2 and level_4,
// "none" nothing. A bad count gives one error line and the levels that exist; the game still
// starts on a built level.
class CountTest : public SessionTest {};

TEST_F(CountTest, CountTextsAreBoundedByTheLevelsThatExist) {
    scratch::ScratchAssets assets;
    for (int i = 1; i <= 3; ++i)
        assets.Copy("Levels/main/level_" + std::to_string(i),
                    "Levels/main/level_" + std::to_string(i));
    // All three copies hold the text of level_1, since only their names matter here. The gap at
    // level_3 is what the "gappy" row tests.
    for (int i : {1, 2, 4})
        assets.Copy("Levels/main/level_1", "Levels/gappy/level_" + std::to_string(i));
    // A marker, not a count text: a row holding it gets a folder at the count's path instead of a
    // file.
    const std::string kFolder = "<folder>";
    struct Row {
        const char* levelClass;
        std::optional<std::string> count;  // none: no count text
        int64_t levels;
        std::vector<std::string> errors;
    };
    const std::string q = "Level count \"Levels/main/count\" ";
    const std::vector<Row> rows = {
        {"main", "3", 3, {}},
        {"main", " 2\n", 2, {}},
        {"main",
         "100000000",
         3,
         {q + "says 100000000 but 3 levels exist in a row from level_1; using 3."}},
        {"main", std::nullopt, 3, {q + "is missing; using the 3 levels found."}},
        {"main", "lots", 3, {q + "is not a level count (\"lots\"); using the 3 levels found."}},
        {"main", "", 3, {q + "is not a level count (\"\"); using the 3 levels found."}},
        {"main", "-2", 3, {q + "is not a level count (\"-2\"); using the 3 levels found."}},
        {"main",
         "99999999999999999999",
         3,
         {q + "is not a level count (\"99999999999999999999\"); using the 3 levels found."}},
        {"main", "0", 3, {q + "says 0; using the 3 levels found."}},
        {"main", "3\x01", 3, {q + "is not a level count (\"3\\x01\"); using the 3 levels found."}},
        {"main",
         kFolder,
         3,
         {"Asset \"Levels/main/count\" is a folder, not a text.",
          q + "is missing; using the 3 levels found."}},
        {"gappy",
         "4",
         2,
         {"Level count \"Levels/gappy/count\" says 4 but 2 levels exist in a row from level_1; "
          "using 2."}},
        {"none", std::nullopt, 0, {}},
    };
    for (const Row& row : rows) {
        const std::string path = std::string("Levels/") + row.levelClass + "/count";
        SCOPED_TRACE(std::string(row.levelClass) + " count " + row.count.value_or("(none)"));
        // Clears what the row before left, so a row without a count really finds none.
        assets.Remove(path);
        // An empty optional never equals a string, so a row without a count takes neither branch
        // and the path stays empty.
        if (row.count == kFolder) assets.Folder(path);
        else if (row.count) assets.Write(path, *row.count);

        engine::Log::Clear();
        // The result is the smaller of the stated count and the unbroken run from level_1. " 2\n"
        // gives 2, 100000000 gives 3, and "gappy" says 4 but stops at 2. A text that is no
        // positive number gives the whole run.
        EXPECT_EQ(veved::level_catalogue::ReadCount(row.levelClass), row.levels);
        // The full list is compared, so a good count must log no error and a bad one no line
        // beyond those listed.
        EXPECT_EQ(scratch::ErrorLines(), row.errors);
        // The other classes test only the reader; the game start below plays the main levels.
        if (std::string(row.levelClass) != "main") continue;

        // The game as it starts, with the preset lists missing.
        engine::Engine::Reset();
        // Clears the lines of the direct read above, so the errors looked for below must come from
        // the game's own start.
        engine::Log::Clear();
        Play(1);
        auto* app = AppController::Instance();
        // Stops the test if the start failed, since app is dereferenced next.
        ASSERT_TRUE(app && Game() && Level());
        EXPECT_EQ(app->LevelCount(), row.levels);
        EXPECT_EQ(app->LoadLevel("main", 1), engine::Resources::ReadText("Levels/main/level_1"));
        EXPECT_FALSE(engine::FindAll<veved::items::Glass>().empty()) << "level 1 is built";
        for (const auto& e : row.errors)
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, e)) << e;
        // Shows that the start never asked for a level beyond those that exist, even when the
        // count text promised more.
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "No level text"));
    }
}

}  // namespace
}  // namespace session_test
