#pragma once
// A level scene with the drop, ice and steam pools and the thermal templates, for tests of
// balloons, spikes, hot and freezing items and ice.
#include <string>
#include <vector>

#include "item_scene_fixture.h"
#include "simulation/items/ice.h"
#include "simulation/items/thermal_templates.h"

namespace thermal_test {

using engine::GameObject;
using engine::Vec2;
using veved::items::VevedDrop;

inline brisvel::Spawner* Spawner() { return brisvel::Spawner::Instance(); }
// Handed-out objects of one pool (their objects bear the template's name).
inline std::vector<GameObject*> Out(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* go : Spawner()->ActiveObjects())
        if (go->name == name && go->activeInHierarchy()) out.push_back(go);
    return out;
}
inline size_t Idle(const char* pool) { return Spawner()->FindPool(pool)->Bin().size(); }
inline void MuteSfx() {
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
    brisvel::SecurePrefs::SetBool("mute_sfx", true);
}
inline void Frames(int n) { engine::Engine::StepFrames(n); }

class ThermalTest : public item_scene::ItemSceneTest {
protected:
    void RegisterKinds() override {
        veved::ResetThermalRunState();
        veved::RegisterThermalTemplates();
    }
    std::vector<brisvel::Spawner::SpawnInfo> Pools() const override {
        auto pools = veved::ThermalSpawnInfo();
        pools.push_back({VevedDrop::kPoolId, VevedDrop::kTemplate, 64});
        return pools;
    }
};

}  // namespace thermal_test
