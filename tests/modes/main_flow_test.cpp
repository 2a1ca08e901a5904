// The main rules on the first shipped level: the glass fill rule, the stars from the ink left
// and the drawing tutorial's level list.
#include "support/session_fixture.h"

#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"

namespace session_test {
namespace {

using veved::flows::MainFlow;
using veved::items::Glass;
using veved::items::Pipe;
using veved::items::VevedDrop;

TEST(MainFlowStars, InkLeftGivesStars) {
    // The limits are at 34 and 67 used of 100, and reaching one already costs the star: 33.9 keeps
    // three, 34 gives two, 67 gives one. An overspent or zero budget still gives one star.
    struct Case {
        float budget, used;
        int stars;
    } cases[] = {{100, 34, 2},  {100, 33.9f, 3}, {100, 67, 1}, {100, 0, 3},
                 {100, 150, 1}, {0, 0, 1},       {1, 0.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(MainFlow::StarsForInk(c.budget, c.used), c.stars) << c.budget << " " << c.used;
    EXPECT_EQ(veved::flows::MainFlowView::InkPercent(100, 34), "66%");
    EXPECT_EQ(veved::flows::MainFlowView::InkPercent(8, 7), "12%") << "12.5 goes to the even 12";
    // Ink used beyond the budget shows as 0%, not as a negative share.
    EXPECT_EQ(veved::flows::MainFlowView::InkPercent(10, 20), "0%");
}

class FillRuleTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Play(1);
        flow = dynamic_cast<MainFlow*>(Level()->Flow());
        ASSERT_TRUE(flow);
        // The tests work with one glass and one pipe, and the frame counts and drop checks rely on
        // there being no others.
        ASSERT_EQ(flow->glasses.size(), 1u);
        ASSERT_EQ(flow->pipes.size(), 1u);
        pipe = flow->pipes[0].Get();
        glass = flow->glasses[0].Get();
    }
    // Frames until the level ends (won or given up), at most max; the frame count.
    int UntilEnd(int max) {
        for (int f = 1; f <= max; ++f) {
            Frames(1);
            if (Game()->IsCompleted() || Game()->IsRetrying()) return f;
        }
        // The count starts at 1, so a positive result means the level ended, and -1 means it was
        // still running after max frames.
        return -1;
    }
    MainFlow* flow = nullptr;
    Pipe* pipe = nullptr;
    Glass* glass = nullptr;
};

TEST_F(FillRuleTest, EveryGlassSmilingWinsAtOnceEvenWithWaterFalling) {
    Level()->StartSimulation();
    EXPECT_TRUE(pipe->IsOpened());
    Frames(20);
    ASSERT_GT(VevedDrop::Count(), 0);
    // The glass is filled directly while drops are still in the air, so the win cannot come from
    // the water having run out.
    glass->FillWithVeved();
    EXPECT_GT(UntilEnd(3), 0);
    EXPECT_TRUE(Game()->IsCompleted());
}

TEST_F(FillRuleTest, AGlassOutOfPlayFailsWhateverTheOthersShow) {
    // The flow takes in a glass spawned after the level was loaded, and from then on needs it for
    // the win.
    auto* second = dynamic_cast<Glass*>(Level()->SpawnItem("Glass", "-3 -7 0 1 1", ""));
    ASSERT_EQ(flow->glasses.size(), 2u);
    Level()->StartSimulation();
    Frames(1);
    glass->FillWithVeved();
    // Taking the body out of the simulation puts the glass out of play. The level fails on the
    // very next frame, although the first glass is full.
    second->rb->SetSimulated(false);
    EXPECT_EQ(UntilEnd(2), 1);
    EXPECT_TRUE(Game()->IsRetrying());
    EXPECT_EQ(veved::flows::MainFlowView::retryCount, 1);
}

TEST_F(FillRuleTest, SpentPipesWaitForTheLastDropThenFail) {
    Level()->StartSimulation();
    Frames(30);
    // Emptying the pipe by hand after 30 frames leaves its earlier drops falling, which is the
    // wait this test is about.
    pipe->vevedCount = 0;
    int f = 1;
    for (; f < 600 && !Game()->IsRetrying(); ++f) {
        if (VevedDrop::Count() > 0) {
            ASSERT_FALSE(Game()->IsRetrying()) << "frame " << f;
        }
        Frames(1);
    }
    ASSERT_TRUE(Game()->IsRetrying());
    EXPECT_EQ(VevedDrop::Count(), 0);
    EXPECT_TRUE(flow->IsAllPipeEmpty());
    EXPECT_LT(f, 4 * 60) << "the rule, not the clock, ended it";
}

TEST_F(FillRuleTest, UnlimitedWaterIsNoProgressSoTheClockEndsIt) {
    Level()->StartSimulation();
    Frames(6);  // the first drops are out
    // A count of -1 makes the pipe unlimited, so it never counts as spent and the drops still
    // present at the end are expected.
    pipe->vevedCount = -1;
    // If the level never ended, UntilEnd would give -1 and f would be 5, far too short for the
    // check below.
    const int f = 6 + UntilEnd(10 * 60);
    // The counted water reset the clock until 6 frames in; nothing does after.
    EXPECT_NEAR(f / 60.0f, Game()->SimulationMaxDuration() + 0.1f, 0.05f);
    EXPECT_GT(VevedDrop::Count(), 0);
    EXPECT_EQ(veved::flows::MainFlowView::retryCount, 1) << "the clock counts the attempt";
}

TEST_F(FillRuleTest, TutorialLevelsAreMatchedEntryByEntry) {
    EXPECT_TRUE(veved::DrawController::Instance()->IsTutorial()) << "level 1 by default";
    // Entries are split at the comma and compared as they stand. In "2, 1" the second entry has a
    // leading space and does not match level 1, while in "3,1" it does.
    for (auto [levels, tutorial] : {std::pair{"2, 1", false}, std::pair{"3,1", true}}) {
        SCOPED_TRACE(levels);
        // The list is forced before the reload, so the new level's draw controller is set up with
        // it. The controller is then looked up again, not kept from before.
        brisvel::RemoteVars::ForceSet("tutorialHintLevels", levels);
        veved::MainController::Instance()->ReloadGameScene("main", 1);
        Frames(2);
        SettleFade();
        EXPECT_EQ(veved::DrawController::Instance()->IsTutorial(), tutorial);
    }
}

}  // namespace
}  // namespace session_test
