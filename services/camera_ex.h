#pragma once
// The game camera service: the one camera that shows the level, fitted so the whole view of
// viewSize world units is always visible whatever the screen's shape.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "framework/singleton.h"

namespace moxo {

class CameraEx : public brisvel::Singleton<CameraEx> {
public:
    static constexpr const char* kTypeName = "Moxo.CameraEx";

    engine::Ref<engine::Camera> targetCamera;  // none: the camera on this object, else the main one
    engine::Vec2 viewSize{9, 16};              // world units

    // With a the screen's aspect and t = viewSize.x / viewSize.y: viewSize.y / 2 when a >= t,
    // else viewSize.x / a / 2.
    static float FitOrthographicSize(engine::Vec2 viewSize, float aspect);
    void Fit();

    engine::Vec2 ScreenToWorld(engine::Vec2 screenPixels) const;
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;

    void OnEnable() override;
    // Follows the window when it is resized.
    void LateUpdate() override;

private:
    engine::Camera* Resolve();
    int fittedW_ = -1, fittedH_ = -1;
};

}  // namespace moxo
