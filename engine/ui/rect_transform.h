#pragma once
// The rectangle of a user-interface element, placed in its parent's rectangle by anchors (as
// fractions of the parent), a pivot (as a fraction of itself), an anchored position (of the
// pivot from the anchors' reference point) and a size delta (added to the anchors' span).
// It keeps the object's local position in step; the object's local scale and rotation apply on
// top, about the pivot. Moving the object itself (a move tween, re-parenting) is taken back into
// the anchored position at the next layout.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {

struct Rect {
    Vec2 min{}, max{};
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Fills the parent (anchors at the corners, no size delta, centred).
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // The size delta that gives this size under the current anchors.
    void SetSize(Vec2 size);
    Vec2 size() const;
    // In the element's own space: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle in the parent's space (none: a zero rectangle).
    Rect ParentRect() const;
    // Where anchoredPosition is measured from, in the parent's space.
    Vec2 AnchorReference() const;

    // Puts the object's local position on the pivot (taking back outside moves first).
    void Apply();
    // Makes the anchored position give this local position.
    void SetLocalPosition(Vec2 local);

    // Screen pixels, origin at the bottom left, y up (as the pointer): lower-left, upper-left,
    // upper-right, lower-right.
    std::array<Vec2, 4> ScreenCorners() const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

private:
    Vec2 written_{};
    bool hasWritten_ = false;
};

// The element's rectangle transform, none for a plain object.
RectTransform* RectOf(const GameObject* obj);
// A new object with a rectangle under parent.
RectTransform* CreateRect(const std::string& name, GameObject* parent, Vec2 size = {100, 100});
// The map from the object's local space to screen pixels (y up) through its canvas.
Affine LocalToScreen(const GameObject* obj);

}  // namespace engine::ui
