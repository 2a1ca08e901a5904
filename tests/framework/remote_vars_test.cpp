/*
 * Checks variables that have a built-in default and can be overridden by a remote configuration.
 * Add registers an id with its default and type, Load and ForceSet bring in new values, which are
 * kept as text in SecurePrefs under "RemoteVars_" plus the id, and Get reads the text back as the
 * wanted type. A usable stored text wins over the default, also after a restart. The store has to
 * be open before Load.
 */
#include "framework/remote_vars.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace {

using brisvel::RemoteVars;
using brisvel::RemoteVarsError;
using brisvel::SecurePrefs;
using engine::LogLevel;

using RemoteVarsTest = storetest::StoreTest;

TEST_F(RemoteVarsTest, CollectionAndKeyFoldIntoOneCamelCaseId) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ads", "interstitial_repeat", "adsInterstitialRepeat"},
        {"game", "sim_max_duration", "gameSimMaxDuration"},
        {"free_prize", "min_star", "freePrizeMinStar"},
        {"hint", "price", "hintPrice"},
        {"valentine", "start", "valentineStart"},
        {"c", "x_y", "cXY"},
        {"c", "a.b", "cAB"},
        {"a__b_", "keep_CaSe_", "aBKeepCaSe"},
        {"i", "i_i", "iII"},
    };
    // Separators are dropped and the letter after each is raised, the key's first letter included,
    // while existing capitals stay: "a__b_" with "keep_CaSe_" gives "aBKeepCaSe".
    for (const auto& [collection, key, id] : cases)
        EXPECT_EQ(RemoteVars::ConvertLegacyId(collection, key), id) << collection << " " << key;

    RemoteVars::Add("game", "sim_max_duration", 10.5f);
    // The two-part form and the folded id reach the same variable.
    EXPECT_EQ(RemoteVars::Get<float>("gameSimMaxDuration"), 10.5f);
    EXPECT_EQ(RemoteVars::Get<float>("game", "sim_max_duration"), 10.5f);
}

TEST_F(RemoteVarsTest, TheStoredCopyBeatsTheDefaultAcrossRuns) {
    // Written before Add, as if left by an earlier run, so the 7 must win over the default 3.
    SecurePrefs::SetString("RemoteVars_X", "7");
    RemoteVars::Add("X", 3);
    RemoteVars::Add("Y", int64_t(1) << 40);
    RemoteVars::Add("Z", "text");
    EXPECT_EQ(RemoteVars::Get<int32_t>("X"), 7);
    EXPECT_EQ(RemoteVars::Get<int64_t>("Y"), int64_t(1) << 40);
    EXPECT_EQ(RemoteVars::Get<std::string>("Z"), "text");

    // The callback is asked per variable and gets the current text; returning that text leaves the
    // variable unchanged.
    RemoteVars::Load([](const std::string& id, const std::string& current) {
        return id == "X" ? std::string("12") : current;
    });
    RemoteVars::Load({{"Z", "remote"}});
    EXPECT_EQ(RemoteVars::Get<int32_t>("X"), 12);
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_X"), "12");
    EXPECT_EQ(RemoteVars::Get<std::string>("Z"), "remote");
    EXPECT_EQ(RemoteVars::Get<int64_t>("Y"), int64_t(1) << 40);  // not in the configuration

    RemoteVars::ForceSet("Y", int64_t(5));
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_Y"), "5");

    // Drops the registered variables but not the stored texts, so adding X again with 3 finds the
    // "12" from before.
    RemoteVars::Reset();  // the next run
    RemoteVars::Add("X", 3);
    RemoteVars::Add("Y", int64_t(0));
    EXPECT_EQ(RemoteVars::Get<int32_t>("X"), 12);
    EXPECT_EQ(RemoteVars::Get<int64_t>("Y"), 5);
    // An id can be registered once per run; the second Add throws and leaves the value alone.
    EXPECT_THROW(RemoteVars::Add("X", 4), RemoteVarsError);
    EXPECT_EQ(RemoteVars::Get<int32_t>("X"), 12);
}

