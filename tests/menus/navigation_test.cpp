// The home screen's navigation over stand-in scenes: the steps of a scene change, read back in
// order from the recorded engine and service calls, the reloads of "Game" with and without a
// level loaded, and the bound on waiting for the old level to go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace {

using engine::GameObject;
using veved::GameController;
using veved::MainController;
using veved::PanelFade;
using veved::Steps;
namespace scenes = veved::scenes;

using Log = std::vector<std::string>;

// The scene steps behind the menus are wrapped so that each one writes its name to a shared log
// and then really runs, which lets a test compare the order of a scene change with a plain list.
// SetUp installs the recording before it loads the home scene, keeps the launch's steps apart and
// clears the log, so a test starts with a level loaded and nothing recorded. From there the tests
// call the home screen, step frames by hand and read the log and the levels built.
class NavigationTest : public testing::Test {
protected:
    // Static, because the recording steps and the scene builders are stored outside the fixture
    // and write here without holding a pointer to it. The contents therefore outlast a test and
    // are cleared in SetUp.
    static inline Log log;    // the recorded steps
    static inline Log built;  // each "Game" built: the level it was handed

    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::Clear();
        brisvel::SecurePrefs::Reset();
        auto keys = brisvel::SecurePrefs::ConfiguredKeys();
        brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
        // These are static values that keep what the previous test left in them, so each is set by
        // hand before the home scene is loaded.
        GameController::SetGameInfo("main", 1);
        GameController::previousScene.clear();
        veved::ChallengesController::previousScene.clear();
        MainController::playAtStart = true;
        log.clear();
        built.clear();
        Record();

        engine::SceneManager::Register(scenes::kMain, [](engine::Scene&) {
            GameObject::Create("MainController")->AddComponent<MainController>();
        });
        // A level uncovers the screen when it starts.
        engine::SceneManager::Register(scenes::kGame, [](engine::Scene&) {
            // The selection is read at the moment the scene is built, so an entry such as "main 1"
            // shows what had been set before the load and not what was set after it.
            built.push_back(GameController::selectedGameClass + " " +
                            std::to_string(GameController::selectedLevel));
            PanelFade::Hide();
        });
        // Empty scenes are enough here, since the tests only ask whether they are loaded.
        for (const char* name : {scenes::kLevels, scenes::kChallenges})
            engine::SceneManager::Register(name, [](engine::Scene&) {});

        // The home screen starts by playing the current level.
        engine::SceneManager::LoadScene(scenes::kMain, false);
        Frames(1);
        // The launch's steps are copied before the log is cleared, so that one test can check them
        // while the others start from an empty log.
        launch = log;
        Settle();
        log.clear();
        built.clear();
    }
    void TearDown() override {
        // Steps() is shared beyond this fixture, so the engine's own steps go back before the
        // engine is reset. Otherwise the recording would stay in place for whatever runs next.
        Steps() = veved::EngineSteps();
        engine::Engine::Reset();
    }

    // The engine's own steps, each written down first. A load of "Game" while the old one is
    // still there says so.
    static void Record() {
        // The wrappers are built on a fresh copy of the engine's steps, not on what Steps() holds
        // now. Calling this again therefore neither logs a step twice nor keeps a step that a test
        // replaced.
        veved::SceneSteps real = veved::EngineSteps();
        Steps() = real;
        Steps().load = [real](const std::string& n) {
            // The check uses the captured engine step, so it reports the real state of the old
            // scene even while a test has put its own unloadFinished in place.
            const bool beside = n == scenes::kGame && !real.unloadFinished(n);
            log.push_back("load " + n + (beside ? " beside the old one" : ""));
            real.load(n);
        };
        Steps().unload = [real](const std::string& n) {
            log.push_back("unload " + n);
            real.unload(n);
        };
        Steps().unloadUnusedAssets = [real] {
            log.push_back("free assets");
            real.unloadUnusedAssets();
        };
        Steps().disableInput = [real] {
            log.push_back("lock input");
            real.disableInput();
        };
        Steps().enableInput = [real] {
            log.push_back("unlock input");
            real.enableInput();
        };
        Steps().clearSpawnedObjects = [real] {
            log.push_back("clear drops");
            real.clearSpawnedObjects();
        };
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static void Settle() {
        // This returns at once when no fade is running, so a fade has to be started before the
        // call. The bound of 120 frames keeps a stuck fade from hanging the test.
        for (int i = 0; i < 120 && PanelFade::IsFading(); ++i) Frames(1);
    }
    static bool Loaded(const char* name) { return engine::SceneManager::IsLoaded(name); }
    static MainController* Home() { return MainController::Instance(); }

    Log launch;
};

