#include "simulation/game_scene.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "framework/screen_kit.h"
#include "services/camera_ex.h"
#include "simulation/backdrop.h"
#include "simulation/drawing/drawing_templates.h"
#include "simulation/game_controller.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/thermal_templates.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"
#include "simulation/level_scene.h"
#include "simulation/thumbnail_capturer.h"
#include "simulation/veved_camera.h"
#include "simulation/veved_destroyer.h"
#include "simulation/water_templates.h"

namespace veved {

using engine::GameObject;

std::vector<brisvel::Spawner::SpawnInfo> GameSpawnInfo() {
    std::vector<brisvel::Spawner::SpawnInfo> pools = {
        {items::VevedDrop::kPoolId, items::VevedDrop::kTemplate, items::VevedDrop::kPoolCapacity}};
    for (auto& p : DrawingSpawnInfo()) pools.push_back(p);
    for (auto& p : ThermalSpawnInfo()) pools.push_back(p);
    return pools;
}

void BuildGameScene() {
    SetUpLevelLayers();

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = kLevelViewHeight / 2;
    camera->backgroundColor = {0.93f, 0.95f, 0.97f, 1};
    // The drops are drawn by the water camera, melted into one surface.
    camera->cullingMask &= ~(1u << engine::LayerMask::NameToLayer(items::VevedDrop::kLayer));
    camGo->AddComponent<ThumbnailCapturer>();
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<Backdrop>();
    backdrop->sprite = "Art/Background.svg";
    backdrop->camera = camera;
    // The camera fits the level's view whole into the window as the screens' canvas fits their
    // reference, so the two need the same shape: then a screen laid out clear of the level stays
    // clear in every window.
    constexpr float kViewShape = kLevelViewWidth / kLevelViewHeight;
    constexpr float kFrameShape = brisvel::kit::kReferenceSize.x / brisvel::kit::kReferenceSize.y;
    static_assert(kViewShape > kFrameShape * 0.99f && kViewShape < kFrameShape * 1.01f);
    auto* fit = moxo::CameraEx::Instance();
    fit->targetCamera = camera;
    fit->viewSize = {kLevelViewWidth, kLevelViewHeight};
    fit->Fit();

    engine::Templates::Instantiate(VevedCamera::kTemplate);
    engine::Templates::Instantiate(VevedDestroyer::kTemplate);

    GameObject::Create("Spawner")->AddComponent<brisvel::Spawner>()->spawnInfo = GameSpawnInfo();
    GameObject::Create("LevelController")->AddComponent<LevelController>();
    engine::Templates::Instantiate(drawing_templates::kDrawController);

    // Last: its set-up needs everything above awake.
    GameObject::Create("GameController")->AddComponent<GameController>();
}

}  // namespace veved
