// The home screen's start sequence over the real game: the bounded wait for the advert
// mediation under the cover, the loading bar once per home screen, a fresh install dropped
// straight into level 1, a returning player on the menu, the terms for an old save, and a
// second start asked for while one runs waiting for it instead of loading the level twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/subsystem.h"
#include "platform/sdk/local_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/tracker.h"
#include "simulation/game_controller.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/subsystem.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::MainController;
using veved::PanelFade;
namespace scenes = veved::scenes;

class StartSequenceTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Suites of this program that run before may have left stand-ins in their place.
        veved::menus::RegisterScenes();
        veved::simulation::RegisterScenes();
        MainController::playAtStart = false;
        loads.clear();
        auto load = veved::Steps().load;
        veved::Steps().load = [this, load](const std::string& name) {
            loads.push_back(name);
            load(name);
        };
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static void Seconds(float s) { Frames(int(s * 60)); }
    static void Launch() { engine::SceneManager::LoadScene(scenes::kMain, false); }
    // A player of an earlier session, with or without level 1 won and the terms accepted.
    static void Returning(bool levelOneWon, bool tosAccepted) {
        SecurePrefs::SetLong(AppController::PrefsSessionOrder, 4);
        if (levelOneWon) SecurePrefs::SetInt(AppController::GetLevelPrefsKey("main", "1"), 3);
        if (tosAccepted) SecurePrefs::SetBool("tos_accepted", true);
    }
    // The start sequence run to its end, however long it takes (at most 20 s).
    static void Finish() {
        Frames(1);
        for (int i = 0;
             i < 1200 && (MainController::Instance()->IsStarting() || PanelFade::IsFading()); ++i)
            Frames(1);
        Frames(3);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static int Logged(const std::string& event) {
        const auto& all = moxo::Tracker::Logged();
        return int(
            std::count_if(all.begin(), all.end(), [&](const auto& e) { return e.name == event; }));
    }
    int Loads(const char* scene) const {
        return int(std::count(loads.begin(), loads.end(), scene));
    }

    std::vector<std::string> loads;
};

TEST_F(StartSequenceTest, TheCoverWaitsAtMostThreeGameSecondsForTheAdvertMediation) {
    struct Row {
        const char* what;
        bool mediationStarts;
        float barBy;  // seconds by which the loading bar is up
    };
    for (const Row& row :
         {Row{"mediation never ready", false, 3.1f}, Row{"mediation ready at once", true, 0.1f}}) {
        SCOPED_TRACE(row.what);
        harness::FreshRun();
        MainController::playAtStart = false;
        platform::sdk::LocalMediation()->initializeAutomatically = row.mediationStarts;
        Launch();
        if (!row.mediationStarts) {
            Seconds(2.9f);
            EXPECT_FALSE(Shown(MainController::Instance()->mainPreloader));
            EXPECT_TRUE(PanelFade::Instance()->isShown());
            EXPECT_EQ(PanelFade::Instance()->alpha(), 1) << "covered while waiting";
        }
        Seconds(row.barBy);
        EXPECT_TRUE(Shown(MainController::Instance()->mainPreloader));
        engine::Engine::Reset();
    }
}

TEST_F(StartSequenceTest, AFreshInstallRunsTheBarOnceAndDropsIntoLevelOneThenComesHomeToTheMenu) {
    AppController::ChooseLevel(1);
    Launch();
    Seconds(1);
    MainController* home = MainController::Instance();
    ASSERT_TRUE(Shown(home->mainPreloader));
    EXPECT_GT(home->mainPreloaderBarFill->fillAmount, 0);
    EXPECT_LT(home->mainPreloaderBarFill->fillAmount, 1);
    Finish();

    EXPECT_TRUE(SecurePrefs::GetBool("tos_accepted")) << "the first session counts as accepted";
    EXPECT_EQ(Loads(scenes::kTOS), 0);
    EXPECT_EQ(Logged("ui.gameplayReady"), 1);
    ASSERT_EQ(Loads(scenes::kGame), 1);
    EXPECT_EQ(veved::GameController::selectedLevel, 1);
    EXPECT_FALSE(Shown(home->mainPreloader));
    EXPECT_FALSE(Shown(home->canvas)) << "the level, not the menu";

    // Home from the level: the menu, no bar, no second first-run event, the pipe pouring.
    veved::Steps().unload(scenes::kGame);
    home->StartEnumerator();
    Frames(2);
    EXPECT_FALSE(Shown(home->mainPreloader));
    Finish();
    EXPECT_TRUE(Shown(home->canvas));
    EXPECT_EQ(Loads(scenes::kGame), 1);
    EXPECT_EQ(Logged("ui.gameplayReady"), 1);
    ASSERT_TRUE(home->pipe);
    EXPECT_TRUE(home->pipe->IsOpened());
    Seconds(1);
    EXPECT_GT(veved::items::VevedDrop::Count(), 0);
    EXPECT_LE(veved::items::VevedDrop::Count(), MainController::kMenuPipeDrops);
}

TEST_F(StartSequenceTest, AReturningPlayerLandsOnTheMenuAndAnOldSaveGetsTheTerms) {
    struct Row {
        const char* what;
        bool tosAccepted;
        int tosLoads;
    };
    for (const Row& row : {Row{"terms accepted", true, 0}, Row{"an old save", false, 1}}) {
        SCOPED_TRACE(row.what);
        harness::FreshRun();
        MainController::playAtStart = false;
        Returning(true, row.tosAccepted);
        AppController::ChooseLevel(12);
        loads.clear();
        auto load = veved::Steps().load;
        veved::Steps().load = [this, load](const std::string& name) {
            loads.push_back(name);
            load(name);
        };
        Launch();
        Finish();
        MainController* home = MainController::Instance();
        EXPECT_EQ(Loads(scenes::kGame), 0);
        EXPECT_EQ(Loads(scenes::kTOS), row.tosLoads);
        EXPECT_EQ(engine::SceneManager::IsLoaded(scenes::kTOS), row.tosLoads == 1);
        EXPECT_TRUE(Shown(home->canvas));
        EXPECT_FALSE(Shown(home->mainPreloader)) << "gone behind the fade";
        EXPECT_FALSE(PanelFade::Instance()->isShown());
        EXPECT_EQ(home->levelText->text,
                  "12/" + std::to_string(AppController::Instance()->LevelCount()));
        engine::Engine::Reset();
    }
}

TEST_F(StartSequenceTest, AStartAskedForWhileOneRunsWaitsForItSoTheLevelLoadsOnceWithNoMenuOverIt) {
    AppController::ChooseLevel(1);
    Launch();
    Seconds(1);
    MainController* home = MainController::Instance();
    ASSERT_TRUE(home->IsStarting());
    home->StartEnumerator();
    home->StartEnumerator();
    EXPECT_TRUE(home->IsStarting());
    Finish();
    Seconds(5);  // past the end of the first run's loading bar
    EXPECT_EQ(Loads(scenes::kGame), 1);
    EXPECT_EQ(Logged("ui.gameplayReady"), 1);
    EXPECT_FALSE(home->IsStarting());
    EXPECT_TRUE(engine::SceneManager::IsLoaded(scenes::kGame));
    EXPECT_FALSE(Shown(home->canvas)) << "the waiting start ended with the level on screen";
}

}  // namespace
