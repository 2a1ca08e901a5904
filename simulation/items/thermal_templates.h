#pragma once
// The templates of the balloon, the spike, the hot and freezing items and the pooled ice piece
// and steam puff. Art, sizes and colliders come from the art's outline table
// (assets/Art/Items/shapes.json), so what is drawn is what collides.
#include <vector>

#include "framework/spawner.h"

namespace veved {

void RegisterThermalTemplates();
// The pools of the ice pieces and the steam puffs.
std::vector<brisvel::Spawner::SpawnInfo> ThermalSpawnInfo();
// Run-wide state of these items back to how a run starts.
void ResetThermalRunState();

}  // namespace veved
