#pragma once
// Internal to the UI layer: a walk over a canvas's active elements in drawing order, carrying the
// screen transform, the groups' alpha and raycast switch, and the clip of masks above.
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

struct WalkState {
    Affine toScreen;  // local to screen pixels, y up
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, y up, when clipped
};

void WalkCanvas(Canvas* canvas, const std::function<void(GameObject*, const WalkState&)>& visit);
// The bounding box on screen of a local rectangle.
Rect ScreenBounds(const Affine& toScreen, Rect local);

}  // namespace engine::ui
