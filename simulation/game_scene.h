#pragma once
// The scene "Game" where a level is played, on top of "Main": the game camera with the
// thumbnail capturer, the water camera, the drain, the spawner with the drop and drawing pools,
// the level container, the drawing controller and, last, the session controller, which sets the
// level up once everything else is awake.
#include <vector>

#include "framework/spawner.h"
#include "menus/scene_names.h"

namespace veved {

constexpr const char* kGameSceneName = scenes::kGame;
constexpr const char* kMainSceneName = scenes::kMain;

// The pools of the scene "Game".
std::vector<brisvel::Spawner::SpawnInfo> GameSpawnInfo();
// The builder of "Game", for tests that load it under a stand-in "Main".
void BuildGameScene();

}  // namespace veved
