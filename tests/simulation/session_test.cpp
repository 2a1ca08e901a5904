// The session controller: its simulation timer, retries during a fade, leaving the level and
// the back key. A stand-in mode that never ends by itself leaves the clock as the only judge.
#include "support/session_fixture.h"

#include "engine/core/templates.h"
#include "modes/flow_table.h"

namespace session_test {
namespace {

class EndlessFlow : public veved::flows::BaseFlow {
public:
    static inline int abandoned = 0;
    void OnAbandoned() override { ++abandoned; }
    std::string GetLevelIDPrefix() override { return "90"; }
};

class TimerTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        veved::flows::FlowTable::RegisterFlow("endless",
                                              [] { return std::make_unique<EndlessFlow>(); });
        engine::Templates::Register("Views/endless", [](engine::GameObject& root) {
            root.AddComponent<veved::flows::BaseFlowView>();
        });
        EndlessFlow::abandoned = 0;
        veved::GameController::SetGameInfo("endless", 1);
        Launch();
        // The home screen's start plays the main level; this test plays its own class.
        veved::MainController::Instance()->ReloadGameScene("endless", 5);
        Frames(2);
        SettleFade();
        ASSERT_EQ(Game()->CurrentGameClass(), "endless");
    }
    // Seconds of play with progress every `every` seconds up to `until`, then none; gives the
    // second at which the level was given up, or -1.
    float FailsAt(float every, float until, float limit) {
        Level()->StartSimulation();
        float next = every;
        for (int f = 1; f <= int(limit * 60); ++f) {
            Frames(1);
            const float t = float(f) / 60;
            if (Game()->IsRetrying()) return t;
            if (t >= next - 1e-4f && t <= until) {
                Game()->TryToResetSimulationTimer();
                next += every;
            }
        }
        return -1;
    }
};

TEST_F(TimerTest, ProgressKeepsTheLevelAliveOnlyWhileItComesWithinTwoSeconds) {
    EXPECT_EQ(Game()->CurrentLevelID(), "90005");
    EXPECT_EQ(Game()->LevelID(), "level_5");
    EXPECT_FALSE(Level()->IsSimulated());
    Seconds(8);
    EXPECT_FALSE(Game()->IsRetrying()) << "no clock before the first stroke";

    EXPECT_EQ(FailsAt(1.9f, 1000, 30), -1) << "progress every 1.9 s";
}

TEST_F(TimerTest, AGapOfMoreThanTwoSecondsFailsThreeSecondsLater) {
    // Progress each second to 4 s, then at 6.1 s (too late to count) and on.
    Level()->StartSimulation();
    float failedAt = -1;
    for (int f = 1; f <= 12 * 60 && failedAt < 0; ++f) {
        Frames(1);
        const float t = float(f) / 60;
        if (Game()->IsRetrying()) failedAt = t;
        const bool progress = (f % 60 == 0 && t <= 4.01f) || (t >= 6.1f && f % 6 == 0);
        if (progress) Game()->TryToResetSimulationTimer();
    }
    EXPECT_NEAR(failedAt, 9.0f, 0.05f) << "5 s after the last progress that counted";
}

TEST_F(TimerTest, ARetryAskedDuringAFadeRunsOnceAfterIt) {
    veved::PanelFade::Show(nullptr);
    Frames(1);
    ASSERT_TRUE(veved::PanelFade::IsFading());
    engine::Ref<veved::GameController> first(Game());
    Game()->Retry();
    Game()->Retry();
    EXPECT_TRUE(Game()->retryHalted);
    // The cover ends (no callback), the halted retry covers again and reloads the level once.
    for (int i = 0; i < 120 && first; ++i) Frames(1);
    ASSERT_FALSE(first);
    Frames(2);
    SettleFade();
    engine::Ref<veved::GameController> second(Game());
    ASSERT_TRUE(second);
    Seconds(3);
    EXPECT_TRUE(second) << "no second reload";
    EXPECT_FALSE(second->IsRetrying());
}

TEST_F(TimerTest, HomeGoesBackWhereTheLevelCameFromAndTellsTheModeItWasLeft) {
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    veved::GameController::previousScene = "Elsewhere";
    veved::flows::MainFlowView::retryCount = 3;
    Game()->Home();
    EXPECT_EQ(EndlessFlow::abandoned, 1);
    EXPECT_EQ(veved::flows::MainFlowView::retryCount, 0);
    SettleFade();
    Frames(1);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Game"));
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Elsewhere"));
    EXPECT_TRUE(veved::GameController::previousScene.empty());
}

TEST_F(TimerTest, BackKeyLeavesOnlyWhenNothingIsOnTop) {
    engine::SceneManager::Register("Overlay", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Overlay", true);
    engine::Input::InjectBack();
    Frames(3);
    EXPECT_FALSE(veved::PanelFade::IsFading()) << "three scenes: the back key does nothing";
    engine::SceneManager::UnloadScene("Overlay");
    engine::Input::InjectBack();
    Frames(3);
    EXPECT_TRUE(veved::PanelFade::IsFading());
    EXPECT_EQ(EndlessFlow::abandoned, 1);
}

}  // namespace
}  // namespace session_test
