#pragma once
// The touch router. At the start of every frame it lays out the canvases, finds the top-most
// element under the pointer (canvas order, then hierarchy: later siblings on top) and sends the
// press, drag, release and click to the handler that takes it. While a touch that began on the
// interface lasts, the frame's pointer is consumed (engine::Input::pointerConsumed), so the game
// below does not see it.
//
// Raycast targets: enabled graphics with raycastTarget on, under groups that block raycasts; and
// a group that blocks raycasts but is not interactable, over its own rectangle.
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui::EventSystem {

// Registers the router with the frame loop (canvases do this themselves).
void Ensure();
// The pointer is over a raycast target now.
bool IsPointerOverUI();
// The top-most raycast target at a screen point (pixels, y up), or none.
GameObject* RaycastAt(Vec2 screen);
// The element that holds the current touch, or none.
GameObject* pressedObject();
// Pixels the pointer moves before a drag starts.
constexpr float kDragThreshold = 10;

}  // namespace engine::ui::EventSystem
