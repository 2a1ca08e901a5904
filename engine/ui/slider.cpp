/*
 * Turns a pointer position or a number into a stored value and shows it through the anchors of the
 * fill and handle rectangles. A press or drag becomes a fraction of the track, then passes through
 * SetNormalizedValue to SetValue, which clamps, updates the rectangles and notifies. LateUpdate
 * places the rectangles again, so limits or a direction changed directly in the public fields
 * still show.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine::ui {

float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamped on reading too, because the public limits can change after value_ was stored.
float Slider::value() const { return Clamped(value_); }

void Slider::SetValue(float v, bool notify) {
    float old = value();
    value_ = Clamped(v);
    UpdateVisuals();
    // Compared after clamping and rounding, so a drag within one whole step raises nothing.
    if (notify && value_ != old) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Swapped limits work as well: from 10 down to 0, a value of 8 gives (8 - 10) / (0 - 10) =
    // 0.2.
    return mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vec2& v, int axis, float x) { (axis ? v.y : v.x) = x; };
    if (auto* f = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Reversed at t = 0.3, the fill spans 0.7 to 1 along the axis.
        if (reversed) set(lo, axis, 1 - t);
        else set(hi, axis, t);
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (auto* h = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reversed ? 1 - t : t;
        set(lo, axis, at);
        set(hi, axis, at);
        h->anchorMin = lo;
        h->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // Measured along the area that holds the fill (or the handle), else the slider itself.
    RectTransform* area = nullptr;
    if (auto* f = fillRect.Get(); f && f->gameObject()->parent())
        area = RectOf(f->gameObject()->parent());
    if (!area)
        if (auto* h = handleRect.Get(); h && h->gameObject()->parent())
            area = RectOf(h->gameObject()->parent());
    if (!area) area = RectOf(gameObject());
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float len = vertical ? r.height() : r.width();
    // A track without length would divide by zero; the value stays as it was.
    if (len <= 0) return;
    float t = vertical ? (local.y - r.min.y) / len : (local.x - r.min.x) / len;
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

}  // namespace engine::ui
