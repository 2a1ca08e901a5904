/*
 * Initialize sets the marks and lays the fill at the lower one with no height; Update then swings
 * Lerp between 0 and 1 and scales the fill by it until Stop freezes it. FillHeight reads that
 * scale back, so after a stop it gives the height the gauge was caught at.
 */
#include "economy/rewards/fill_bonus_gauge.h"

#include <algorithm>

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace veved {

namespace {
engine::Vec2 Along(engine::Vec2 a, engine::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
}  // namespace

void FillBonusRVController::Initialize(float start, float end) {
    auto* f = fill.Get();
    if (f)
        if (auto* img = f->GetComponent<engine::ui::Image>())
            img->color = Cosmetics::GetUsedVeved().color;
    diff = end - start;
    if (auto* lo = dottedLineLower.Get())
        lo->SetLocalPosition(Along(linePositionLower, linePositionUpper, start));
    if (auto* hi = dottedLineUpper.Get())
        hi->SetLocalPosition(Along(linePositionLower, linePositionUpper, end));
    if (f) {
        if (auto* lo = dottedLineLower.Get()) f->SetLocalPosition(lo->localPosition());
        f->SetLocalScale({f->localScale().x, 0});
    }
}

void FillBonusRVController::Update() {
    if (isStopped) return;
    // At a speed of 0.5 one way takes two seconds. With marks at 0.4 and 0.7, diff is 0.3, so
    // halfway and at a full scale of 1 the height is 0.15.
    Lerp = std::clamp(Lerp + speed * float(direction) * engine::Time::deltaTime(), 0.0f, 1.0f);
    if (auto* f = fill.Get()) f->SetLocalScale({f->localScale().x, maskScaleFull * diff * Lerp});
    if (Lerp >= 1) {
        Lerp = 1;
        direction = -direction;
    } else if (Lerp <= 0) {
        Lerp = 0;
        direction = -direction;
    }
}

float FillBonusRVController::FillHeight() const {
    auto* f = fill.Get();
    return f ? f->localScale().y : 0;
}

}  // namespace veved
