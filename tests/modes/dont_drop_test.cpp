// The tap-away challenge on its shipped levels: the tap that starts it, the countdown to the
// win, losses (one report and one replay however many come at once, also for a glass tapped
// away), the win's record, the level counter, the inks of levels 10 and 20 and the part gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "harness/fresh_run.h"
#include "menus/panel_fade.h"
#include "modes/flows/dont_drop_flow.h"
#include "modes/views/dont_drop_flow_view.h"
#include "platform/sdk/local_sdk.h"
#include "platform/sdk/sdk.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace {

using veved::AppController;
using veved::Cosmetics;
using veved::flows::DontDropFlow;
using veved::flows::DontDropFlowView;

// Plays the tap-away levels either by injected taps or by calling the flow's own handlers, and
// reads the outcome from DontDropFlow, its view, the mission reports and the saved progress. Win
// is the common route: Play starts the level, StartSimulation stands for the first tap,
// ReachEveryGlass reports the contacts, and frames run until the countdown completes the game. The
// tests that walk a table begin each row with FreshRun and end it with Engine::Reset, so rows do
// not feed each other.
constexpr const char* kClass = "dont_drop";

// The lookups keep nothing between calls, so a pointer taken from them is good only until the
// level is replayed or the engine reset; ask again afterwards.
class DontDropTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // The added half rounds to the nearest frame, so 2.9 s gives 174 frames even if the float
    // product falls just short.
    static void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    // Null when no level is up or when its flow is of another kind, which Play relies on to catch
    // a wrong start.
    static DontDropFlow* Flow() {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<DontDropFlow*>(level->Flow()) : nullptr;
    }
    static DontDropFlowView* View() {
        auto* gc = veved::GameController::Instance();
        return gc ? dynamic_cast<DontDropFlowView*>(gc->View()) : nullptr;
    }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    void Play(int64_t level) {
        ASSERT_TRUE(harness::StartGame(kClass, level));
        ASSERT_TRUE(Flow());
        ASSERT_TRUE(View());
    }
    // A tap where the object is the first thing a touch finds.
    static bool Tap(engine::GameObject* go) {
        // Scans a square reaching 1 unit each way from the object's position in steps of 0.1 and
        // keeps the first point that finds it. The position itself may be covered by something
        // else, and a tap there would go to the wrong object.
        const engine::Vec2 c = go->position();
        std::optional<engine::Vec2> at;
        for (float dy = -1; dy <= 1 && !at; dy += 0.1f)
            for (float dx = -1; dx <= 1 && !at; dx += 0.1f) {
                auto* hit = engine::Physics::OverlapPoint({c.x + dx, c.y + dy});
                auto* o = hit ? hit->gameObject() : nullptr;
                // A hit on a child counts, as the collider may sit below the object in the tree.
                if (o && (o == go || o->IsChildOf(go))) at = engine::Vec2{c.x + dx, c.y + dy};
            }
        // No point found means no input is sent, so callers must check the result.
        if (!at) return false;
        const engine::Vec2 s = engine::Camera::main()->WorldToScreenPoint(*at);
        engine::Input::InjectPointerDown(s);
        // Press and release get a frame each, so the game sees them as two separate events.
        Frames(1);
        engine::Input::InjectPointerUp(s);
        Frames(1);
        return true;
    }
    // Every glass touched by the heat, as a hot item's contact reports it.
    static void ReachEveryGlass() {
        // Goes through the references, skipping glasses that are already destroyed.
        for (const auto& g : Flow()->glasses)
            if (auto* glass = g.Get()) Flow()->HotItem_onContact(glass->gameObject());
    }
    // The first tap, then every glass reached and the 3 s run out.
    // With a main level starred first, when given one.
    void Win(int64_t level, int64_t starredMainLevel = 0) {
        Play(level);
        // Recorded before the win, because the buttons of the level 10 panel depend on main level
        // 25.
        if (starredMainLevel) AppController::Instance()->CompleteLevel(starredMainLevel, 3, 1);
        veved::LevelController::Instance()->StartSimulation();
        ReachEveryGlass();
        // Allows 300 frames, well over the 180 of the countdown, and stops on the first completed
        // one.
        for (int f = 0; f < 5 * 60 && !Game()->IsCompleted(); ++f) Frames(1);
        ASSERT_TRUE(Game()->IsCompleted());
    }
    // Counts over the publisher's whole list, so tests that look for one new report compare with a
    // count taken earlier. Without a local publisher it gives 0.
    static size_t Reports(platform::sdk::MissionStep step) {
        auto* pub = platform::sdk::LocalPublisher();
        if (!pub) return 0;
        return size_t(std::count_if(pub->missions.begin(), pub->missions.end(),
                                    [&](const auto& m) { return m.first == step; }));
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
};

