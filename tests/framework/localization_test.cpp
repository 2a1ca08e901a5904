/*
 * Checks the text table from parsing to lookup. Tab-separated text goes through ParseTable into a
 * list of languages, a Localization object holding that list is installed with Enable, and the
 * static calls then read the installed object and the current language. This state is shared by
 * the whole process, so the fixture installs a small table before a test and disables it
 * afterwards, while the tests that load the shipped table call Disable themselves. The remaining
 * cases cover the mapping of device languages, letter case, and the start-up choice kept in
 * SecurePrefs.
 */
#include "framework/localization.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/secure_prefs.h"
#include "platform/culture.h"

using brisvel::Localization;
namespace Log = engine::Log;
using engine::LogLevel;

namespace {

// Three languages; "coins" has a placeholder, "big" a German font factor.
const char* kFixture =
    "# notes are skipped\n"
    "id\tEN\tFR\tDE\tDE:scale\n"
    "coins\tYou have {{coins}} coins\tVous avez {{coins}} pièces\tDu hast {{coins}} Münzen\n"
    "big\tBig\tGrand\tGroß\t1.2\n"
    "two_lines\tone\\ntwo\tun\\ndeux\teins\\nzwei\n";

// Starts a test with an empty log and the three-language table. The tests count on the first
// column, EN, being current at that point.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Warning counts are compared exactly below, so lines left by an earlier test would
        // falsify them.
        Log::Clear();
        Use(kFixture);
    }
    void TearDown() override { Localization::Disable(); }
    // Replaces the whole installed table; TableFormat calls it again with its own text. A failed
    // ASSERT here returns from this function only, so a test body calling it would carry on with
    // the table it had before.
    static void Use(const std::string& table) {
        auto languages = Localization::ParseTable(table);
        ASSERT_TRUE(languages);
        auto asset = std::make_shared<Localization>();
        asset->languages = *languages;
        Localization::Enable(asset);
    }
};

TEST_F(LocalizationTest, PlaceholdersAreFilledLiterally) {
    struct Case {
        const char* text;
        std::optional<Localization::Values> data;
        const char* expected;
    };
    // An empty map and no map differ. With a map, a key it lacks becomes empty text, which leaves
    // two spaces in "You have  coins"; with nullopt the placeholder stays visible. In "{{{0}}}"
    // the inner pair of braces forms the placeholder and the outer ones are plain text, hence
    // "{X}".
    const Case cases[] = {
        {"You have {{coins}} coins", Localization::Values{{"coins", "50"}}, "You have 50 coins"},
        {"You have {{coins}} coins", Localization::Values{}, "You have  coins"},
        {"You have {{coins}} coins", std::nullopt, "You have {{coins}} coins"},
        {"{{a}}{{b}}{{a}}", Localization::Values{{"a", "1"}, {"b", "2"}}, "121"},
        // Values are copied as they stand: no pattern syntax, no second round of filling.
        {"cost {{0}}", Localization::Values{{"0", "$1 $& $$"}}, "cost $1 $& $$"},
        {"{{a}}", Localization::Values{{"a", "{{b}}"}, {"b", "B"}}, "{{b}}"},
        {"{{{0}}}", Localization::Values{{"0", "X"}}, "{X}"},
        // Not placeholders: no word, a character outside the word, unclosed.
        {"{{}} {{a-b}} {{a", Localization::Values{{"a", "X"}, {"a-b", "Y"}}, "{{}} {{a-b}} {{a"},
        {"第{{0}}关", Localization::Values{{"0", "12"}}, "第12关"},
    };
    for (const Case& c : cases) {
        // FillPlaceholders takes a map, so a row without one uses its text unchanged;
        // GetText("coins") below covers lookup without data.
        std::string got = c.data ? Localization::FillPlaceholders(c.text, *c.data) : c.text;
        EXPECT_EQ(got, c.expected) << c.text;
    }
    EXPECT_EQ(Localization::GetText("coins", {{"coins", "50"}}), "You have 50 coins");
    EXPECT_EQ(Localization::GetText("coins"), "You have {{coins}} coins");
    EXPECT_EQ(Localization::GetText("coins", Localization::Values{}), "You have  coins");
    // The overload with an index reads that language without switching to it: 2 is DE and 1 is FR,
    // in column order. A null pointer means no data, so the placeholder is kept.
    const Localization::Values v{{"coins", "7"}};
    EXPECT_EQ(Localization::GetText("coins", 2, &v), "Du hast 7 Münzen");
    EXPECT_EQ(Localization::GetText("coins", 1, nullptr), "Vous avez {{coins}} pièces");
    // True when the text holds a placeholder; an id the table lacks gives false rather than an
    // error.
    EXPECT_TRUE(Localization::IsDataRequired("coins"));
    EXPECT_FALSE(Localization::IsDataRequired("big"));
    EXPECT_FALSE(Localization::IsDataRequired("absent"));
}

