#pragma once
// What every item test folder's fixture stands on: a headless display, a fresh engine, the item
// and water templates, the sound service and a level scene; a fixture adds its own kinds'
// templates and pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "framework/secure_prefs.h"
#include "framework/spawner.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_scene.h"
#include "simulation/water_templates.h"

namespace item_scene {

using engine::GameObject;
using engine::Vec2;

class ItemSceneTest : public testing::Test {
protected:
    // The kinds' own templates, registered before the scene is made.
    virtual void RegisterKinds() {}
    // The pools the level scene's spawner holds.
    virtual std::vector<brisvel::Spawner::SpawnInfo> Pools() const { return {}; }

    void SetUp() override {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 360, .height = 640}));
        }
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        engine::Log::Clear();
        veved::RegisterItemTemplates();
        veved::RegisterWaterTemplates();
        brisvel::RegisterAudioTemplates();
        RegisterKinds();
        level = veved::MakeLevelScene("Game", Pools());
    }
    void TearDown() override {
        if (brisvel::SecurePrefs::IsInitialized()) brisvel::SecurePrefs::Reset();
        engine::Engine::Reset();
    }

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

    // A drop of the pool at `at`, at rest; pinned ones are kinematic and stay where they are put.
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

}  // namespace item_scene
