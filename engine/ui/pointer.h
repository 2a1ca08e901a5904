#pragma once
// What the touch router tells the element that took a touch. A component that reacts to touches
// derives from PointerHandler as well as from Component; the router gives a touch to the nearest
// handler at or above the element hit.
#include "engine/core/math.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the touch began
    Vec2 delta;          // since the last frame
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Takes presses and clicks.
    virtual bool HandlesPress() const { return false; }
    // Takes drags (the press goes to it as well when nothing below takes presses).
    virtual bool HandlesDrag() const { return false; }
    // False starts the drag with the press instead of after a few pixels of movement.
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Press and release on this handler, with no drag taken by another in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine::ui
