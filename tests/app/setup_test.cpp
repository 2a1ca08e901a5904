// The application's set-up once the store is loaded: the remote-variable defaults as the game
// ships them, the forced cosmetic windows, the first run against the second launch, the
// player class and the language.
#include "app_fixture.h"

#include <sstream>

#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "platform/culture.h"

namespace app_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;

// Every default as the game must register it, in order: id (collection and key folded), type,
// default text.
constexpr const char* kDefaults = R"(adsInterstitialMode int 1
adsRewardedVideo int 100
adsFreePrizeMode int 0
adsFreePrizeDuration int 86400
adsFreePrizeVevedMinPrice int 0
adsFreePrizeGlassMinPrice int 2000
adsFreePrizePencilMinPrice int 1000
adsFreePrizeInkMinPrice int 0
adsCompleteStars int 1
adsDoubleUp int 0
freePrizeMinStar int 3
freePrizePrizeType int 0
hintMode int 1
hintPrice int 100
hintHand int 8
rateLevel int 33
rateIter int 20
uiChallengeEnabled int 1
uiChallengeMinLevel int 31
shopButtonWatchOrder int 1
skipMode int 0
interstitialMinLevel int 0
interstitialRewardedDelay int 30
interstitialMinSession int 0
min_banner_level int 0
expName text _
expCohort text _
levelVariant text _
fillBonus text 1
fillBonusRV text 0
gameSimMaxDuration float 5
gameSimMinResetDuration float 3
gameDontDropHint int 100
gameDontDropReward int 5
gameDontDropRewardVideo int 15
gameFlipRevive int 100
gamePreciseRevive int 100
tutorialHintLevels text 1,11,21,71,91
tutorialFreePrizePrizeIndex int 2
levelReward int 25
shopRVReward int 500
PlimboSubscriptionDailyCoins int 150
PlimboSubscriptionDailyHints int 2
PlimboSubscriptionCoinsMultiplier float 1.3
draculaStart int 0
draculaFinish int 0
frankensteinStart int 0
frankensteinFinish int 0
pumpkinStart int 0
pumpkinFinish int 0
gingerbreadStart int 0
gingerbreadFinish int 0
grinchStart int 0
grinchFinish int 0
rudolphStart int 0
rudolphFinish int 0
santaStart int 0
santaFinish int 0
snowmanStart int 0
snowmanFinish int 0
promoMinSession int 3
promoMinLevel int 10
promoInterval int 180
HomeScreen int 0
HomeButtonInterstitial int 1
RestartButtonInterstitial int 1
experimentName text
experimentCohort text
ads_InterOpen_AppResume int 0
ads_InterOpen_delay int 2
ads_InterOpen_cooldown int 90
ads_InterOpen_cooldown_inters int 30
ads_InterOpen_ColdStart int 0
testOptionsTitle text
challengeDontSpillLevelUnlock int 10
challengeDontSpillInterEnabled int 1
challengeDontSpillInterAttempt int 5
challengeFlippyLevelUnlock int 20
challengeFlippyInterEnabled int 1
challengeFlippyInterAttempt int 3
challengePreciseLevelUnlock int 30
challengePreciseInterEnabled int 1
BossLevel_enabled int 1
BossLevel_reward_coins int 250
BossLevel_FreeRetry int 1
BossLevel_RVRetry_Amount int 3
BossLevel_001 text ClassicLevel_052
BossLevel_002 text ClassicLevel_081
BossLevel_003 text ClassicLevel_085
BossLevel_004 text ClassicLevel_094
BossLevel_005 text ClassicLevel_064
raceEnabled int 0
raceLevelStart int 7
raceLevelCount int 30
raceDuration int 60
)";

// A table row cut at its blanks. All three parts stay text, because the defaults are later
// compared in their printed form and not as numbers.
struct Expected {
    std::string id, type, value;  // "_" is one blank; a missing value the empty text
};

