#pragma once
// A level scene with the drop, ice and steam pools, the item, water and thermal templates and
// the sound service, for tests of balloons, spikes, hot and freezing items and ice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "framework/secure_prefs.h"
#include "framework/spawner.h"
#include "simulation/items/ice.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/pipe.h"
#include "simulation/items/thermal_templates.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_scene.h"
#include "simulation/water_templates.h"

namespace thermal_test {

using engine::GameObject;
using engine::Vec2;
using veved::items::VevedDrop;

inline brisvel::Spawner* Spawner() { return brisvel::Spawner::Instance(); }
// A drop of the pool at `at`, at rest.
inline GameObject* Drop(Vec2 at) {
    GameObject* d = Spawner()->Spawn(VevedDrop::kPoolId);
    d->SetParent(veved::items::Pipe::VevedContainer());
    d->SetPosition(at);
    d->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0});
    engine::Physics::SyncTransforms();
    return d;
}
// Handed-out objects of one pool (their objects bear the template's name).
inline std::vector<GameObject*> Out(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* go : Spawner()->ActiveObjects())
        if (go->name == name && go->activeInHierarchy()) out.push_back(go);
    return out;
}
inline size_t Idle(const char* pool) { return Spawner()->FindPool(pool)->Bin().size(); }
inline int SfxPlays() { return brisvel::AudioManager::Instance()->sfxAudioSource->oneShotCount(); }
inline void MuteSfx() {
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
    brisvel::SecurePrefs::SetBool("mute_sfx", true);
}
inline void Frames(int n) { engine::Engine::StepFrames(n); }

class ThermalTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 360, .height = 640}));
        }
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        engine::Log::Clear();
        veved::ResetThermalRunState();
        veved::RegisterItemTemplates();
        veved::RegisterWaterTemplates();
        veved::RegisterThermalTemplates();
        brisvel::RegisterAudioTemplates();
        auto pools = veved::ThermalSpawnInfo();
        pools.push_back({VevedDrop::kPoolId, VevedDrop::kTemplate, 64});
        level = veved::MakeLevelScene("Game", pools);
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

    veved::LevelController* level = nullptr;
};

}  // namespace thermal_test
