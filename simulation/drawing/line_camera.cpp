/*
 * Matches a second camera's zoom to the game camera and cuts world rectangles out of its texture.
 * Crop only starts a routine that reads the pixels at the end of the frame, so the callback comes
 * later, and not at all if the camera or its target is missing by then.
 */
#include "simulation/drawing/line_camera.h"

#include "services/camera_ex.h"

namespace veved {

void LineCamera::Update() {
    engine::Camera* cam = targetCamera.Get();
    engine::Camera* game = moxo::CameraEx::Instance()->targetCamera.Get();
    if (cam && game) cam->orthographicSize = game->orthographicSize;
}

void LineCamera::Crop(engine::Vec2 boundsMin, engine::Vec2 boundsMax,
                      std::function<void(engine::Picture)> callback) {
    StartRoutine(CropAfterFrame(boundsMin, boundsMax, std::move(callback)));
}

engine::Routine LineCamera::CropAfterFrame(engine::Vec2 boundsMin, engine::Vec2 boundsMax,
                                           std::function<void(engine::Picture)> callback) {
    co_await engine::Wait::ForEndOfFrame();
    engine::Camera* cam = targetCamera.Get();
    if (!cam || !cam->target || !callback) co_return;
    const engine::RenderTarget& rt = *cam->target;
    // The view's height in world units. With s = 10 and a 1000 by 1000 texture, bounds (-1, 2) to
    // (3, 4) give w 400, h 200, x 400 and y 700, so the crop starts at row 100.
    float s = 2 * cam->orthographicSize;
    int w = int((boundsMax.x - boundsMin.x) / s * float(rt.width()));
    int h = int((boundsMax.y - boundsMin.y) / s * float(rt.height()));
    float x = (s / 2 + boundsMin.x) / s * float(rt.width());
    float y = (s / 2 + boundsMin.y) / s * float(rt.height());
    // Picture rows run from the top; the world's y runs up from the bottom of the texture.
    engine::Picture full = rt.ReadPixels();
    callback(full.Crop(int(x), rt.height() - int(y) - h, w, h));
}

}  // namespace veved
