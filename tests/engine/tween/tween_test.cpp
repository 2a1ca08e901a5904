/*
 * Runs the tween engine through gtest by starting tweens on objects or plain floats, stepping a
 * counted number of frames and reading back the values. A step is 1/60 s, so a frame count fixes
 * how far a tween must have come: 30 frames of a 1 s linear tween is half way. Handles, callback
 * counters and the active count show how each tween ended: completed, killed or lost with its
 * target. The tests share engine-wide state (scene, time scale, running tweens), which the fixture
 * resets around each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

using namespace engine;
using tween::Ease;

namespace {

// Gives each test a reset engine, an empty scene and one object to animate. The pointer is set
// again in every SetUp, because the object belongs to the scene of that test.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("TweenTest", [](Scene&) {});
        SceneManager::LoadScene("TweenTest");
        obj = GameObject::Create("obj");
    }
    void TearDown() override {
        // A test may stop the clock, so the scale goes back to 1 here even when the test left
        // early.
        Time::SetTimeScale(1);
        Engine::Reset();
    }
    GameObject* obj = nullptr;
};

TEST_F(TweenTest, OutBackScaleOvershootsThenSettlesAndCompletesOnce) {
    obj->SetLocalScale({0, 0});
    int completed = 0;
    tween::Scale(obj, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    float peak = 0;
    // 17 frames are 0.283 s, one short of the 0.3 s end. The peak must already be above the target
    // by now, and the callback must not have run.
    for (int i = 0; i < 17; ++i) {
        Engine::StepFrames(1);
        peak = std::max(peak, obj->localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(completed, 0);
    Engine::StepFrames(1);  // 18 frames of 1/60 s: 0.3 s
    EXPECT_FLOAT_EQ(obj->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(obj->localScale().y, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween::IsTweening(obj));
    // Frames past the end show that a finished tween neither writes the value nor calls back
    // again.
    Engine::StepFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(obj->localScale().x, 1.f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f)
        .SetEase(Ease::Linear);
    tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // With game time stopped, 15 frames are still 0.25 s of real time. The tween with
    // SetUpdate(true) gets half way through its 0.5 s, while the other stays at 0.
    Time::SetTimeScale(0);
    Engine::StepFrames(15);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Engine::StepFrames(15);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    // The stopped tween lost nothing: it has its full 0.5 s left, so 15 more frames bring it to
    // 0.5.
    Time::SetTimeScale(1);
    Engine::StepFrames(15);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    int completed = 0, killed = 0;
    auto t =
        tween::Move(obj, {10, 0}, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // A lambda tween bound to the object goes with it too.
    float v = 0;
    auto bound = tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetTarget(obj);
    Engine::StepFrames(5);
    EXPECT_TRUE(tween::IsTweening(obj));
    GameObject::Destroy(obj);
    // 120 frames are 2 s, longer than either 1 s tween. A survivor would have completed and taken
    // v to 1, so v below 0.5 shows that the setter stopped being called.
    Engine::StepFrames(120);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_LT(v, 0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsInPlaceOrCompletes) {
    auto* other = GameObject::Create("other");
    int completed = 0;
    tween::MoveLocal(obj, {10, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tween::MoveLocal(other, {10, 0}, 1.f).SetEase(Ease::Linear);
    Engine::StepFrames(30);
    // Kill returns how many tweens it ended. After 30 of 60 linear frames x is about 5 and stays
    // there, since a plain kill neither jumps to the end nor completes.
    EXPECT_EQ(tween::Kill(obj), 1);
    float stopped = obj->localPosition().x;
    EXPECT_NEAR(stopped, 5.f, 1e-3f);
    Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(obj->localPosition().x, stopped);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween::IsTweening(other));

    tween::MoveLocal(obj, {20, 0}, 1.f).OnComplete([&] { ++completed; });
    Engine::StepFrames(1);
    // With true, the kill first puts the target at its end value, 20, and runs OnComplete, though
    // only one frame has passed.
    EXPECT_EQ(tween::Kill(obj, true), 1);
    EXPECT_FLOAT_EQ(obj->localPosition().x, 20.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelaysAndLoops) {
    struct Case {
        int loops;
        tween::LoopType type;
        int frames;  // of 1/60 s, the tween lasting 0.5 s after a 0.25 s delay
        float expected;
    };
    // The delay is waited once, before the first run. For 60 frames: 1 s less 0.25 s leaves 0.75
    // s, which is one and a half runs of 0.5 s, so v is 0.5 either way. A loop count of -1 repeats
    // without end.
    const Case cases[] = {
        {1, tween::LoopType::Restart, 15, 0.f},     // still waiting
        {1, tween::LoopType::Restart, 30, 0.5f},    // half way
        {2, tween::LoopType::Restart, 60, 0.5f},    // half way through the second run
        {2, tween::LoopType::Yoyo, 60, 0.5f},       // half way back
        {2, tween::LoopType::Yoyo, 75, 0.f},        // back at the start, done
        {-1, tween::LoopType::Yoyo, 90, 0.5f},      // third leg, forward again
        {-1, tween::LoopType::Restart, 120, 0.5f},  // half way through the fourth run
    };
    for (const auto& c : cases) {
        float v = 0;
        tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
            .SetEase(Ease::Linear)
            .SetDelay(0.25f)
            .SetLoops(c.loops, c.type);
        Engine::StepFrames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-3f) << "loops " << c.loops << " frames " << c.frames;
        // Endless cases would run on into the next one, and their lambdas refer to this pass's v,
        // so they must be gone before it leaves scope.
        tween::KillAll();
    }
}

TEST_F(TweenTest, SequencePlacesItemsOnOneTimeline) {
    auto* b = GameObject::Create("b");
    std::vector<std::string> events;
    auto s = tween::NewSequence();
    // Append starts an item at the current end, Join starts it with the previous item, and Insert
    // takes an absolute time. So the move runs 0 to 0.5, the scale 0 to 0.25, the callback falls
    // at 0.75, the second move runs 0.75 to 1.25, and the rotation 0.1 to 0.2.
    s.Append(tween::MoveLocal(obj, {1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
         events.push_back("a");
     }))
        .Join(tween::Scale(b, 2.f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("cb"); })
        .Append(tween::MoveLocal(b, {0, 1}, 0.5f).SetEase(Ease::Linear))
        .Insert(0.1f, tween::RotateLocal(obj, 90, 0.1f).SetEase(Ease::Linear));
    s.OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    EXPECT_EQ(tween::ActiveCount(), 1u);  // the items are driven by the sequence

    Engine::StepFrames(15);  // 0.25 s
    EXPECT_NEAR(obj->localPosition().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b->localScale().x, 2.f);
    EXPECT_FLOAT_EQ(obj->localRotation(), 90.f);
    Engine::StepFrames(30);  // 0.75 s: the interval ended, the callback ran
    EXPECT_EQ(events, (std::vector<std::string>{"a", "cb"}));
    EXPECT_FLOAT_EQ(b->localPosition().y, 0.f);
    Engine::StepFrames(15);  // 1.0 s
    EXPECT_NEAR(b->localPosition().y, 0.5f, 1e-3f);
    Engine::StepFrames(15);
    EXPECT_FLOAT_EQ(b->localPosition().y, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "cb", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartingSequenceRewindsItsItems) {
    int calls = 0;
    auto s = tween::NewSequence();
    s.Append(tween::MoveLocal(obj, {1, 0}, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] {
        ++calls;
    });
    s.SetLoops(3);
    // One run is 0.25 s. At 0.333 s the second run is 0.083 s old, a third of the way, which holds
    // only if the object went back to its start.
    Engine::StepFrames(20);  // 0.33 s: second run, a third in
    EXPECT_NEAR(obj->localPosition().x, 1.f / 3.f, 1e-3f);
    EXPECT_EQ(calls, 1);
    Engine::StepFrames(40);
    EXPECT_FLOAT_EQ(obj->localPosition().x, 1.f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, PunchSwingsBothWaysAndReturnsToRest) {
    obj->SetLocalScale({1, 1});
    auto t = tween::PunchScale(obj, {0.15f, 0.15f}, 0.3f, 10, 1).SetEase(Ease::Linear);
    float hi = 1, lo = 1;
    for (int i = 0; i < 18; ++i) {
        Engine::StepFrames(1);
        hi = std::max(hi, obj->localScale().x);
        lo = std::min(lo, obj->localScale().x);
    }
    EXPECT_GT(hi, 1.12f);
    EXPECT_LE(hi, 1.15f + 1e-5f);
    EXPECT_LT(lo, 0.95f);
    EXPECT_FLOAT_EQ(obj->localScale().x, 1.f);
    EXPECT_FALSE(t.IsActive());

    // Elasticity 0 never swings back past the rest value.
    tween::PunchRotation(obj, 10, 0.5f, 10, 0).SetEase(Ease::Linear);
    float minAngle = 0;
    // 31 frames are 0.517 s, just past the 0.5 s end, so the rest angle is reached exactly.
    for (int i = 0; i < 31; ++i) {
        Engine::StepFrames(1);
        minAngle = std::min(minAngle, obj->localRotation());
    }
    EXPECT_GE(minAngle, 0.f);
    EXPECT_FLOAT_EQ(obj->localRotation(), 0.f);
}

TEST_F(TweenTest, PathsPassThroughTheirPoints) {
    for (auto type : {tween::PathType::Linear, tween::PathType::Smooth}) {
        // The path starts from the current position, and the previous pass left the object at (3,
        // 1).
        obj->SetPosition({0, 0});
        // Legs of 1, 1 and 2: constant speed reaches (1, 1) at half time.
        tween::MovePath(obj, {{1, 0}, {1, 1}, {3, 1}}, 1.f, type).SetEase(Ease::Linear);
        Engine::StepFrames(30);
        // The smooth curve's legs differ in length from the straight ones, so half time lands only
        // near (1, 1). The end point is exact for both.
        float tolerance = type == tween::PathType::Linear ? 1e-3f : 0.15f;
        EXPECT_NEAR(obj->position().x, 1.f, tolerance);
        EXPECT_NEAR(obj->position().y, 1.f, tolerance);
        Engine::StepFrames(30);
        EXPECT_NEAR(obj->position().x, 3.f, 1e-4f);
        EXPECT_NEAR(obj->position().y, 1.f, 1e-4f);
    }
}

TEST_F(TweenTest, CallbackErrorsAreLoggedAndOtherTweensGoOn) {
    float v = 0;
    tween::To([&] { return 0.f; }, [](float) {}, 1.f, 0.1f).OnComplete([] {
        // Thrown at 0.1 s, inside a frame step. If it escaped the step, the test would fail before
        // the second tween reached its end at 0.2 s.
        throw std::runtime_error("boom");
    });
    tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.2f);
    Engine::StepFrames(20);
    EXPECT_FLOAT_EQ(v, 1.f);
}

}  // namespace
