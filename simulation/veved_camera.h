#pragma once
// The water camera. A second camera sees only the layer "Veved" (the drops) and its water
// surface pass melts them into one picture; a quad in front of the game camera shows that
// picture tinted with the water colour. Each frame it follows the game camera's position and
// size, and the quad covers the camera's full height.
//
// The game camera must leave the layer "Veved" out of its culling mask.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture_quad.h"
#include "framework/singleton.h"

namespace veved {

class VevedCamera : public brisvel::SceneSingleton<VevedCamera> {
public:
    static constexpr const char* kTemplate = "Game/VevedCamera";
    static constexpr engine::Color kDefaultColor{0.16f, 0.52f, 0.96f, 0.94f};

    engine::Ref<engine::TextureQuad> vevedMaterial;  // the quad's renderer: its colour tints
    engine::Ref<engine::Camera> targetCamera;        // sees only the drops
    engine::Ref<engine::GameObject> vevedRenderer;   // the quad's object

    void Init();
    void SetColor(engine::Color color);
    engine::Color color() const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Camera* GameCamera() const;
};

}  // namespace veved
