// The popups around the challenge modes: the part notice's text and Play, Skip and the back key
// handing back to the opener, Play leaving the old level gone before the mode loads a new one,
// and the replay screen's second part.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/templates.h"
#include "harness/ui_driver.h"
#include "menus/challenges/challenges_controller.h"
#include "menus/dont_spill_browser_controller.h"
#include "menus/navigation.h"
#include "menus/roz_u_dovaz_unlocked_controller.h"
#include "menus/scene_names.h"
#include "menus/tutorial_challenges_controller.h"
#include "modes/flow_table.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using veved::AppController;
using veved::DontSpillPart2UnlockedController;
using veved::TutorialChallengesController;
namespace scenes = veved::scenes;

// Each test starts from a running main level 1, so there is an old level for the popups to lie
// over and for Play to remove. Popups are scenes that load and unload over several frames, so the
// tests wait for a state instead of checking at once.
class ChallengeTutorialsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
    }
    // Polls before each frame, at most 600 times by default, and once more after the last one, so
    // a state reached on the final frame still counts. It returns false on a timeout and reports
    // nothing, so callers wrap it in an assertion.
    static bool Until(const std::function<bool()>& pred, float seconds = 10) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static bool Loaded(const char* scene) { return engine::SceneManager::IsLoaded(scene); }
    // The mode's rules and a screen, so its starters act whatever the mode's state in the game.
    static void MakeReady(const char* levelClass) {
        // A mode that is ready keeps its real rules. Otherwise a plain BaseFlow and, if the view
        // has no template, an empty one stand in, enough for a starter to go ahead.
        if (veved::ChallengesController::IsModeReady(levelClass)) return;
        veved::flows::FlowTable::RegisterFlow(
            levelClass, [] { return std::make_unique<veved::flows::BaseFlow>(); });
        const std::string view = std::string("Views/") + levelClass;
        if (!engine::Templates::Exists(view))
            engine::Templates::Register(view, [](engine::GameObject&) {});
    }
};

TEST_F(ChallengeTutorialsTest, ThePartNoticeNamesItsLevelsAndPlaysTheFirst) {
    EXPECT_EQ(DontSpillPart2UnlockedController::AnnouncementText(16, 20),
              "Level 16-20 has been unlocked!");
    int skips = 0;
    // The callback holds a reference to the local counter, which must therefore outlive the popup.
    AppController::Instance()->ShowTutorialDontSpillParts(16, 20, [&] { ++skips; });
    ASSERT_TRUE(Until([] { return DontSpillPart2UnlockedController::Instance() != nullptr; }));
    Frames(2);
    auto* c = DontSpillPart2UnlockedController::Instance();
    EXPECT_EQ(c->text.Get()->text, "Level 16-20 has been unlocked!");
    c->Play();
    // Play closes the popup over several frames, so the selection is read only once its scene is
    // gone. Level 16 is the first number given to the notice.
    ASSERT_TRUE(Until([] { return !Loaded(scenes::kDontSpillPart2Unlocked); }));
    EXPECT_EQ(veved::GameController::selectedGameClass, "dont_drop");
    EXPECT_EQ(veved::GameController::selectedLevel, 16);
    EXPECT_EQ(AppController::GetLevelCurrent("dont_drop"), 16);
    EXPECT_EQ(skips, 0) << "Play starts a level and hands nothing back";
}

TEST_F(ChallengeTutorialsTest, TheBackKeyIsSkipAndHandsBackToTheOpener) {
    int skips = 0;
    // Type 0 is the "dont_drop" challenge: its title is shown, and of the first two images only
    // the first is active.
    AppController::Instance()->ShowTutorialChallenges(0, [&] { ++skips; });
    ASSERT_TRUE(Until([] { return TutorialChallengesController::Instance() != nullptr; }));
    Frames(2);
    auto* c = TutorialChallengesController::Instance();
    EXPECT_EQ(c->challengeTitleText.Get()->text, brisvel::Localization::GetText("dont_drop_title"));
    EXPECT_TRUE(c->challengeImages[0].Get()->activeSelf());
    EXPECT_FALSE(c->challengeImages[1].Get()->activeSelf());
    Seconds(1);  // past the skip button's delay, the input lock lifted
    engine::Input::InjectBack();
    Frames(2);
    // Exactly one call: the back key must not run the callback a second time while the popup
    // closes.
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(Loaded(scenes::kTutorialChallenges));
}

