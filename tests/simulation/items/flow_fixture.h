#pragma once
// A level scene with a drop pool, the item, water, belt and fish templates and the sound
// service, for tests of what water and bodies do on belts and around fish.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "simulation/items/flow_templates.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_scene.h"
#include "simulation/water_templates.h"

namespace flow_test {

using engine::GameObject;
using engine::Vec2;

class FlowTest : public testing::Test {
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
        veved::RegisterFlowTemplates();
        brisvel::RegisterAudioTemplates();
        level = veved::MakeLevelScene(
            "Game", {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 32}});
    }
    void TearDown() override { engine::Engine::Reset(); }

    // A drop of the pool at `at`; pinned ones are kinematic and stay where they are put.
    static GameObject* Drop(Vec2 at, bool pinned = false) {
        GameObject* d = brisvel::Spawner::Instance()->Spawn(veved::items::VevedDrop::kPoolId);
        d->SetParent(veved::items::Pipe::VevedContainer());
        d->SetPosition(at);
        auto* rb = d->GetComponent<engine::Rigidbody>();
        rb->SetVelocity({0, 0});
        if (pinned) rb->SetKinematic(true);
        engine::Physics::SyncTransforms();
        return d;
    }
    static int SfxPlays() {
        return brisvel::AudioManager::Instance()->sfxAudioSource->oneShotCount();
    }

    veved::LevelController* level = nullptr;
};

}  // namespace flow_test
