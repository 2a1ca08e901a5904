#pragma once
// The templates "Items/PinwheelPower1", "Items/LightBulb", "Items/Turbine1" and
// "Items/Mooncake". Their art and colliders come from the art's outline table
// (assets/Art/Items/shapes.json), so what is drawn is what collides.
namespace veved {

void RegisterPowerTemplates();

}  // namespace veved
