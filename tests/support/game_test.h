#pragma once
// A fresh run of the game for every test, on the game's headless 540 x 960 screen, and the
// engine reset after it.
#include <gtest/gtest.h>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "harness/fresh_run.h"

namespace game_test {

class GameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
        }
    }
    void SetUp() override { harness::FreshRun(); }
    void TearDown() override { engine::Engine::Reset(); }
};

}  // namespace game_test
