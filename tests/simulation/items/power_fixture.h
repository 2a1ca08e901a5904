#pragma once
// A level scene with the item, water and power templates and the sound service, for tests of
// the generators, bulbs, turbine and mooncake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/power_templates.h"
#include "simulation/level_scene.h"
#include "simulation/water_templates.h"

namespace power_test {

using engine::GameObject;
using engine::Vec2;

class PowerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 360, .height = 640}));
        }
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        engine::Log::Clear();
        veved::RegisterItemTemplates();
        veved::RegisterWaterTemplates();
        veved::RegisterPowerTemplates();
        brisvel::RegisterAudioTemplates();
        level = veved::MakeLevelScene();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // The items of a level text, in order; fails the test on an error line.
    std::vector<veved::items::Item*> Load(const std::string& text) {
        level->Deserialize(text, "t");
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
        return level->gameObject()->GetComponentsInChildren<veved::items::Item>();
    }
    template <typename T>
    T* LoadOne(const std::string& text) {
        auto items = Load(text);
        return items.empty() ? nullptr : dynamic_cast<T*>(items.front());
    }

    veved::LevelController* level = nullptr;
};

}  // namespace power_test