TEST_F(NavigationTest, TheLaunchPlaysTheCurrentLevelAtOnceAndTheLevelUncovers) {
    // The panel starts covered, so the home screen's cover is over inside the call.
    EXPECT_EQ(launch,
              (Log{"lock input", "free assets", "unlock input", "clear drops", "load Game"}));
    EXPECT_TRUE(Loaded(scenes::kGame));
    EXPECT_FALSE(PanelFade::Instance()->isShown());
    EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
}

TEST_F(NavigationTest, LoadSceneLocksCoversThenUnlocksClearsHidesTheMenuAndLoadsOnTop) {
    struct Row {
        const char* what;
        std::function<void(MainController*)> open;
        Log steps;
    };
    // Both rows open the same scene and differ in one step: the second frees unused assets after
    // the lock and before the unlock.
    const std::vector<Row> rows = {
        {"the level select, keeping the art",
         [](MainController* h) { h->ChooseLevels(); },
         {"lock input", "unlock input", "clear drops", "load Levels"}},
        {"a screen that frees unused art first",
         [](MainController* h) { h->LoadScene(scenes::kLevels, true); },
         {"lock input", "free assets", "unlock input", "clear drops", "load Levels"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainController* home = Home();
        // Each row gets new objects, because the scene change hides them. Reusing the old ones
        // would start the second row with a menu that is already hidden.
        GameObject* menu = GameObject::Create("Menu");
        GameObject* pipe = GameObject::Create("Pipe");
        GameObject* bar = GameObject::Create("Bar");
        home->canvas = menu;
        home->mainObjects = {pipe};
        home->mainPreloader = bar;
        // What the screen finds when it is built.
        std::string found;
        // This is the recording step, so the load is still written to the log when the wrapper
        // below passes the call on.
        auto load = Steps().load;
        // The state is read just before the real load. The wrapper holds a reference to a local of
        // this iteration, so it has to be taken out again before the iteration ends.
        Steps().load = [&found, load, menu, pipe, bar](const std::string& n) {
            PanelFade* fade = PanelFade::Instance();
            found = std::string(fade->isShown() && fade->alpha() == 1 ? "covered" : "visible") +
                    (moxo::MoxoController::IsInputEnabled() ? ", input on" : ", input off") +
                    (menu->activeSelf() || pipe->activeSelf() ? ", menu shown" : ", menu hidden") +
                    (bar->activeSelf() ? ", bar shown" : ", bar hidden");
            load(n);
        };

        row.open(home);
        EXPECT_EQ(log, Log{"lock input"}) << "the rest waits for the cover";
        EXPECT_FALSE(moxo::MoxoController::IsInputEnabled());
        EXPECT_TRUE(PanelFade::IsFading());
        // The cover takes twenty frames: after nineteen nothing is loaded, and on the twentieth
        // all the remaining steps run together.
        Frames(19);
        EXPECT_FALSE(Loaded(scenes::kLevels));
        Frames(1);
        EXPECT_EQ(log, row.steps);
        EXPECT_EQ(found, "covered, input on, menu hidden, bar hidden");
        EXPECT_TRUE(Loaded(scenes::kLevels));
        EXPECT_TRUE(Loaded(scenes::kGame)) << "nothing is unloaded";

        Steps().load = load;
        // The opened screen is removed through the scene manager directly, which writes nothing to
        // the log, and the cover is lifted so that the next row fades from a visible screen again.
        engine::SceneManager::UnloadScene(scenes::kLevels);
        PanelFade::Hide();
        Settle();
        log.clear();
    }
}

TEST_F(NavigationTest, ADoubleTapOpensTheScreenOnceAndLeavesInputOn) {
    Home()->ChooseChallenges();
    Home()->ChooseChallenges();
    // Thirty frames are more than the twenty of the cover, so a second load would have had time to
    // appear in the log.
    Frames(30);
    EXPECT_EQ(log,
              (Log{"lock input", "lock input", "unlock input", "clear drops", "load Challenges"}));
    // Two locks and a single unlock leave the input on, so the lock is a switch and not a count.
    EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
    EXPECT_EQ(veved::ChallengesController::previousScene, scenes::kMain);
}

TEST_F(NavigationTest, ReloadsWaitForTheOldLevelOnlyWhenThereIsOne) {
    // The log is compared at three moments: right after the call, one frame later and two frames
    // later. Where no old level is loaded there is nothing to wait for, so the first and the last
    // list are the same.
    struct Row {
        const char* what;
        bool game;
        bool challenges;
        std::function<void(MainController*)> reload;
        Log atCall;
        Log once;              // once the old level is gone
        std::string level;     // handed to the new "Game"
        std::string previous;  // GameController::previousScene afterwards
    };
    // The form with a level hands over a new selection and leaves previousScene alone, while the
    // form without one keeps the selection and clears previousScene.
    const auto withLevel = [](MainController* h) { h->ReloadGameScene("endless", 7); };
    const auto keepLevel = [](MainController* h) { h->ReloadGameScene(); };
    const std::vector<Row> rows = {
        {"a new level over the old one",
         true,
         false,
         withLevel,
         {"unload Game"},
         {"unload Game", "free assets", "load Game"},
         "endless 7",
         "Challenges"},
        {"a new level with none loaded",
         false,
         false,
         withLevel,
         {"free assets", "load Game"},
         {"free assets", "load Game"},
         "endless 7",
         "Challenges"},
        {"the level select's own start of the routine",
         true,
         false,
         [](MainController* h) { h->StartRoutine(h->ReloadGameSceneEnumerator("main", 4)); },
         {"unload Game"},
         {"unload Game", "free assets", "load Game"},
         "main 4",
         "Challenges"},
        {"the same level again, closing the challenges menu",
         true,
         true,
         keepLevel,
         {"unload Challenges", "unload Game"},
         {"unload Challenges", "unload Game", "load Game"},
         "main 1",
         ""},
        {"the same level with none loaded",
         false,
         false,
         keepLevel,
         {"load Game"},
         {"load Game"},
         "main 1",
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows that need an old level use the one left by SetUp or by the row before. The others
        // unload it and step a frame, so that it is really gone before the reload asks.
        if (!row.game) {
            engine::SceneManager::UnloadScene(scenes::kGame);
            Frames(1);
        }
        if (row.challenges) engine::SceneManager::LoadScene(scenes::kChallenges, true);
        // An earlier row leaves its own level selected, for example "endless 7", so the selection
        // is set back for the rows that expect "main 1". The previous scene is filled in so that
        // clearing it can be told from leaving it.
        GameController::SetGameInfo("main", 1);
        GameController::previousScene = scenes::kChallenges;
        log.clear();
        built.clear();

        row.reload(Home());
        EXPECT_EQ(log, row.atCall);
        Frames(1);
        EXPECT_EQ(log, row.atCall) << "the old level's objects go at the end of this frame";
        Frames(1);
        EXPECT_EQ(log, row.once);
        EXPECT_EQ(built, Log{row.level});
        EXPECT_FALSE(Loaded(scenes::kChallenges));
        EXPECT_EQ(GameController::previousScene, row.previous);
        // Two more frames would show a routine that went on and built the level a second time.
        Frames(2);
        EXPECT_EQ(built.size(), 1u) << "one level, once";
    }
}

TEST_F(NavigationTest, AReloadGivesUpOnAnUnloadThatNeverEndsAndGivesTheInputBack) {
    const std::vector<std::pair<const char*, std::function<void(MainController*)>>> forms = {
        {"with a level", [](MainController* h) { h->ReloadGameScene("main", 2); }},
        {"keeping the level", [](MainController* h) { h->ReloadGameScene(); }},
    };
    for (const auto& [what, reload] : forms) {
        SCOPED_TRACE(what);
        // The first form really unloads the level and then gives up without building a new one, so
        // the second form has to load one before it starts.
        if (!Loaded(scenes::kGame)) engine::SceneManager::LoadScene(scenes::kGame, true);
        Settle();
        // Only the answer is replaced. The unload itself still runs, but the reload is told on
        // every frame that it has not ended.
        Steps().unloadFinished = [](const std::string&) { return false; };
        engine::Log::Clear();
        // As a retry has it: input locked and the screen covered when the reload starts.
        Steps().disableInput();
        // The reload starts from the cover's callback, so the screen is fully covered by then. The
        // log is cleared afterwards, which drops the lock and the unload and leaves only what
        // giving up does.
        PanelFade::Show([reload] { reload(Home()); });
        Settle();
        log.clear();
        built.clear();

        // One frame short of the limit, 299 of 300, there is no error yet and the input is still
        // locked. The next frame reaches the limit.
        Frames(MainController::kUnloadWaitFrames - 1);
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "Gave up"));
        EXPECT_FALSE(moxo::MoxoController::IsInputEnabled()) << "still waiting";
        Frames(1);
        EXPECT_TRUE(engine::Log::Contains(
            engine::LogLevel::Error,
            "Gave up reloading the scene \"Game\": the previous one was still unloading after "
            "300 frames."));
        EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
        EXPECT_FALSE(PanelFade::Instance()->blocksTouches()) << "the cover lifts";
        // The cover stops blocking touches as soon as the reload gives up, but it needs these
        // frames to fade away. They would also show a late load in the log.
        Frames(60);
        EXPECT_EQ(log, Log{"unlock input"}) << "no second level beside the old one";
        EXPECT_TRUE(built.empty());
        EXPECT_FALSE(PanelFade::Instance()->isShown());
        // Recording afresh also puts the engine's own unloadFinished back, which the next form
        // needs while it loads and settles its level.
        Record();
    }
}

}  // namespace
