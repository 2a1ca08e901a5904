#pragma once
// The level's background picture over the game camera's whole view, whatever the window's
// shape. The picture stays where the level was laid out on it; mirrored copies around it fill
// the rest of the view, so its gradient and pattern run on without a seam.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace veved {

class Backdrop : public engine::Component {
public:
    // Copies beyond the picture on each side; past this a window is too odd a shape to fill.
    static constexpr int kMaxCopiesPerSide = 8;

    std::string sprite;
    std::string sortingLayerName = "Background";
    engine::Ref<engine::Camera> camera;  // none: the main camera

    // The pictures drawn, the level's own first.
    std::vector<engine::SpriteRenderer*> Shown() const;

    void Start() override { Cover(); }
    // Follows the camera when the window is resized.
    void LateUpdate() override { Cover(); }

private:
    void Cover();
    engine::SpriteRenderer* Tile(size_t index);
    std::vector<engine::Ref<engine::SpriteRenderer>> tiles_;
    int covered_[4] = {0, 0, 0, 0};  // the columns and rows shown: first and last
    bool hasCovered_ = false;
};

}  // namespace veved
