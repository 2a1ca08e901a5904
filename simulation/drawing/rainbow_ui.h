#pragma once
// The rainbow strip of an interface swatch: it slides left at `speed` units per second and jumps
// back by endX whenever it reaches it, so a strip twice as wide as its mask loops without a seam.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace veved {

class RainbowUI : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rainbow;
    float endX = -256;
    float speed = -25.6f;

    void Update() override;
};

}  // namespace veved
