/*
 * Moves one panel's opacity with two routines, Cover and Uncover, that replace each other: Show
 * stops a running uncover, and Hide stops a running cover. The flags covering_ and uncovering_
 * tell which one runs, and each is cleared before the callbacks start, so a callback can begin the
 * next fade. Awake has to build the panel first, since the setters do nothing without it. alpha_
 * outlives a stopped uncover, which lets the next cover go on from there.
 */
#include "menus/panel_fade.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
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
    // A duplicate builds no canvas and leaves panel_ empty, so there is never a second cover on
    // top of the first.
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

bool PanelFade::IsFading() {
    PanelFade* self = Instance();
    return self->covering_ || self->uncovering_;
}

bool PanelFade::isShown() const { return panel_ && panel_->activeSelf(); }

bool PanelFade::blocksTouches() const {
    auto* p = panel_.Get();
    auto* g = p ? p->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return g && g->blocksRaycasts;
}

void PanelFade::SetAlpha(float a) {
    alpha_ = a;
    if (auto* p = panel_.Get())
        if (auto* g = p->GetComponent<engine::ui::CanvasGroup>())
            g->alpha = std::clamp(a, 0.0f, 1.0f);
}

void PanelFade::SetBlocking(bool block) {
    if (auto* p = panel_.Get()) {
        if (auto* g = p->GetComponent<engine::ui::CanvasGroup>()) g->blocksRaycasts = block;
        if (auto* i = p->GetComponent<engine::ui::Image>()) i->raycastTarget = block;
    }
}

// The callback goes down with the routine, so a cover cut short by Hide never calls it.
void PanelFade::StopCover() {
    if (!covering_) return;
    covering_ = false;
    StopRoutine(cover_);
    cover_ = 0;
}

void PanelFade::StopUncover() {
    if (!uncovering_) return;
    uncovering_ = false;
    StopRoutine(uncover_);
    uncover_ = 0;
    uncovered_.clear();
}

void PanelFade::Show(Callback callback) {
    PanelFade* self = Instance();
    self->StopUncover();
    self->SetBlocking(true);
    // Opacity goes to 0 before the panel is activated, so a hidden panel does not flash at an old
    // value. A panel caught at 0.4 while uncovering keeps 0.4 and needs only 0.2 seconds more.
    if (!self->isShown()) {
        self->SetAlpha(0);
        if (auto* p = self->panel_.Get()) p->SetActive(true);
    }
    if (self->covering_) return;
    self->covering_ = true;
    const unsigned run = ++self->coverRun_;
    const engine::RoutineId id = self->StartRoutine(self->Cover(std::move(callback)));
    // A cover that ended inside the call, or whose callback began the next, keeps no id here.
    if (self->covering_ && self->coverRun_ == run) self->cover_ = id;
}

void PanelFade::Hide(Callback callback) {
    PanelFade* self = Instance();
    if (!self->isShown()) return;
    self->StopCover();
    self->SetAlpha(1);
    self->SetBlocking(false);
    // The running routine reads alpha_ afresh at each step, so setting it to 1 above already
    // restarts the fade and no second routine is needed.
    if (self->uncovering_) {
        if (callback) self->uncovered_.push_back(std::move(callback));
        return;
    }
    self->uncovering_ = true;
    self->uncovered_.clear();
    if (callback) self->uncovered_.push_back(std::move(callback));
    const unsigned run = ++self->uncoverRun_;
    const engine::RoutineId id = self->StartRoutine(self->Uncover());
    if (self->uncovering_ && self->uncoverRun_ == run) self->uncover_ = id;
}

engine::Routine PanelFade::Cover(Callback callback) {
    // Tested at once: a panel already opaque is covered inside the call.
    while (alpha_ < 1) {
        co_await engine::Wait::NextFrame();
        SetAlpha(alpha_ + kSpeed * engine::Time::unscaledDeltaTime());
    }
    SetAlpha(1);
    covering_ = false;
    cover_ = 0;
    if (callback) callback();
}

engine::Routine PanelFade::Uncover() {
    while (alpha_ > 0) {
        // The step comes before the wait, so the panel starts to clear within Hide's own call.
        SetAlpha(alpha_ - kSpeed * engine::Time::unscaledDeltaTime());
        co_await engine::Wait::NextFrame();
    }
    SetAlpha(0);
    if (auto* p = panel_.Get()) p->SetActive(false);
    uncovering_ = false;
    uncover_ = 0;
    // The list is moved out first: a callback that calls Hide or Show changes uncovered_, not the
    // list being walked here.
    std::vector<Callback> done = std::exchange(uncovered_, {});
    // Each runs even when one before it fails: the queued ones carry the callers' next steps.
    for (auto& cb : done) engine::Log::Guarded("Fade callback", cb);
}

}  // namespace veved