// A missing id is no failure: the id itself is shown, its font factor is 1, and a warning is
// logged.
TEST_F(LocalizationTest, MissingIdWarnsAndGivesTheId) {
    EXPECT_EQ(Localization::GetText("no_such_text"), "no_such_text");
    EXPECT_EQ(Localization::GetText("no_such_text", {{"0", "1"}}), "no_such_text");
    EXPECT_EQ(Localization::GetText("no_such_text", 1, nullptr), "no_such_text");
    // One warning for each of the three calls above, so repeats are not suppressed and the index
    // overload warns as well.
    EXPECT_EQ(Log::Count(LogLevel::Warning, "String with ID no_such_text does not exist."), 3u);
    EXPECT_EQ(Localization::GetScale("no_such_text"), 1.f);
    EXPECT_FALSE(Localization::HasID("no_such_text"));
    EXPECT_TRUE(Localization::HasID("coins"));
    // Looking up an id that exists must leave no warning about it.
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "coins"));
}

TEST_F(LocalizationTest, SwitchingLanguagesWrapsAndAnnounces) {
    int raised = 0;
    // The handler holds a reference to the local counter, so it has to be removed before this test
    // returns.
    auto id = Localization::OnLanguageChanged.Add([&] { ++raised; });
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "FR");
    EXPECT_EQ(Localization::GetText("big"), "Grand");
    Localization::NextLanguage();
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "DE");
    EXPECT_EQ(Localization::GetScale("big"), 1.2f);
    Localization::NextLanguage();  // past the last: back to the first
    EXPECT_EQ(Localization::CurrentLanguage(), 0);
    Localization::ChangeLanguage("DE");
    Localization::ChangeLanguage("fr");  // names are case-sensitive: unknown means the first
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");
    // One announcement per successful switch: FR, DE, the wrap to EN, DE again, and the unknown
    // "fr" that falls back to EN.
    EXPECT_EQ(raised, 5);
    // Valid indexes here are 0 to 2. Unlike an unknown name, an index out of range throws, and the
    // current language stays as it was.
    EXPECT_THROW(Localization::ChangeLanguage(3), brisvel::LocalizationError);
    EXPECT_THROW(Localization::GetText("big", -1, nullptr), brisvel::LocalizationError);
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");
    Localization::OnLanguageChanged.Remove(id);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"EN", "FR", "DE"}));
}

TEST_F(LocalizationTest, TableFormat) {
    // The table begins with a UTF-8 byte order mark and mixes CRLF with LF line ends. Neither may
    // leak into a cell: the first header cell must still read "id", and the last one "FR" without
    // a carriage return.
    Use("\xEF\xBB\xBFid\tEN\tEN:scale\tFR\r\n"
        "a\tfirst\t0\tpremier\r\n"
        "b\tB\t-2\t\r\n"  // empty cell: b is missing in French
        "a\tsecond\tnan\tdeuxième\r\n"
        "t\ttab\\there \\\\n\n");
    EXPECT_EQ(Localization::GetText("a"), "second");  // a later row wins
    EXPECT_EQ(Localization::GetScale("a"), 1.f);      // factors of 0 or less, or junk, are 1
    EXPECT_EQ(Localization::GetScale("b"), 1.f);
    // The cell holds a backslash and t, which becomes a tab, and later two backslashes and n. The
    // pair turns into one backslash first, so the n after it is a plain letter and no line break.
    EXPECT_EQ(Localization::GetText("t"), "tab\there \\n");
    // This id belonged to the fixture's table. Enabling a new table replaces the old one rather
    // than merging with it, so the id is now missing.
    EXPECT_EQ(Localization::GetText("two_lines"), "two_lines");
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetText("a"), "deuxième");
    EXPECT_EQ(Localization::GetText("b"), "b");
    // The EN:scale column is not counted as a language, so index 1 is FR; without a scale column
    // of its own, FR has factor 1.
    EXPECT_EQ(Localization::GetScale("a", 1), 1.f);

    // A table without a header row starting with "id" gives no value, and lines starting with # do
    // not count as a header.
    EXPECT_FALSE(Localization::ParseTable("EN\tFR\nok\tOK\n"));
    EXPECT_FALSE(Localization::ParseTable("# only notes\n"));
    // With no table installed, the language list is empty but GetText throws, unlike the missing
    // id that merely warns. TearDown calls Disable a second time, so repeating it must do no harm.
    Localization::Disable();
    EXPECT_FALSE(Localization::IsReady());
    EXPECT_TRUE(Localization::Languages().empty());
    EXPECT_THROW(Localization::GetText("a"), brisvel::LocalizationError);
}

