/*
 * Checks the component that keeps a Text label in step with the current language. A refresh looks
 * up the label's ID in the installed Localization table, fills in its data, applies the letter
 * case, writes the result to the Text on the same object and adjusts the font size by the
 * language's factor. Refreshes come from enabling, from Start, from a language switch and from
 * direct calls. The tests also cover a table that cannot be loaded and, at the end, draw real
 * frames in the shipped languages.
 */
#include "framework/localized_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/localization.h"

using brisvel::Localization;
using brisvel::LocalizedText;
namespace Log = engine::Log;
using engine::LogLevel;

namespace {

// Gives a test a two-language table with EN current, and an empty scene for its labels. Only FR
// has font factors: 1.2 for "title" and an unusable 0 for "broken".
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Log::Clear();
        auto languages = Localization::ParseTable(
            "id\tEN\tFR\tFR:scale\n"
            "title\tBig title\tGrand titre\t1.2\n"
            "score\tScore {{n}} of {{max}}\tScore {{n}} sur {{max}}\n"
            "broken\tBroken\tCassé\t0\n");
        ASSERT_TRUE(languages);
        auto table = std::make_shared<Localization>();
        table->languages = *languages;
        Localization::Enable(table);
        // The scene's builder does nothing; the scene exists so that the labels created by a test
        // have one to live in.
        engine::SceneManager::Register("Texts", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Texts", false);
    }
    // The objects go first, so that no label is still alive when the table is taken away.
    void TearDown() override {
        engine::Engine::Reset();
        Localization::Disable();
    }
    // A label with its LocalizedText, made inactive first so the fields are set before enable.
    static LocalizedText* Label(const std::string& id, float fontSize = 40) {
        auto* go = engine::GameObject::Create("label");
        go->SetActive(false);
        go->AddComponent<engine::ui::Text>()->fontSize = fontSize;
        auto* lt = go->AddComponent<LocalizedText>();
        lt->ID = id;
        // Enabling refreshes the label at once, so a test can read its text without stepping a
        // frame.
        go->SetActive(true);
        return lt;
    }
    static engine::ui::Text* TextOf(LocalizedText* lt) {
        return lt->gameObject()->GetComponent<engine::ui::Text>();
    }
};

// The size is changed in place, so lastScale has to remember the factor already contained in it.
// From 40 with factor 1, French gives 40 * 1.2 = 48; refreshing again must not give 57.6, and
// returning to factor 1 gives 40 again.
TEST_F(LocalizedTextTest, FontFactorAppliesOnceAndUndoes) {
    LocalizedText* lt = Label("title");
    EXPECT_EQ(TextOf(lt)->text, "Big title");
    EXPECT_EQ(TextOf(lt)->fontSize, 40);
    Localization::ChangeLanguage("FR");  // factor 1.2
    EXPECT_EQ(TextOf(lt)->text, "Grand titre");
    EXPECT_EQ(TextOf(lt)->fontSize, 48);
    lt->Refresh();
    engine::Engine::StepFrames(1);  // Start refreshes too
    EXPECT_EQ(TextOf(lt)->fontSize, 48);
    Localization::ChangeLanguage("EN");
    EXPECT_EQ(TextOf(lt)->fontSize, 40);

    // A factor of 0 in the table, or a label left with 0, counts as 1.
    LocalizedText* broken = Label("broken", 30);
    // Neither zero may reach the size: 30 has to stay 30, and lastScale is left at a usable 1.
    broken->lastScale = 0;
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(TextOf(broken)->text, "Cassé");
    EXPECT_EQ(TextOf(broken)->fontSize, 30);
    EXPECT_EQ(broken->lastScale, 1.f);
}

