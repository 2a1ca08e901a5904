#include "menus/panel_fade.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace veved {

namespace {
constexpr engine::Color kCover{0.07f, 0.09f, 0.14f, 1};
}

void PanelFade::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    // Its own canvas above every other, holding one full-screen picture.
    auto* canvas = gameObject()->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* rect = engine::ui::CreateRect("Panel", gameObject());
    rect->Stretch();
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->color = kCover;
    rect->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    panel_ = rect->gameObject();
    SetAlpha(1);
    SetBlocking(true);
}

bool PanelFade::isShown() const { return panel_ && panel_->activeSelf(); }

void PanelFade::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    if (auto* p = panel_.Get())
        if (auto* g = p->GetComponent<engine::ui::CanvasGroup>()) g->alpha = alpha_;
}

void PanelFade::SetBlocking(bool block) {
    if (auto* p = panel_.Get()) {
        if (auto* g = p->GetComponent<engine::ui::CanvasGroup>()) g->blocksRaycasts = block;
        if (auto* i = p->GetComponent<engine::ui::Image>()) i->raycastTarget = block;
    }
}

void PanelFade::Show(Callback callback) {
    PanelFade* self = Instance();
    if (self->phase_ == Phase::Covering) return;  // the running cover keeps its own callback
    self->phase_ = Phase::Covering;
    self->isFading = true;
    self->pending_ = std::move(callback);
    self->shownFrame_ = engine::Time::frameCount();
    if (auto* p = self->panel_.Get()) p->SetActive(true);
    self->SetAlpha(self->alpha_);
    self->SetBlocking(true);
}

void PanelFade::Hide(Callback callback) {
    PanelFade* self = Instance();
    if (!self->isShown() || self->phase_ == Phase::Uncovering) return;
    self->phase_ = Phase::Uncovering;
    self->isFading = true;
    self->pending_ = std::move(callback);
    self->SetAlpha(1);
    self->SetBlocking(false);
}

void PanelFade::Update() {
    const float step = kSpeed * engine::Time::unscaledDeltaTime();
    if (phase_ == Phase::Covering) {
        SetAlpha(alpha_ + step);
        // Covered, and never in the frame that asked for it.
        if (alpha_ < 1 || engine::Time::frameCount() <= shownFrame_) return;
        phase_ = Phase::Idle;
        isFading = false;
        Callback done = std::move(pending_);
        pending_ = nullptr;
        if (done) done();
    } else if (phase_ == Phase::Uncovering) {
        SetAlpha(alpha_ - step);
        if (alpha_ > 0) return;
        phase_ = Phase::Idle;
        isFading = false;
        if (auto* p = panel_.Get()) p->SetActive(false);
        Callback done = std::move(pending_);
        pending_ = nullptr;
        if (done) done();
    }
}

}  // namespace veved
