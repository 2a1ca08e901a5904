/*
 * Sizes an orthographic camera to the view, on enable and again when the screen size changes. A
 * new viewSize or camera alone triggers nothing; call Fit after setting one.
 */
#include "services/camera_ex.h"

#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace moxo {

float CameraEx::FitOrthographicSize(engine::Vec2 view, float a) {
    if (view.y <= 0 || a <= 0) return view.y > 0 ? view.y / 2 : 0;
    float t = view.x / view.y;
    // For a 9 by 16 view t is 0.5625: an aspect of 0.75 gives 8, a narrower 0.45 gives 10.
    return a >= t ? view.y / 2 : view.x / a / 2;
}

engine::Camera* CameraEx::Resolve() {
    if (!targetCamera && gameObject()) targetCamera = gameObject()->GetComponent<engine::Camera>();
    if (!targetCamera) targetCamera = engine::Camera::main();
    return targetCamera.Get();
}

void CameraEx::Fit() {
    engine::Camera* cam = Resolve();
    if (!cam || viewSize.y <= 0) return;
    cam->orthographicSize = FitOrthographicSize(viewSize, cam->aspect());
    // Recorded only after a fit, so without a camera LateUpdate tries again each frame.
    fittedW_ = engine::Screen::width();
    fittedH_ = engine::Screen::height();
}

void CameraEx::OnEnable() { Fit(); }

void CameraEx::LateUpdate() {
    if (engine::Screen::width() != fittedW_ || engine::Screen::height() != fittedH_) Fit();
}

engine::Vec2 CameraEx::ScreenToWorld(engine::Vec2 s) const {
    engine::Camera* cam = const_cast<CameraEx*>(this)->Resolve();
    return cam ? cam->ScreenToWorldPoint(s) : s;
}

engine::Vec2 CameraEx::WorldToScreen(engine::Vec2 w) const {
    engine::Camera* cam = const_cast<CameraEx*>(this)->Resolve();
    return cam ? cam->WorldToScreenPoint(w) : w;
}

}  // namespace moxo
