#pragma once
// The water pipeline. The water camera (culling mask: the drops' layer) carries a WaterSurface:
// instead of drawing each drop it turns every renderer it sees into a drop of a density field
// (water_field.h) and writes the result into its target, a streaming texture it sizes itself
// at the screen's resolution (so showing it is a plain blend, no scaling). A TextureQuad in the
// game camera shows that target tinted with the water colour.
//
//   water camera: Camera{cullingMask = 1 << dropLayer} + WaterSurface{dropRadius}
//   quad:         TextureQuad{sourceCamera = water camera, color = water colour,
//                             sortingLayerName = "Veved"}, local scale 2 x orthographic size
#include "engine/render/camera.h"
#include "engine/render/water_field.h"

namespace engine {

class WaterSurface : public CameraPass {
public:
    float dropRadius = 0.1f;   // world units, times the drop object's scale
    float resolution = 0.35f;  // density texels per screen pixel
    float targetAspect = 1.f;  // the picture's width / height (the quad is square)
    WaterField field;          // its look: merge distance, threshold, rim, depth

    void RenderCamera(Camera& camera, SDL_Renderer* renderer) override;
    // Drops counted by the last picture.
    int dropCount() const { return lastCount_; }

private:
    // Copies the pieces of the field's picture that changed into the target.
    void Upload(RenderTarget& rt, bool software);

    std::vector<WaterField::Drop> drops_;
    int lastCount_ = 0;
};

// A drop the water camera sees, with its own radius (0: the surface's). Seen by an ordinary
// camera it draws as a plain disc, which helps when looking at the physics.
class WaterDrop : public Renderer {
public:
    float radius = 0;
    Color color{0.3f, 0.6f, 1.f, 1.f};
    void Draw(const DrawContext& ctx) override;
};

}  // namespace engine
