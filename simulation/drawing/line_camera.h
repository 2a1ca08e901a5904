#pragma once
// A second camera kept at the game camera's zoom, drawing into a texture, that can cut a world
// rectangle out of its picture.
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "framework/singleton.h"

namespace veved {

class LineCamera : public brisvel::SceneSingleton<LineCamera> {
public:
    engine::Ref<engine::Camera> targetCamera;

    // After the current frame is drawn: the part of the picture under the world rectangle
    // [boundsMin, boundsMax], taking the world origin as the picture's centre and world units
    // scaled by the camera's height on both axes.
    void Crop(engine::Vec2 boundsMin, engine::Vec2 boundsMax,
              std::function<void(engine::Picture)> callback);

    void Update() override;

private:
    engine::Routine CropAfterFrame(engine::Vec2 boundsMin, engine::Vec2 boundsMax,
                                   std::function<void(engine::Picture)> callback);
};

}  // namespace veved