TEST_F(ChallengeTutorialsTest, TheBackKeyOverTheMenuClosesThePresentationAlone) {
    veved::MainController::Instance()->ChooseChallenges();
    // The menu instance exists before its fade is over, so both are awaited before the popup is
    // laid on top.
    ASSERT_TRUE(Until(
        [] { return veved::ChallengesController::Instance() && !veved::PanelFade::IsFading(); }));
    // The type is static and is set before the scene loads, because here the scene is loaded
    // directly and no opener passes it in.
    TutorialChallengesController::challengeType =
        TutorialChallengesController::ChallengeType::Precise;
    veved::Steps().load(scenes::kTutorialChallenges);
    Seconds(1);
    engine::Input::InjectBack();
    Frames(2);
    EXPECT_FALSE(Loaded(scenes::kTutorialChallenges));
    // The extra second gives a menu that also took the key press time to close, so the check below
    // would notice it.
    Seconds(1);
    EXPECT_TRUE(Loaded(scenes::kChallenges)) << "the menu stays under it";
}

TEST_F(ChallengeTutorialsTest, PlayLetsTheOldLevelGoBeforeTheModeLoadsOne) {
    MakeReady("flip");
    std::vector<bool> oldGoneAtLoad;
    veved::SceneSteps& steps = veved::Steps();
    // The current load step is copied and called from the hook, so scenes still load as before
    // while the hook looks on.
    auto load = steps.load;
    steps.load = [&, load](const std::string& name) {
        // Notes, at the moment a new game scene is asked for, whether the old one has finished
        // unloading. Loads of other scenes are passed on without a note.
        if (name == scenes::kGame) oldGoneAtLoad.push_back(veved::Steps().unloadFinished(name));
        load(name);
    };
    TutorialChallengesController::challengeType =
        TutorialChallengesController::ChallengeType::FlippyGlass;
    steps.load(scenes::kTutorialChallenges);
    ASSERT_TRUE(Until([] { return TutorialChallengesController::Instance() != nullptr; }));
    Seconds(1);
    TutorialChallengesController::Instance()->PlayChallenges();
    // Checked in the same frame as Play: the unload has begun but not ended, and the mode has not
    // yet chosen its level.
    ASSERT_FALSE(veved::Steps().unloadFinished(scenes::kGame)) << "the old level is going";
    EXPECT_EQ(veved::GameController::selectedGameClass, "main") << "the mode waits for it";
    ASSERT_TRUE(Until([&] { return !oldGoneAtLoad.empty() && !veved::PanelFade::IsFading(); }));
    // One entry, and it is true: the game scene was loaded once, after the old one had gone. An
    // early or a second load would fail here.
    EXPECT_EQ(oldGoneAtLoad, std::vector<bool>{true});
    EXPECT_EQ(veved::GameController::selectedGameClass, "flip");
    EXPECT_FALSE(Loaded(scenes::kTutorialChallenges));
    // The hook refers to this test's local vector, so the engine's own steps are put back before
    // it goes out of scope.
    veved::Steps() = veved::EngineSteps();
}

TEST_F(ChallengeTutorialsTest, TheReplayScreensSecondPartOpensWithMainLevel25) {
    // The order matters, since a completed level stays completed. The screen is loaded anew in
    // each pass, so it reads the progress afresh.
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "level 25 done" : "level 25 not done");
        if (done) AppController::Instance()->CompleteLevel(25, 1, 0);
        veved::Steps().load(scenes::kDontSpillBrowser);
        Frames(2);
        auto* c = engine::FindFirst<veved::DontSpillBrowserController>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->part2Button.Get()->interactable, done);
        EXPECT_EQ(c->part2Lock.Get()->activeSelf(), !done);
        veved::Steps().unload(scenes::kDontSpillBrowser);
        // Lets the unload finish, so that FindFirst in the next pass finds the new controller and
        // not the old one.
        Frames(2);
    }
}

}  // namespace
}  // namespace session_test
