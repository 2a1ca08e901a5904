#pragma once
// Clips the elements below it to its rectangle (drawing and touches); a scroll view's viewport.
// The clip is the rectangle's bounding box on screen.
#include "engine/core/component.h"

namespace engine::ui {
class RectMask2D : public Component {};
}  // namespace engine::ui
