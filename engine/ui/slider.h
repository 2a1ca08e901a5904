#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle, and set by
// pressing or dragging along it.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // The fill stretches from the start to the value; the handle sits at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const;
    void SetValue(float v, bool notify = true);
    void SetValueWithoutNotify(float v) { SetValue(v, false); }
    // 0 at the start, 1 at the end.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;
    void UpdateVisuals();

private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine::ui