TEST_F(LocalizedTextTest, CaseDataAndLanguageIndex) {
    // The label is enabled with an empty ID; the fields set afterwards are brought in by the
    // explicit Refresh.
    LocalizedText* lt = Label("");
    lt->data = {{"n", "3"}, {"max", "$1"}};
    lt->textCase = LocalizedText::TextCase::UpperCase;
    lt->ID = "score";
    lt->Refresh();
    // The keys n and max are found although the result is in capitals, so filling comes before the
    // case change. The value "$1" is copied literally.
    EXPECT_EQ(TextOf(lt)->text, "SCORE 3 OF $1");
    lt->textCase = LocalizedText::TextCase::LowerCase;
    lt->Refresh(1);  // French, whatever the current language
    EXPECT_EQ(TextOf(lt)->text, "score 3 sur $1");
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");

    // The data is a list of pairs, so it can hold a key twice. Refresh throws instead of picking
    // one of the values.
    lt->data.push_back({"n", "4"});  // a key given twice
    EXPECT_THROW(lt->Refresh(), brisvel::LocalizationError);
}

TEST_F(LocalizedTextTest, MissingIdShowsIdAndWarnsEachRefresh) {
    LocalizedText* lt = Label("nowhere");
    EXPECT_EQ(TextOf(lt)->text, "nowhere");
    // Enabling may refresh more than once, so the count so far is taken as the base and only the
    // growth is exact.
    const size_t before = Log::Count(LogLevel::Warning, "String with ID nowhere does not exist.");
    EXPECT_GE(before, 1u);
    lt->Refresh();
    lt->Refresh();
    EXPECT_EQ(Log::Count(LogLevel::Warning, "String with ID nowhere does not exist."), before + 2);
}

TEST_F(LocalizedTextTest, FollowsSwitchesAndReenables) {
    LocalizedText* shown = Label("title");
    LocalizedText* hidden = Label("title");
    LocalizedText* faulty = Label("score");
    // Set after the label was enabled, so the duplicate key first causes an error in the switch
    // below.
    faulty->data = {{"n", "1"}, {"n", "2"}};
    hidden->gameObject()->SetActive(false);
    int raised = 0;
    auto id = Localization::OnLanguageChanged.Add([&] {
        ++raised;
        EXPECT_EQ(TextOf(shown)->text, "Grand titre");  // labels are refreshed first
    });
    // Goes from EN to FR. The faulty label's exception must be caught per label; otherwise it
    // would stop the remaining refreshes and the announcement.
    Localization::NextLanguage();
    Localization::OnLanguageChanged.Remove(id);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "given twice"));  // logged, the rest went on
    // An inactive label is skipped by the switch and catches up, text and font size alike, when it
    // is enabled again.
    EXPECT_EQ(TextOf(hidden)->text, "Big title");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(hidden)->text, "Grand titre");
    EXPECT_EQ(TextOf(hidden)->fontSize, 48);

    Localization::Disable();
    Log::Clear();
    // Without a table, Refresh warns and keeps the last text, whereas GetText throws in that
    // state.
    shown->Refresh();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Localization instance does not exist"));
    EXPECT_EQ(TextOf(shown)->text, "Grand titre");
}