TEST_F(RemoteVarsTest, AnUnknownIdLogsAnErrorAndChangesNothing) {
    EXPECT_EQ(RemoteVars::Get<int32_t>("nope"), 0);
    EXPECT_EQ(RemoteVars::Get<float>("ads", "none"), 0.f);
    EXPECT_EQ(RemoteVars::Get<std::string>("nope"), "");
    RemoteVars::ForceSet("nope", 3);
    // The two single-id reads and the ForceSet make three. The two-part read is reported under its
    // folded id, adsNone.
    EXPECT_EQ(engine::Log::Count(LogLevel::Error, "RemoteVars nope does not exist."), 3u);
    EXPECT_EQ(engine::Log::Count(LogLevel::Error, "RemoteVars adsNone does not exist."), 1u);
    EXPECT_FALSE(SecurePrefs::HasKey("RemoteVars_nope"));
}

TEST_F(RemoteVarsTest, AValueThatIsNotTheVariablesTypeFallsBackToTheDefault) {
    SecurePrefs::SetString("RemoteVars_old", "1,5");  // written by a comma-decimal build
    RemoteVars::Add("old", 0.5f);
    RemoteVars::Add("count", 3);
    RemoteVars::Add("rate", 2.5f);
    EXPECT_EQ(RemoteVars::Get<float>("old"), 0.5f);
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "RemoteVars old"), 1u);

    SecurePrefs::SetString("RemoteVars_count", "4");
    // The variable's registered type decides what is accepted: "1.5" is no whole number and "fast"
    // is no number. The refused value makes count read as its default 3, not as the stored 4, and
    // the store is left untouched.
    RemoteVars::Load({{"count", "1.5"}, {"rate", "fast"}});
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "\"1.5\""), 1u);
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "\"fast\""), 1u);
    EXPECT_EQ(RemoteVars::Get<int32_t>("count"), 3);
    EXPECT_EQ(RemoteVars::Get<float>("rate"), 2.5f);
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_count"), "4");  // not stored
    EXPECT_FALSE(SecurePrefs::HasKey("RemoteVars_rate"));

    // Read as another type than registered: the default read as that type, else zero.
    RemoteVars::Add("whole", 4.f);
    RemoteVars::ForceSet("whole", "4.75");
    // "4.75" does not read as a whole number, but the default 4 does. For rate the default 2.5
    // fails as well, which leaves 0.
    EXPECT_EQ(RemoteVars::Get<int32_t>("whole"), 4);
    EXPECT_EQ(RemoteVars::Get<int32_t>("rate"), 0);
    RemoteVars::Load({{"count", "8"}});  // a good value later still reads
    EXPECT_EQ(RemoteVars::Get<int32_t>("count"), 8);
}

TEST_F(RemoteVarsTest, NumbersAreTextInOneFormWhateverTheDeviceLanguage) {
    // German writes a decimal comma and groups thousands with points. Stored and configured texts
    // must ignore that, or values would change meaning with the device's language.
    platform::Culture::SetDevice("de_DE.UTF-8");
    RemoteVars::Add("ratio", 0.25f);
    RemoteVars::Add("big", 1234567);
    RemoteVars::Load({{"ratio", "1.75"}});
    EXPECT_EQ(RemoteVars::Get<float>("ratio"), 1.75f);
    RemoteVars::ForceSet("big", 7654321);
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_big"), "7654321");
    RemoteVars::LogAllVariables();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "ratio\t0.25\nbig\t1234567\n"));
}

TEST_F(RemoteVarsTest, LogAllVariablesListsDefaultsInRegistrationOrder) {
    RemoteVars::Add("b", 1);
    RemoteVars::Add("a", "x");
    RemoteVars::ForceSet("b", 9);
    engine::Log::Clear();
    RemoteVars::LogAllVariables();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    // The list shows the default 1 and not the forced 9, in the order of the Add calls and not by
    // name, all as one log entry.
    EXPECT_EQ(engine::Log::Lines()[0].text, "b\t1\na\tx\n");
}

TEST_F(RemoteVarsTest, LoadNeedsAnOpenStore) {
    RemoteVars::Add("x", 1);
    // Closes the store after registration. Load must then refuse as a whole, since a value it
    // could not store would be lost at the next start.
    SecurePrefs::Reset();
    RemoteVars::Load({{"x", "2"}});
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                      "RemoteVars requires SecurePrefs to be initialized."));
    EXPECT_EQ(RemoteVars::Get<int32_t>("x"), 1);
}

}  // namespace
