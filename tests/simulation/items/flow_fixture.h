#pragma once
// A level scene with a drop pool and the belt and fish templates, for tests of what water and
// bodies do on belts and around fish.
#include "item_scene_fixture.h"
#include "simulation/items/flow_templates.h"

namespace flow_test {

using engine::GameObject;
using engine::Vec2;

class FlowTest : public item_scene::ItemSceneTest {
protected:
    void RegisterKinds() override { veved::RegisterFlowTemplates(); }
    std::vector<brisvel::Spawner::SpawnInfo> Pools() const override {
        return {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 32}};
    }
};

}  // namespace flow_test
