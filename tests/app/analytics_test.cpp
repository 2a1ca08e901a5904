// The analytics glue: the tracker hooks (level and stars in every payload, the achieved-level
// event, the user properties), the remote-variables listener, and the main mode's reports.
#include "app_fixture.h"

#include <algorithm>
#include "framework/remote_vars.h"
#include "modes/flows/main_flow.h"
#include "modes/views/main_flow_view.h"

#include "services/attribution_extension.h"
#include "simulation/game_controller.h"

namespace app_test {
namespace {

using brisvel::SecurePrefs;
using moxo::Tracker;
using veved::AppController;

class AnalyticsTest : public AppTest {
protected:
    // The base set-up comes first because it starts the fresh run that MakeApp then puts its
    // controller into.
    void SetUp() override {
        AppTest::SetUp();
        app = MakeApp();
        Tracker::FirstFrame();
    }
    AppController* app = nullptr;
};

TEST_F(AnalyticsTest, UnlockEventsBecomeTheSocialAchievedLevelEvent) {
    auto* social = platform::sdk::LocalSocialService();
    // The level is the part after the first dot and later parts are dropped, so
    // "unlockLevel.3.extra" gives level 3. A null marks names that must send nothing: one without
    // a number and one where unlockLevel is not the first part.
    const std::pair<const char*, const char*> cases[] = {
        {"unlockLevel.12", "StandardEvent AchievedLevel Variant=A level=12"},
        {"unlockLevel.3.extra", "StandardEvent AchievedLevel Variant=A level=3"},
        {"unlockLevel", nullptr},
        {"player.unlockLevel", nullptr},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each case, since the whole list of calls is compared.
        social->calls.clear();
        Tracker::Log(name, {});
        if (expected) EXPECT_EQ(social->calls, std::vector<std::string>{expected});
        else EXPECT_TRUE(social->calls.empty());
    }
}

TEST_F(AnalyticsTest, EveryBasicPayloadCarriesTheMainLevelAndStars) {
    SecurePrefs::SetLong("legacy_level", 14);
    SecurePrefs::SetLong("star", 30);
    // The level being played is 3 of another class, yet the payload must still say 14, the stored
    // main level.
    veved::GameController::SetGameInfo("dont_drop", 3);  // inside a challenge level
    const auto payload = Tracker::PayloadBasic();
    auto field = [&](const std::string& key) {
        for (const auto& [k, v] : payload)
            if (k == key) return v;
        return std::string("(none)");
    };
    EXPECT_EQ(field("level"), "14");
    EXPECT_EQ(field("currentTotalStar"), "30");
    // The game info is static, so it is put back for the tests that follow.
    veved::GameController::SetGameInfo("main", 1);
}

TEST_F(AnalyticsTest, UserPropertiesFromTheCounters) {
    const int64_t levels = app->LevelCount();
    // One star short of three for each level: with 227 levels that is 680 of 681, so maxStar must
    // still be 0.
    SecurePrefs::SetLong("star", 3 * levels - 1);
    SecurePrefs::SetLong(AppController::TkGachaPush, 4);
    SecurePrefs::SetLong(AppController::TkSpinWheelAgainWatch, 2);
    SecurePrefs::SetString("player_class", "class_b");
    app->AddCoins(70, "x");
    Tracker::Fields p;
    app->OnUserPropertiesUpdated(p);
    EXPECT_EQ(p["user.maxStar"], "0");
    EXPECT_EQ(p["user.coinCurrent"], "70");
    EXPECT_EQ(p["user.ui.gachaVideo.pushIcon"], "4");
    EXPECT_EQ(p["user.ui.spinwheelsAgainVideo.watchVideo"], "2");
    // Uses count because p[...] would add the missing key and so spoil the size check below.
    EXPECT_EQ(p.count("user.ui.spinwheelsAgainVideo.icon"), 0u);
    EXPECT_EQ(p["user.segmentClass"], "class_b");
    EXPECT_EQ(p.size(), 44u) << "every property of the table";
    SecurePrefs::SetLong("star", 3 * levels);
    // Fills the same map a second time, so the old "0" must be overwritten rather than kept.
    app->OnUserPropertiesUpdated(p);
    EXPECT_EQ(p["user.maxStar"], "1");
}

TEST_F(AnalyticsTest, TheCohortIsReportedOnceTheServiceNamesAnExperiment) {
    auto* publisher = platform::sdk::LocalPublisher();
    app->OnRemoteVarsUpdated();
    EXPECT_TRUE(publisher->calls.empty()) << "the default name is one blank";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "onRemoteVarsUpdated"));
    brisvel::RemoteVars::ForceSet("expName", "ink_test");
    brisvel::RemoteVars::ForceSet("expCohort", "b");
    app->AddCoins(5, "x");
    // Each update that has an experiment name sends the coin balance and then the cohort. Nothing
    // remembers an earlier report, so two updates give four calls.
    app->OnRemoteVarsUpdated();
    app->OnRemoteVarsUpdated();
    EXPECT_EQ(publisher->calls,
              (std::vector<std::string>{"SoftCurrency 5", "ABCohort ink_test b", "SoftCurrency 5",
                                        "ABCohort ink_test b"}));
}

TEST_F(AnalyticsTest, TheMainModeReportsAFailure) {
    veved::GameController::SetGameInfo("main", 4);
    // Two retries make this the third attempt, which is the attempt number the publisher must
    // receive below.
    veved::flows::MainFlowView::retryCount = 2;
    veved::flows::MainFlow flow;
    // Set-up may already have logged events, so only those after this index are compared.
    const size_t from = Tracker::Logged().size();
    flow.LogFailureEvent();
    ASSERT_EQ(EventsSince(from), std::vector<std::string>{"player.failLevel"});
    EXPECT_EQ(Field(Tracker::Logged().back(), "levelFail"), "4");
    // failOrder is 1 although retryCount is 2, so it does not come from the retry count.
    EXPECT_EQ(Field(Tracker::Logged().back(), "failOrder"), "1");
    const auto& asked = moxo::AttributionExtension::Requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "af_level_attempt"), 1);
    auto* publisher = platform::sdk::LocalPublisher();
    ASSERT_EQ(publisher->missions.size(), 1u);
    EXPECT_EQ(publisher->missions[0].first, platform::sdk::MissionStep::Failed);
    EXPECT_EQ(publisher->missions[0].second.level, 4);
    EXPECT_EQ(publisher->missions[0].second.attempt, 3);
    EXPECT_EQ(publisher->calls.front(), "PlayerData 0 0 0");
    // Static as well, so a later test would otherwise start with two retries.
    veved::flows::MainFlowView::retryCount = 0;
    veved::GameController::SetGameInfo("main", 1);
}

}  // namespace
}  // namespace app_test
