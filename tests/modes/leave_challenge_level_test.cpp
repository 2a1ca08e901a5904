// Home from a challenge level: back to the challenges menu on the mode's tab when the level was
// started from it, else the home screen starts over; the level is gone either way.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "harness/fresh_run.h"
#include "menus/challenges_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/views/leave_challenge_level.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using veved::ChallengesController;
namespace scenes = veved::scenes;

class LeaveChallengeLevelTest : public game_test::GameTest {};

TEST_F(LeaveChallengeLevelTest, GoesBackWhereTheLevelWasStartedFrom) {
    struct Row {
        std::string cls;
        std::string previous;  // what started the level
        int32_t tab;
    } rows[] = {
        {"dont_drop", scenes::kChallenges, ChallengesController::TabDontSpill},
        {"flip", scenes::kChallenges, ChallengesController::TabFlippy},
        {"precise", "", ChallengesController::TabPrecise},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cls + " from \"" + r.previous + "\"");
        if (&r != rows) {
            engine::Engine::Reset();
            SetUp();
        }
        ASSERT_TRUE(harness::StartGame(r.cls, 1));
        engine::Ref<veved::LevelController> level(veved::LevelController::Instance());
        ChallengesController::tabTarget = 0;
        int32_t tabAtLoad = -1;  // the menu reads and clears it as it opens
        auto inner = veved::Steps();
        veved::Steps().load = [&tabAtLoad, inner](const std::string& name) {
            if (name == scenes::kChallenges) tabAtLoad = ChallengesController::tabTarget;
            inner.load(name);
        };
        veved::GameController::previousScene = r.previous;
        veved::flows::LeaveChallengeLevel(r.tab);
        for (int f = 0; f < 300 && (level.Get() || veved::PanelFade::IsFading()); ++f)
            engine::Engine::StepFrames(1);
        engine::Engine::StepFrames(60);  // the screen it goes to uncovers itself
        EXPECT_FALSE(level.Get()) << "the level is gone";
        const bool toMenu = !r.previous.empty();
        EXPECT_EQ(engine::SceneManager::IsLoaded(scenes::kChallenges), toMenu);
        EXPECT_EQ(tabAtLoad, toMenu ? r.tab : -1);
        EXPECT_FALSE(veved::PanelFade::Instance()->blocksTouches()) << "the screen is usable";
    }
}

}  // namespace
