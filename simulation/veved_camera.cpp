/*
 * Keeps the water camera and its quad in step with the game camera. LateUpdate copies size and
 * position from the camera GameCamera picks, while the colour calls work through the quad
 * component that Init finds.
 */
#include "simulation/veved_camera.h"

#include "engine/core/scene.h"
#include "services/camera_ex.h"

namespace veved {

using engine::GameObject;

void VevedCamera::Init() {
    // While the quad or its component is missing the handle stays empty, so a later call tries
    // again.
    if (vevedMaterial) return;
    if (GameObject* quad = vevedRenderer.Get()) {
        if (auto* r = quad->GetComponent<engine::TextureQuad>()) {
            r->sortingLayerName = "Veved";
            vevedMaterial = r;
        }
    }
}

void VevedCamera::SetColor(engine::Color c) {
    Init();
    if (auto* m = vevedMaterial.Get()) m->color = c;
}

engine::Color VevedCamera::color() const {
    auto* m = vevedMaterial.Get();
    return m ? m->color : kDefaultColor;
}

void VevedCamera::OnEnable() { Init(); }

engine::Camera* VevedCamera::GameCamera() const {
    // Found rather than made: a level without the camera service shows its main camera.
    if (auto* ex = engine::FindFirst<moxo::CameraEx>())
        if (engine::Camera* c = ex->targetCamera.Get()) return c;
    // The water camera is ruled out here, or it would follow itself.
    if (engine::Camera* c = engine::Camera::main(); c && c != targetCamera.Get()) return c;
    return nullptr;
}

void VevedCamera::LateUpdate() {
    engine::Camera* water = targetCamera.Get();
    engine::Camera* game = GameCamera();
    if (!water) return;
    if (game) {
        water->orthographicSize = game->orthographicSize;
        water->gameObject()->SetPosition(game->gameObject()->position());
    }
    float s = water->orthographicSize;
    // A square as high as the view: size 8.9 gives a scale of 17.8 both ways.
    if (GameObject* quad = vevedRenderer.Get()) quad->SetLocalScale({2 * s, 2 * s});
}

}  // namespace veved
