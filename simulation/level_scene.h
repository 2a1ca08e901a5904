#pragma once
// A minimal level scene for tests and tools: a camera on the level's world, the level container
// and, when pools are given, the spawner.
#include <string>
#include <vector>

#include "framework/spawner.h"
#include "simulation/level_controller.h"

namespace veved {

// The world a level is laid out in, centred on the camera.
constexpr float kLevelViewWidth = 10;
constexpr float kLevelViewHeight = 17.8f;

// The physics layers, tags and sorting layers the level code expects.
void SetUpLevelLayers();

// Loads (additively) a scene of that name holding "Main Camera" and "LevelController"; gives
// the container. The templates must be registered already (RegisterItemTemplates).
LevelController* MakeLevelScene(const std::string& sceneName = "Game",
                                std::vector<brisvel::Spawner::SpawnInfo> pools = {});

}  // namespace veved