// Draws a label of the shipped table in each language headless and keeps the frames as
// /tmp/veved_text_<language>.png for a look; each must put ink on the screen, and differently.
// A language table that cannot be used costs one error line, not the level: labels and code
// show each id as its own text, and the no-advert alert keeps its English.
TEST_F(LocalizedTextTest, AnUnusableTableShowsIdsAndKeepsTheAlertsEnglish) {
    namespace fs = std::filesystem;
    // A table of nullopt means that no file is written at all, which is a different case from an
    // empty file.
    struct Case {
        const char* name;
        std::optional<std::string> table;
        const char* error;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "Language table not found: Localization/table.tsv"},
        {"empty", "", "Language table: no header row."},
        {"notes and blank lines only", "# texts\n\n\r\n", "Language table: no header row."},
        {"no header", "ok\tOK\tOui\n", "Language table: the header must start with \"id\"."},
        {"a header naming no language", "id\t\tEN:scale\nok\t\t1\n",
         "Language table: the header names no language."},
    };
    // mkdtemp overwrites the X characters with the name it chose, so this must be a writable array
    // and not a pointer to a literal.
    char root[] = "/tmp/veved_table_XXXXXX";
    ASSERT_TRUE(mkdtemp(root));
    // The assets root is global. It is kept here and put back below, because later tests load the
    // shipped table through it.
    const std::string shipped = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(root);
    const fs::path file = fs::path(root) / Localization::kTableAsset;
    fs::create_directories(file.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the previous case, so that no case reads another one's table.
        fs::remove(file);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // LoadTable reads it.
        if (c.table) std::ofstream(file) << *c.table;
        Log::Clear();
        EXPECT_FALSE(Localization::LoadTable());
        EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1u);
        EXPECT_EQ(Log::Count(LogLevel::Error, c.error), 1u);
        // LoadTable reports failure and still installs a fallback table; without one, the GetText
        // calls below would throw.
        ASSERT_TRUE(Localization::IsReady());
        EXPECT_EQ(TextOf(Label("level_title"))->text, "level_title");
        EXPECT_EQ(TextOf(Label("whoops"))->text, "Whoops!");
        EXPECT_EQ(Localization::GetText("level_title", {{"0", "3"}}), "level_title");
        EXPECT_EQ(Localization::GetText("rewarded_ad_error"),
                  "We are having trouble connecting to the network.\n"
                  "Please check your connection or try again later.");
        EXPECT_EQ(Localization::GetText("ok", 0, nullptr), "Ok");
        // The fallback has a single language, so moving on wraps to EN, and the unknown name FR
        // gives the first language, EN again.
        Localization::NextLanguage();
        Localization::ChangeLanguage("FR");
        EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");
        EXPECT_FALSE(Log::Contains(LogLevel::Warning, "does not exist"));
        EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1u);
    }
    engine::Resources::SetAssetsRoot(shipped);
    fs::remove_all(root);
}

TEST(LocalizedTextRender, EveryLanguageDraws) {
    // The display may already be open from an earlier test, in which case it is used as it is.
    if (!engine::Display::IsOpen()) {
        ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 480, .height = 160}));
    }
    engine::Engine::Reset();
    ASSERT_TRUE(Localization::LoadTable());
    engine::SceneManager::Register("TextRender", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("TextRender", false);
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = {1, 1, 1, 1};
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    canvas->referenceResolution = {480, 160};
    auto* rect = engine::ui::CreateRect("label", canvas->gameObject());
    rect->Stretch();
    auto* text = rect->gameObject()->AddComponent<engine::ui::Text>();
    text->color = {0, 0, 0, 1};
    text->fontSize = 30;
    auto* lt = rect->gameObject()->AddComponent<LocalizedText>();
    lt->ID = "rewarded_ad_error";
    // Lets Start and the first update run before anything is drawn.
    engine::Engine::StepFrames(1);

    std::set<std::vector<uint8_t>> frames;
    for (const std::string& language : Localization::Languages()) {
        // The switch refreshes the label straight away, so drawing can follow without stepping a
        // frame.
        Localization::ChangeLanguage(language);
        engine::RenderSystem::DrawFrame();
        auto picture = engine::Screenshot::Capture();
        ASSERT_TRUE(picture);
        int ink = 0;
        // The text is black on white, so a pixel with red below 128 counts as ink; each comparison
        // adds 0 or 1.
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) ink += picture->at(x, y).r < 128;
        EXPECT_GT(ink, 500) << language;
        picture->SavePng("/tmp/veved_text_" + language + ".png");
        // Keeps the whole picture, four bytes per pixel. Equal pictures collapse in the set, so a
        // size of 7 proves that no two languages looked the same, as they would if each showed the
        // bare id.
        frames.insert(std::vector<uint8_t>(
            picture->data(), picture->data() + picture->width() * picture->height() * 4));
    }
    EXPECT_EQ(frames.size(), 7u);
    engine::Engine::Reset();
    Localization::Disable();
}

}  // namespace
