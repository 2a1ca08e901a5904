/*
 * Checks how injected pointer and back events turn into state that lasts one frame, with a release
 * held over to the next frame when its press came in the same one, so that code polling once per
 * frame sees both.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace Input = engine::Input;

namespace {

TEST(Input, ATapQueuedInOneFrameIsSplitOverTwo) {
    engine::Engine::Reset();
    Input::InjectPointerDown({10, 20});
    Input::InjectPointerMove({15, 25});
    Input::InjectPointerUp({30, 40});
    struct Frame {
        bool down, held, up;
        engine::Vec2 pos;
    };
    // The move joins the press, so the first frame already stands at 15,25. The third frame shows
    // that the flags drop while the position stays.
    const Frame want[] = {{true, true, false, {15, 25}},
                          {false, false, true, {30, 40}},
                          {false, false, false, {30, 40}}};
    for (const Frame& f : want) {
        engine::Engine::StepFrames(1);
        EXPECT_EQ(Input::GetPointerDown(), f.down);
        EXPECT_EQ(Input::GetPointer(), f.held);
        EXPECT_EQ(Input::GetPointerUp(), f.up);
        EXPECT_EQ(Input::pointerPosition(), f.pos);
    }
    Input::InjectBack();
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(Input::GetBackDown());
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(Input::GetBackDown());
    engine::Engine::Reset();
}

}  // namespace