// Of the languages listed, only Chinese depends on the region: TW and HK give ZH-TW, while CN, SG
// and no region give ZH. An unsupported or empty language gives EN.
TEST(SystemLanguage, MapsDeviceLanguageToTableName) {
    struct Case {
        const char *language, *region, *name;
    };
    const Case cases[] = {
        {"en", "US", "EN"},    {"fr", "CA", "FR"},    {"de", "", "DE"},   {"ko", "KR", "KO"},
        {"ja", "JP", "JA"},    {"zh", "CN", "ZH"},    {"zh", "", "ZH"},   {"zh", "SG", "ZH"},
        {"zh", "TW", "ZH-TW"}, {"zh", "HK", "ZH-TW"}, {"es", "ES", "EN"}, {"", "", "EN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::SystemLanguageName(c.language, c.region), c.name)
            << c.language << "_" << c.region;
}

TEST(TextCase, FollowsUnicodeLetters) {
    // These accented letters take more than one byte in UTF-8, so converting byte by byte would
    // miss or damage them.
    EXPECT_EQ(Localization::ToUpper("niveau réussi: über ça"), "NIVEAU RÉUSSI: ÜBER ÇA");
    EXPECT_EQ(Localization::ToLower("ÉTOILES ÄÖÜ"), "étoiles äöü");
    // Scripts without letter case, digits and braces must come through untouched.
    EXPECT_EQ(Localization::ToUpper("第{{0}}关 レベル 레벨"), "第{{0}}关 レベル 레벨");
    // The byte 0xFF cannot occur in valid UTF-8. It is passed on as it is, and the letters on both
    // sides are still converted.
    EXPECT_EQ(Localization::ToUpper("bad \xFF byte"), "BAD \xFF BYTE");
}

// The shipped table: the seven languages, every id in each, same placeholders everywhere.
TEST(ShippedTable, EveryIdInEveryLanguage) {
    // The last check counts missing-id warnings from here on, so the log must start empty.
    Log::Clear();
    ASSERT_TRUE(Localization::LoadTable());
    const auto names = Localization::Languages();
    // The order matters too: the first entry is the fallback language, and names[l] below is
    // indexed in step with the parsed table.
    ASSERT_EQ(names, (std::vector<std::string>{"EN", "FR", "DE", "KO", "JA", "ZH", "ZH-TW"}));

    // Collects the keys between double braces as a set, so a translation may reorder or repeat
    // placeholders but not drop, add or rename one. For "{{a}} of {{b}}" it gives a and b.
    auto placeholders = [](const std::string& text) {
        std::set<std::string> keys;
        for (size_t i = text.find("{{"); i != std::string::npos; i = text.find("{{", i + 1)) {
            size_t e = text.find("}}", i);
            if (e != std::string::npos) keys.insert(text.substr(i + 2, e - i - 2));
        }
        return keys;
    };
    // Parsed again to reach the cells themselves: GetText would return the id for a gap and hide
    // it. Dereferencing the read result relies on LoadTable having succeeded above.
    auto table = Localization::ParseTable(*engine::Resources::ReadText(Localization::kTableAsset));
    ASSERT_TRUE(table);
    std::set<std::string> ids;
    // The ids are gathered from all languages, so one that stands in a single column is still
    // demanded of the others.
    for (const auto& language : *table)
        for (const auto& item : language.items) ids.insert(item.id);
    for (size_t l = 0; l < table->size(); ++l) {
        auto map = (*table)[l].ItemMap();
        auto english = (*table)[0].ItemMap();
        for (const std::string& id : ids) {
            auto it = map.find(id);
            // Must stop the test here, because the iterator is dereferenced on the next lines.
            ASSERT_NE(it, map.end()) << names[l] << " lacks " << id;
            EXPECT_FALSE(it->second.text.empty()) << names[l] << " " << id;
            // The subscript would insert an empty item for an unknown id. The first pass checks
            // English itself, so by the time other languages are compared, each id is known to be
            // there.
            EXPECT_EQ(placeholders(it->second.text), placeholders(english[id].text))
                << names[l] << " " << id;
        }
    }

    // Ids the screens and alerts ask for by name.
    const char* required[] = {"ok",
                              "yes",
                              "no",
                              "cancel",
                              "hint",
                              "no_hint",
                              "error",
                              "unknown_error",
                              "whoops",
                              "rewarded_ad_error",
                              "reward",
                              "reward_watch_video",
                              "free_prize_glass_2",
                              "free_prize_pencil_2",
                              "level_title",
                              "not_enough_stars",
                              "collect_stars_to_unlock",
                              "quit",
                              "quit_confirm",
                              "precise_quit_confirm",
                              "rate_us_title",
                              "rate_us_content",
                              "rate_us_rate_now",
                              "rate_us_decline",
                              "rate_us_remind",
                              "save",
                              "cloud_save_success",
                              "cloud_save_error",
                              "load",
                              "Load",
                              "load_progress_confirm",
                              "cloud_load_no_data",
                              "cloud_load_success",
                              "vip",
                              "vip_not_ready",
                              "claim",
                              "plus_coins",
                              "day_level",
                              "days_left",
                              "mooncake2019_tutorial",
                              "loading_ellipsis",
                              "locked",
                              "locked_description",
                              "challenge_unlock",
                              "dont_drop_title",
                              "flippy_glass_title",
                              "precise_title",
                              "challenge_reset_confirm",
                              "music",
                              "音量",
                              "on",
                              "off"};
    // Ids are case-sensitive, which is why "load" and "Load" are both listed.
    for (const char* id : required) EXPECT_TRUE(ids.count(id)) << id;
    // The callers of these ids pass values; a text without a placeholder would drop them without
    // any warning.
    for (const char* id : {"level_title", "reward_watch_video", "plus_coins", "day_level",
                           "days_left", "collect_stars_to_unlock", "challenge_unlock"})
        EXPECT_TRUE(Localization::IsDataRequired(id)) << id;

    EXPECT_EQ(Localization::GetText("level_title", {{"0", "7"}}), "Level 7");
    EXPECT_EQ(Localization::GetText("rewarded_ad_error"),
              "We are having trouble connecting to the network.\n"
              "Please check your connection or try again later.");
    Localization::ChangeLanguage("ZH-TW");
    EXPECT_EQ(Localization::GetText("level_title", {{"0", "7"}}), "第7關");
    EXPECT_EQ(Log::Count(LogLevel::Warning, "does not exist"), 0u);
    Localization::Disable();
}

}  // namespace

namespace {

// The start-up choice: the stored name wins; otherwise the device's language, which is stored.
TEST(SavedLanguage, StoredElseDeviceThenStored) {
    // Both the table and the store must be ready before ApplySavedLanguage, which reads a name
    // from one and looks it up in the other.
    ASSERT_TRUE(Localization::LoadTable());
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);

    // With no name stored, the device decides: zh with region HK maps to ZH-TW, and that name is
    // then written to the store.
    platform::Culture::SetDevice("zh_HK.UTF-8");
    Localization::ApplySavedLanguage();
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "ZH-TW");
    EXPECT_EQ(brisvel::SecurePrefs::GetString("language"), "ZH-TW");

    platform::Culture::SetDevice("de_DE.UTF-8");
    // The stored KO must beat the German device.
    brisvel::SecurePrefs::SetString("language", "KO");
    Localization::ApplySavedLanguage();
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "KO");

    // A name the table lacks gives the first language and stays stored as it was.
    brisvel::SecurePrefs::SetString("language", "XX");
    Localization::ApplySavedLanguage();
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN");
    EXPECT_EQ(brisvel::SecurePrefs::GetString("language"), "XX");

    // Removing the name opens the device path again. Portuguese is not supported, so EN is chosen
    // and, this time, stored.
    brisvel::SecurePrefs::DeleteKey("language");
    platform::Culture::SetDevice("pt_BR.UTF-8");
    Localization::ApplySavedLanguage();
    EXPECT_EQ(brisvel::SecurePrefs::GetString("language"), "EN");

    // Device language, store and table outlive the test, so each is put back for the tests that
    // follow.
    platform::Culture::SetDevice("C");
    brisvel::SecurePrefs::Reset();
    Localization::Disable();
}

}  // namespace