// Reads the table line by line, so a row without a value cannot borrow the next row's id. A blank
// line inside the table would become a row of empty fields and upset the count and the order.
std::vector<Expected> ExpectedDefaults() {
    std::vector<Expected> rows;
    std::istringstream in(kDefaults);
    for (std::string line; std::getline(in, line);) {
        std::istringstream row(line);
        Expected e;
        // Extraction skips blanks, so "hintPrice int 100" fills all three fields, while
        // "experimentName text" runs out and leaves value empty. A default that is itself one
        // blank would be skipped too, hence the "_" mark.
        row >> e.id >> e.type >> e.value;
        if (e.value == "_") e.value = " ";
        rows.push_back(e);
    }
    return rows;
}

class SetupTest : public AppTest {};

// Checks the same rows three ways: ids by their position, defaults through the log listing, and
// types by loading probe texts. The loads overwrite values, so they come last.
TEST_F(SetupTest, TheDefaultsTableInOrderWithItsTypesAndValues) {
    auto* app = MakeApp();
    (void)app;
    const auto rows = ExpectedDefaults();
    // Guards the table in this file: a row added or dropped must be matched by a change of this
    // number.
    ASSERT_EQ(rows.size(), 95u);
    const auto ids = RemoteVars::Ids();
    // More variables than the table has are allowed, but only after its rows, since ids are
    // compared by index below. The assertion also keeps ids[i] within range.
    ASSERT_GE(ids.size(), rows.size());
    std::string expectedLog;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(ids[i], rows[i].id) << "registered in table order";
        expectedLog += rows[i].id + "\t" + rows[i].value + "\n";
    }
    // The defaults, in table order, as LogAllVariables lists them.
    engine::Log::Clear();
    RemoteVars::LogAllVariables();
    ASSERT_FALSE(engine::Log::Lines().empty());
    // The whole listing is one log entry, compared only up to the table's length so that further
    // variables may follow. grinchStart is expected as 0 here although the set-up forces it to
    // another value, so the listing must show defaults and not current values.
    EXPECT_EQ(engine::Log::Lines().back().text.substr(0, expectedLog.size()), expectedLog);

    // The types, from what each variable takes: an int refuses 1.5, a float takes it and
    // refuses a word, a text takes both.
    std::map<std::string, std::string> half, word;
    for (const auto& r : rows) half[r.id] = "1.5", word[r.id] = "word";
    RemoteVars::Load(half);
    std::map<std::string, std::string> afterHalf;
    // These readings must be kept before the second Load, which replaces the values they tell
    // apart.
    for (const auto& r : rows) afterHalf[r.id] = RemoteVars::Get<std::string>(r.id);
    RemoteVars::Load(word);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        const std::string afterWord = RemoteVars::Get<std::string>(r.id);
        // Int has to be ruled out first, because an int refuses "word" just as a float does.
        // hintPrice does not become 1.5, so it is an int; gameSimMaxDuration becomes 1.5 but
        // refuses "word", so it is a float; expName takes both, so it is a text.
        const std::string type = afterHalf[r.id] != "1.5" ? "int"
                                 : afterWord == "word"    ? "text"
                                                          : "float";
        EXPECT_EQ(type, r.type);
    }
}

TEST_F(SetupTest, TheChristmasWindowsAreForcedOverStoredValues) {
    SecurePrefs::SetString("RemoteVars_grinchStart", "5");  // an earlier refresh's value
    MakeApp();
    // The windows join without a gap: gingerbread finishes at 1576454400, where grinch starts. All
    // the values fit in an int32_t.
    const std::pair<const char*, std::pair<int, int>> windows[] = {
        {"gingerbread", {1575936000, 1576454400}}, {"grinch", {1576454400, 1577059200}},
        {"rudolph", {1577059200, 1577577600}},     {"santa", {1577577600, 1578182400}},
        {"snowman", {1578182400, 1578614400}},
    };
    for (const auto& [c, w] : windows) {
        // Collection and key name the variable that the table lists folded: "grinch" with "start"
        // is grinchStart, the one stored as 5 above.
        EXPECT_EQ(RemoteVars::Get<int32_t>(c, "start"), w.first) << c;
        EXPECT_EQ(RemoteVars::Get<int32_t>(c, "finish"), w.second) << c;
    }
    // dracula has the same start and finish pair in the table, so it shows that only the listed
    // windows are forced.
    EXPECT_EQ(RemoteVars::Get<int32_t>("dracula", "start"), 0) << "not forced";
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "does not exist"));
}