TEST_F(DontDropTest, TheFirstTapStartsItAndTheCountdownReadsThreeTwoOne) {
    Play(1);
    EXPECT_TRUE(Shown(View()->tutorial)) << "level 1 of a class not completed";
    EXPECT_EQ(View()->levelText->text, "1/20");
    EXPECT_FALSE(veved::LevelController::Instance()->IsSimulated());
    ASSERT_TRUE(Flow()->pipes.front().Get()->IsOpened()) << "the water pours before any tap";

    // Takes away the first tappable object, after which the glass drops onto the heat by physics,
    // with no handler called by the test.
    auto* board = Flow()->objects.front().Get();
    ASSERT_TRUE(board && Tap(board->gameObject()));
    EXPECT_TRUE(veved::LevelController::Instance()->IsSimulated());
    EXPECT_FALSE(Shown(View()->tutorial));

    std::vector<std::string> readings;
    // The limit of 720 frames covers the fall as well as the 3 s countdown.
    for (int f = 0; f < 12 * 60 && !Game()->IsCompleted(); ++f) {
        Frames(1);
        const std::string t = View()->panelTimerText->text;
        // Notes a text only while the panel shows and only when it changes, so the many frames
        // spent on "3" leave one entry.
        if (Shown(View()->panelTimer) && (readings.empty() || readings.back() != t))
            readings.push_back(t);
    }
    ASSERT_TRUE(Game()->IsCompleted()) << "the glass fell onto the heat";
    EXPECT_EQ(readings, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(Shown(View()->panelTimer)) << "hidden on the win";
    EXPECT_TRUE(Flow()->glasses.front().Get()->IsSmiling());
}

TEST_F(DontDropTest, LossesInOneFrameGiveOneReportAndOneReplay) {
    Play(2);
    veved::LevelController::Instance()->StartSimulation();
    const size_t before = Reports(platform::sdk::MissionStep::Failed);
    // A bare object with the Drop tag is enough for the hot item's handler to count lost water.
    auto* drop = engine::GameObject::Create("Drop");
    drop->tag = "Drop";
    Flow()->HotItem_onContact(drop);
    Flow()->HotItem_onContact(drop);
    // The third loss comes through the glass handler, so the single report must hold across both
    // kinds of loss.
    Flow()->Glass_onDisabled();
    EXPECT_EQ(Flow()->losses, 3);
    EXPECT_EQ(Reports(platform::sdk::MissionStep::Failed), before + 1);
    EXPECT_EQ(DontDropFlowView::retryCount, 1);
    EXPECT_TRUE(Game()->IsRetrying());
    // The old flow still has its 3 losses, so a nonzero count means the replay is not up yet. The
    // loop also waits while there is no flow or the fade runs.
    for (int f = 0; f < 240 && (veved::PanelFade::IsFading() || !Flow() || Flow()->losses); ++f)
        Frames(1);
    ASSERT_TRUE(Flow());
    EXPECT_EQ(Flow()->losses, 0) << "the replay has rules of its own";
    // Still 1 after the reload: three losses make one retry, and the replay itself adds none.
    EXPECT_EQ(DontDropFlowView::retryCount, 1);
    EXPECT_EQ(Game()->CurrentLevel(), 2);
}

TEST_F(DontDropTest, AGlassTappedAwayOrGoneLosesAndAContactCountsAGlassOnce) {
    Play(4);  // two glasses
    ASSERT_EQ(Flow()->glasses.size(), 2u);
    auto* first = Flow()->glasses[0].Get();
    // Only one of the two glasses is reached, so the level cannot be won before the other is
    // tapped away.
    Flow()->HotItem_onContact(first->gameObject());
    Flow()->HotItem_onContact(first->gameObject());
    EXPECT_EQ(Flow()->completedGlasses.size(), 1u) << "the same glass touched again";
    // Taken after the contacts, so the one extra report below belongs to the tap.
    const size_t before = Reports(platform::sdk::MissionStep::Failed);
    ASSERT_TRUE(Tap(Flow()->glasses[1].Get()->gameObject()));
    Frames(2);
    EXPECT_TRUE(Game()->IsRetrying());
    EXPECT_EQ(Reports(platform::sdk::MissionStep::Failed), before + 1);
    EXPECT_FALSE(Game()->IsCompleted());
}

TEST_F(DontDropTest, ALevelWithoutGlassesWinsThreeSecondsAfterTheFirstTap) {
    Play(1);
    // With no glass left to wait for, the countdown starts together with the simulation.
    Flow()->glasses.clear();
    veved::LevelController::Instance()->StartSimulation();
    // 2.9 s is 174 frames and the 0.2 s below adds 12, so the two checks lie on either side of the
    // 180 frames of 3 s.
    Seconds(2.9f);
    EXPECT_FALSE(Game()->IsCompleted());
    Seconds(0.2f);
    EXPECT_TRUE(Game()->IsCompleted());
}

TEST_F(DontDropTest, AWinRecordsOneStarAndMovesTheCurrentLevelOn) {
    Win(3);
    EXPECT_EQ(AppController::GetLevelStars(kClass, 3), 1);
    EXPECT_EQ(AppController::GetLevelCurrent(kClass), 4);
    EXPECT_EQ(Reports(platform::sdk::MissionStep::Completed), 1u);
    EXPECT_FALSE(DontDropFlow::showHintOnRetry);
}

TEST_F(DontDropTest, TheCounterShowsTheLevelOfTheClass) {
    Play(7);
    EXPECT_EQ(View()->levelText->text, "7/20");
    EXPECT_FALSE(Shown(View()->tutorial));
}

// Each row wins one level on a fresh run. Level 9 grants nothing, level 10 the shiny inks, and
// level 20 the rainbow ink and the shiny ones too, although level 10 was never won in that run.
TEST_F(DontDropTest, LevelsTenAndTwentyGrantTheirInksOnceWithTheirPanels) {
    struct Case {
        int64_t level;
        bool mainLevel25;
        bool shiny, rainbow;
        const char* panel;
    } cases[] = {{9, false, false, false, "plain"},
                 {10, false, true, false, "10"},
                 {10, true, true, false, "10"},
                 {20, true, true, true, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        harness::FreshRun();
        // Passing 0 makes Win skip the main level, which gives the row without level 25.
        Win(c.level, c.mainLevel25 ? 25 : 0);
        Seconds(3);
        EXPECT_EQ(Cosmetics::HasItem(Cosmetics::Type::Ink, "ink-shiny-blue"), c.shiny);
        EXPECT_EQ(Cosmetics::HasItem(Cosmetics::Type::Ink, "ink-shiny-purple"), c.shiny);
        EXPECT_EQ(Cosmetics::HasItem(Cosmetics::Type::Ink, "ink-rainbow"), c.rainbow);
        auto* v = View();
        ASSERT_TRUE(v);
        EXPECT_EQ(Shown(v->panelResult), std::string(c.panel) == "plain");
        EXPECT_EQ(Shown(v->panelLevel10), std::string(c.panel) == "10");
        EXPECT_EQ(Shown(v->panelLevel20), std::string(c.panel) == "20");
        if (std::string(c.panel) == "10") {
            // Exactly one of the two buttons shows: the next level once main level 25 is recorded,
            // the reward button until then.
            EXPECT_EQ(Shown(v->panelLevel10ButtonNextLevel), c.mainLevel25);
            EXPECT_EQ(Shown(v->panelLevel10ButtonGetReward), !c.mainLevel25);
        }
        engine::Engine::Reset();
    }
}

// Owning an ink looks the same after one grant or two, so the test clears the badges after the
// first win and checks that the second does not bring them back. No FreshRun comes between the
// wins, as the second has to find the inks already granted.
TEST_F(DontDropTest, ALaterWinGrantsTheInksNoMore) {
    Win(10);
    Seconds(3);
    for (const char* id : {"ink-shiny-blue", "ink-shiny-pink", "ink-shiny-purple"})
        Cosmetics::RemoveBadge(Cosmetics::Type::Ink, id);
    engine::Engine::Reset();
    Win(12);
    Seconds(3);
    EXPECT_TRUE(Shown(View()->panelResult));
    for (const char* id : {"ink-shiny-blue", "ink-shiny-pink", "ink-shiny-purple"})
        EXPECT_FALSE(Cosmetics::IsBadgeEnabled(Cosmetics::Type::Ink, id)) << id << " granted again";
}

// Within a part the next level follows directly, as 14 to 15 does. Going from 15 to 16 needs main
// level 60, and 20 to 21 is refused even with it, since the class ends at the total of 20 passed
// in.
TEST_F(DontDropTest, TheNextLevelFollowsByThePartGates) {
    struct Case {
        int64_t won, next;
        bool mainLevel60;
        bool follows;
    } cases[] = {{9, 10, false, true}, {14, 15, false, true}, {15, 16, false, false},
                 {15, 16, true, true}, {19, 20, true, true},  {20, 21, true, false}};
    for (const Case& c : cases) {
        harness::FreshRun();
        Play(1);
        // Set after Play, which has the app running, and before the gate is asked.
        if (c.mainLevel60) AppController::Instance()->CompleteLevel(60, 1, 1);
        EXPECT_EQ(DontDropFlowView::NextFollowsDirectly(c.won, c.next, 20), c.follows)
            << "won " << c.won << (c.mainLevel60 ? " with" : " without") << " main level 60";
        engine::Engine::Reset();
    }
}

}  // namespace
