// Whole levels played as a person would: the first hint drawn as the stroke wins and the game
// goes on to the next level; a tap in an empty spot lets the water run away and the level is
// played again.
#include "support/result_driver.h"
#include "support/session_fixture.h"

#include "simulation/items/glass.h"
#include "simulation/items/veved_drop.h"

namespace session_test {
namespace {

using veved::items::Glass;

// Frames until the level is won or given up, at most max.
int PlayOut(int max) {
    int f = 0;
    for (; f < max && !veved::GameController::Instance()->IsCompleted() &&
           !veved::GameController::Instance()->IsRetrying();
         ++f)
        engine::Engine::StepFrames(1);
    return f;
}

TEST_F(SessionTest, HintStrokeWinsAndTheNextLevelFollows) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        SetUp();
        Play(level);
        ASSERT_TRUE(Level());
        EXPECT_EQ(Game()->CurrentLevel(), level);
        EXPECT_EQ(Game()->View()->gameObject()->name, "main");
        Stroke(FirstHint());
        ASSERT_TRUE(Level()->IsSimulated());
        PlayOut(900);
        ASSERT_TRUE(Game()->IsCompleted());
        EXPECT_EQ(Level()->Flow()->GetStarReceived(), 3);
        auto glasses = Level()->gameObject()->GetComponentsInChildren<Glass>();
        ASSERT_EQ(glasses.size(), 1u);
        EXPECT_TRUE(glasses[0]->IsSmiling());
        EXPECT_EQ(veved::DrawController::Instance()->CurrentDrawMode(),
                  veved::DrawController::DrawMode::Disabled);

        // The stars show, the next button covers the screen, and the next level is loaded.
        const int64_t next = level + 1;
        EXPECT_EQ(veved::AppController::CurrentLevel(), next);
        engine::Ref<veved::GameController> won = Game();
        ASSERT_TRUE(FinishResult());
        ASSERT_TRUE(NextLevelPlays(won));
        ASSERT_TRUE(Game());
        EXPECT_FALSE(Game()->IsCompleted());
        EXPECT_EQ(Game()->CurrentLevel(), next);
        EXPECT_FALSE(Level()->IsSimulated());
        EXPECT_EQ(veved::items::VevedDrop::Count(), 0) << "the old level's water went back";
    }
}

TEST_F(SessionTest, TapInAnEmptySpotLosesAndThePlayIsRepeated) {
    Play(1);
    engine::Ref<veved::GameController> first(Game());
    Stroke({{0, 6.5f}});  // a dot: no ink, but the water is released
    ASSERT_TRUE(Level()->IsSimulated());
    PlayOut(1200);
    ASSERT_TRUE(Game()->IsRetrying());
    EXPECT_FALSE(Game()->IsCompleted());
    EXPECT_EQ(veved::flows::MainFlowView::retryCount, 1);
    SettleFade();
    Frames(2);
    SettleFade();
    ASSERT_TRUE(Game());
    EXPECT_FALSE(first) << "a new attempt";
    EXPECT_EQ(Game()->CurrentLevel(), 1);
    EXPECT_EQ(veved::AppController::CurrentLevel(), 1);
}

}  // namespace
}  // namespace session_test
