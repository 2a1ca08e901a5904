#pragma once
// A level scene with the power templates, for tests of the generators, bulbs, turbine and
// mooncake.
#include "item_scene_fixture.h"
#include "simulation/items/power_templates.h"

namespace power_test {

using engine::GameObject;
using engine::Vec2;

class PowerTest : public item_scene::ItemSceneTest {
protected:
    void RegisterKinds() override { veved::RegisterPowerTemplates(); }
};

}  // namespace power_test
