#pragma once
// The templates "Items/ConveyorStatic" and "Items/Fish". Their art, sizes and the fish's
// collider come from the art's outline table (assets/Art/Items/shapes.json), so what is drawn
// is what collides.
namespace veved {

void RegisterFlowTemplates();

}  // namespace veved
