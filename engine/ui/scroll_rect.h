#pragma once
// A scroll view: the content rectangle moves inside the viewport under a drag, keeps gliding
// after a fling and slows down, and is held inside the viewport either softly (elastic: it may
// be pulled past the edge and springs back) or hard (clamped). Runs on real time.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible area; this object's rectangle when left empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Content units per second.
    Vec2 velocity{};
    Event<Vec2> onValueChanged;

    // 0 at the left / bottom, 1 at the right / top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by delta, must go back to lie inside the viewport.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    void SetNormalized(float v, int axis);
    Vec2 ViewLocal(Vec2 screen) const;

    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{}, prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace engine::ui