TEST_F(SetupTest, AFreshInstallThenASecondLaunch) {
    int draws = 0;
    // Replaces the draw with a counted, fixed one. Counting classes from class_a as 0, a draw of 3
    // gives the class_d expected below.
    AppController::drawPlayerClass = [&] { return ++draws, 3; };
    platform::Culture::SetDevice("pt_BR.UTF-8");
    auto* app = MakeApp();
    EXPECT_EQ(SecurePrefs::GetLong("coins"), 0);
    // Tells a stored 0 from a key that was never written.
    EXPECT_TRUE(SecurePrefs::HasKey("coins"));
    EXPECT_EQ(app->coinsCache, 0);
    EXPECT_EQ(SecurePrefs::GetString("player_class"), "class_d");
    EXPECT_EQ(app->isOldUser, 0);
    EXPECT_EQ(AppController::SessionOrder(), 1);
    EXPECT_EQ(SecurePrefs::GetString("language"), "EN");

    // The next launch: the same store, a new run.
    SecurePrefs::AddLong("coins", 40);
    // The store is taken out as a block before FreshRun and put back after it, so the second
    // launch has only the saved data to go by.
    const auto block = SecurePrefs::Serialize();
    ASSERT_TRUE(block);
    harness::FreshRun();
    ASSERT_TRUE(SecurePrefs::Deserialize(*block));
    platform::Culture::SetDevice("zh_TW.UTF-8");  // the stored language wins
    app = MakeApp();
    EXPECT_EQ(AppController::SessionOrder(), 2);
    EXPECT_EQ(app->Coins(), 40);
    EXPECT_EQ(draws, 1) << "the class is drawn once";
    EXPECT_EQ(brisvel::Localization::GetCurrentLanguageName(), "EN");
    // The lambda refers to the local draws, so it must not outlive this test; a later draw would
    // write to a dead variable.
    AppController::drawPlayerClass = nullptr;
}

TEST_F(SetupTest, ASecondControllerRemovesItselfAndChangesNothing) {
    auto* first = MakeApp();
    auto* go = engine::GameObject::Create("AppController (2)");
    auto* second = go->AddComponent<AppController>();
    // The reference is taken while the object lives, because it can be tested after the
    // destruction and the raw pointer cannot.
    engine::Ref<AppController> secondRef(second);
    second->OnSecurePrefsInitialized();
    // The removal is looked for only after a frame has run. A session order still at 1 then shows
    // that the duplicate did not count as another launch.
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(secondRef) << "destroyed";
    EXPECT_EQ(AppController::Instance(), first);
    EXPECT_EQ(AppController::SessionOrder(), 1);
}

TEST_F(SetupTest, TheLanguageComesFromTheDevice) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_PT.UTF-8", "EN"}, {"zh_TW.UTF-8", "ZH-TW"}, {"zh_CN.UTF-8", "ZH"},
        {"fr_FR.UTF-8", "FR"}, {"ja_JP.UTF-8", "JA"},
    };
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        // Without a fresh run the language stored by the case before would win over the new device
        // locale. The locale must in turn be set before MakeApp, which reads it.
        harness::FreshRun();
        platform::Culture::SetDevice(locale);
        MakeApp();
        EXPECT_EQ(SecurePrefs::GetString("language"), name);
        EXPECT_EQ(brisvel::Localization::GetCurrentLanguageName(), name);
    }
    // Keeps the last case's Japanese locale from reaching later tests in the same process.
    platform::Culture::SetDevice("C");
}

TEST_F(SetupTest, AnOldSaveWithoutAPlayerClassIsAnOldUser) {
    // The old save's level decides: 1 is still a new user, 2 and above an old one. Both kinds are
    // given a player class.
    const std::pair<int64_t, int> cases[] = {{1, 0}, {2, 1}, {5, 1}};
    for (const auto& [level, oldUser] : cases) {
        SCOPED_TRACE(level);
        harness::FreshRun();
        SecurePrefs::SetLong("legacy_level", level);
        auto* app = MakeApp();
        EXPECT_EQ(app->isOldUser, oldUser);
        EXPECT_TRUE(SecurePrefs::HasKey("player_class"));
        engine::Engine::Reset();
    }
}

}  // namespace
}  // namespace app_test
