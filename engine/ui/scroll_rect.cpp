/*
 * Moves the content's anchored position under a viewport, by dragging, by momentum or by a
 * normalized position. Drag events set the position directly; LateUpdate measures the velocity
 * meanwhile and, once the drag ends, uses it to coast or spring back. Both rely on
 * CalculateOffset, which tells how far the content must move to cover the view again. Content
 * bounds come from the object transforms, so each change of anchoredPosition is followed by Apply
 * before they are read again.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine::ui {

namespace {
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100 gives (1 -
    // 1 / 1.55) * 100, about 35.5. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the spring stable on long frames.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target. The value then stops there with zero velocity
    // instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float& Axis(Vec2& v, int a) { return a ? v.y : v.x; }
float Axis(const Vec2& v, int a) { return a ? v.y : v.x; }
}  // namespace

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.Get()) return v;
    return RectOf(gameObject());
}

Rect ScrollRect::ViewBounds() const {
    auto* v = View();
    return v ? v->rect() : Rect{};
}

Vec2 ScrollRect::ViewLocal(Vec2 screen) const {
    auto* v = View();
    return v ? v->ScreenToLocal(screen) : screen;
}

Rect ScrollRect::ContentBounds() const {
    auto* c = content.Get();
    auto* v = View();
    if (!c || !v) return {};
    // The content's corners in the viewport's space.
    Affine toView = v->gameObject()->worldToLocal() * c->gameObject()->localToWorld();
    // All four corners are mapped because a rotated or scaled content may have any of them
    // outermost.
    Rect r = c->rect();
    Vec2 pts[4] = {toView.Apply(r.min), toView.Apply({r.min.x, r.max.y}), toView.Apply(r.max),
                   toView.Apply({r.max.x, r.min.y})};
    Rect b{pts[0], pts[0]};
    for (auto& p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Rect view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        float excess = Axis(view.size(), a) - Axis(b.size(), a);
        if (excess > 0) {
            // Content 60 high in a view of 100 with its pivot at the top (1) grows by 40 downwards
            // only, so it rests against the top edge.
            Axis(b.min, a) -= excess * Axis(c->pivot, a);
            Axis(b.max, a) += excess * (1 - Axis(c->pivot, a));
        }
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view = ViewBounds(), c = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!(a ? vertical : horizontal)) continue;
        float lo = Axis(c.min, a) + Axis(delta, a), hi = Axis(c.max, a) + Axis(delta, a);
        // A gap at the low side pulls the content down or left: with a view from 0 to 100 and
        // content from 10 to 150 the offset is -10. The padded bounds are no smaller than the
        // view, so both sides cannot gap at once. The tolerance keeps rounding from starting a
        // correction.
        if (lo > Axis(view.min, a) + 1e-3f) Axis(offset, a) = Axis(view.min, a) - lo;
        else if (hi < Axis(view.max, a) - 1e-3f) Axis(offset, a) = Axis(view.max, a) - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    auto* c = content.Get();
    if (!c) return;
    // A locked axis keeps its present position whatever the caller computed.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    c->Apply();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    // Catching moving content stops it.
    velocity = {};
    pointerStart_ = ViewLocal(e.position);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    auto* c = content.Get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not from the last frame, so the resistance below does
    // not build up from event to event.
    Vec2 pos = contentStart_ + (ViewLocal(e.position) - pointerStart_);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition);
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        // Adding the offset put pos on the edge; this lets it out again by the damped amount. A
        // pull of 100 past the edge of a view of 100 has offset -100 and ends about 35.5 beyond.
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0)
                Axis(pos, a) -= RubberDelta(Axis(offset, a), Axis(view.size(), a));
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    auto* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        Vec2 pos = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(velocity, a);
                Axis(pos, a) =
                    SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity, a) = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: a rate of 0.25
                // leaves half the speed after 0.5 seconds. Speeds below 1 then become 0, as the
                // decay alone would not end.
                Axis(velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(velocity, a)) < 1) Axis(velocity, a) = 0;
                Axis(pos, a) += Axis(velocity, a) * dt;
            } else {
                Axis(velocity, a) = 0;
            }
        }
        // Checked against the new position, so coasting cannot show a gap even for one frame.
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - c->anchoredPosition);
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
        // Blends in part of the newest speed, a fifth for a frame of 0.02 seconds, so one uneven
        // frame hardly alters the fling. The cap prevents overshoot on long frames.
        velocity = Vec2::Lerp(velocity, now, std::min(dt * 10, 1.f));
    }
    // Compares with the last frame, so moves made by drags, by the setters or from outside are all
    // reported here. The previous position must be stored after this and after the velocity step.
    if (hasPrev_ && !(c->anchoredPosition == prevPosition_))
        onValueChanged.Raise(normalizedPosition());
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 out{};
    Rect view = ViewBounds(), c = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        float hidden = Axis(c.size(), a) - Axis(view.size(), a);
        // With nothing hidden the ratio would divide by about zero, so the result is just one end
        // or the other.
        if (hidden <= 1e-4f) Axis(out, a) = Axis(view.min, a) > Axis(c.min, a) + 1e-4f ? 1.f : 0.f;
        else Axis(out, a) = (Axis(view.min, a) - Axis(c.min, a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(float v, int a) {
    auto* c = content.Get();
    if (!c) return;
    Rect view = ViewBounds(), b = ContentBounds();
    float hidden = Axis(b.size(), a) - Axis(view.size(), a);
    // 0 aligns the low edges, 1 the high ones. With 200 units hidden and the view starting at 0, a
    // value of 0.25 puts the content's low edge at -50. Values outside 0 to 1 are not clamped
    // here.
    float wantMin = Axis(view.min, a) - v * hidden;
    Vec2 pos = c->anchoredPosition;
    Axis(pos, a) += wantMin - Axis(b.min, a);
    c->anchoredPosition = pos;
    c->Apply();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalized(x, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalized(y, 1); }

}  // namespace engine::ui
