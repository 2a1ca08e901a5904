/*
 * Checks when coroutines started on a component begin, wait, resume and die. The small routines at
 * the top report through a flag, a counter or a log, and each test starts them on the fixture's
 * host, steps whole frames and compares what was reported. A frame counts as 1/60 s here, so waits
 * in seconds are tested a few frames either side of their end. The pointers handed to routines
 * refer to test locals, which must live until the routine has finished or been dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using engine::GameObject;
using engine::Routine;
namespace Wait = engine::Wait;

namespace {

// Shared by Host's callbacks and AfterPhase, so that component phases and routine resumes land in
// one sequence whose order can be compared.
std::vector<std::string> trace;

Routine SetAfter(engine::WaitSpec wait, bool* flag) {
    co_await std::move(wait);
    *flag = true;
}

Routine Count(int* n) {
    for (;;) {
        ++*n;
        co_await Wait::NextFrame();
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child begins");
    co_await Wait::For(0.1f);
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent begins");
    co_await Child(log);
    log->push_back("parent goes on");
}

Routine AwaitTwice(std::vector<std::string>* log) {
    Routine child = Child(log);
    co_await child;
    co_await child;  // already finished: goes straight on
    log->push_back("parent goes on");
}

Routine AfterPhase(engine::WaitSpec wait, std::string label) {
    co_await std::move(wait);
    trace.push_back(label);
}

struct Host : engine::Component {
    void FixedUpdate() override { trace.push_back("FixedUpdate"); }
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        trace.clear();
        engine::SceneManager::Register("S", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("S");
        host = GameObject::Create("host")->AddComponent<Host>();
        // The first frame already writes the host's phases into the trace, so it is run here and
        // cleared away; each test then starts from an empty trace.
        engine::Engine::StepFrames(1);
        trace.clear();
    }
    void TearDown() override { engine::Engine::Reset(); }
    Host* host = nullptr;
};

// One second is 60 frames: 58 are too few for the real-time wait and 62 are enough. The scaled
// wait gains nothing during 182 frames at scale 0, then needs its full second once the scale is
// back at 1.
TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealOnesDoNot) {
    bool scaled = false, real = false;
    host->StartRoutine(SetAfter(Wait::For(1), &scaled));
    host->StartRoutine(SetAfter(Wait::ForRealTime(1), &real));
    engine::Time::SetTimeScale(0);
    engine::Engine::StepFrames(58);
    EXPECT_FALSE(real);
    engine::Engine::StepFrames(4);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    engine::Engine::StepFrames(120);
    EXPECT_FALSE(scaled);
    engine::Time::SetTimeScale(1);
    engine::Engine::StepFrames(62);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EndsWithItsComponentOrDeactivation) {
    int n = 0;
    host->StartRoutine(Count(&n));
    engine::Engine::StepFrames(2);
    EXPECT_EQ(n, 3);  // once at the start, then once a frame
    host->gameObject()->SetActive(false);
    engine::Engine::StepFrames(2);
    host->gameObject()->SetActive(true);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(n, 3) << "a deactivated object's routines are gone, not paused";

    // The new routine runs to its first wait inside StartRoutine, which takes n from 3 to 4. The
    // host is destroyed before the next frame, so no further count follows.
    host->StartRoutine(Count(&n));
    GameObject::Destroy(host);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(engine::Routines::Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // The child's 0.1 s is 6 frames: after 5 nothing new is logged, after 7 both the child and the
    // waiting parent have finished.
    engine::Engine::StepFrames(5);
    EXPECT_EQ(log.size(), 2u);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                             "parent goes on"}));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineGoesStraightOn) {
    std::vector<std::string> log;
    host->StartRoutine(AwaitTwice(&log));
    engine::Engine::StepFrames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent goes on"}));
}

TEST_F(RoutineTest, FixedUpdateAndEndOfFrameWaitsResumeInTheirPhase) {
    // Started first yet expected last, which shows that the phase decides the order of resuming
    // and not the order of starting.
    host->StartRoutine(AfterPhase(Wait::ForEndOfFrame(), "EndOfFrame"));
    host->StartRoutine(AfterPhase(Wait::ForFixedUpdate(), "AfterFixed"));
    engine::Engine::StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "AfterFixed", "Update", "LateUpdate",
                                               "EndOfFrame"}));
}

}  // namespace
