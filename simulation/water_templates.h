#pragma once
// The templates of the water and the glasses: "Items/Glass", "Items/Pipe", "Items/VevedDrop",
// "Game/VevedCamera" (the water camera with its quad) and "Game/VevedDestroyer" (the drain).
// The "Game" scene makes the last two and gives its spawner the pool
// {VevedDrop::kPoolId, VevedDrop::kTemplate, VevedDrop::kPoolCapacity}.
namespace veved {

void RegisterWaterTemplates();

}  // namespace veved
