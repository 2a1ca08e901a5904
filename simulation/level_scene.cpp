/*
 * Sets up the layers that level code looks up by name, then loads a small scene with a camera, an
 * optional spawner and the level container. MakeLevelScene sets up the layers before it makes any
 * object. Layers and scene names already registered are left as they are, so both functions can be
 * called again.
 */
#include "simulation/level_scene.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "simulation/items/veved_drop.h"

namespace veved {

void SetUpLevelLayers() {
    using engine::LayerMask;
    for (const char* layer : {"Default", "Ignore Raycast", "Veved"})
        if (LayerMask::NameToLayer(layer) < 0) {
            // The missing layer takes the first slot without a name, and the break keeps it out of
            // the other free ones.
            for (int i = 0; i < engine::kMaxPhysicsLayers; ++i)
                if (LayerMask::LayerToName(i).empty()) {
                    engine::Layers::SetName(i, layer);
                    break;
                }
        }
    // Drops meet one another in the physics engine's particle pass.
    engine::Physics::SetParticleLayer(LayerMask::NameToLayer(items::VevedDrop::kLayer));
    for (const char* sorting : {"Obstacles", "Veved", "Line"})
        if (engine::SortingLayers::IndexOf(sorting) < 0) engine::SortingLayers::Add(sorting);
}

LevelController* MakeLevelScene(const std::string& sceneName,
                                std::vector<brisvel::Spawner::SpawnInfo> pools) {
    SetUpLevelLayers();
    // The builder is empty because the objects are made by hand below.
    if (!engine::SceneManager::IsRegistered(sceneName))
        engine::SceneManager::Register(sceneName, [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadScene(sceneName, true);
    engine::SceneManager::SetActiveScene(scene);

    auto* cam = engine::GameObject::Create("Main Camera", nullptr, scene);
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the height of the view: 17.8 gives 8.9.
    camera->orthographicSize = kLevelViewHeight / 2;
    camera->backgroundColor = {0.93f, 0.95f, 0.97f, 1};

    if (!pools.empty()) {
        engine::ConstructionScope build;
        auto* sp = engine::GameObject::Create("Spawner", nullptr, scene);
        sp->AddComponent<brisvel::Spawner>()->spawnInfo = std::move(pools);
    }
    auto* level = engine::GameObject::Create("LevelController", nullptr, scene);
    return level->AddComponent<LevelController>();
}

}  // namespace veved
