/*
 * Keeps switches exclusive within a group: turning one on makes the group turn the others off
 * through the same SetIsOn, which does not go back to the group when switching off.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui {

bool ToggleGroup::AnyOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::Add(Toggle* t) {
    for (auto& r : toggles_)
        if (r == t) return;
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::Remove(Toggle* t) {
    // Also clears out references whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
    // A copy, because a listener run by SetIsOn may add or remove toggles during the loop.
    auto copy = toggles_;
    for (auto& r : copy)
        if (r && r.Get() != on && r->isOn()) r->SetIsOn(false);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on && group_) group_->TurnOthersOff(this);
    bool changed = on != isOn_;
    isOn_ = on;
    if (auto* g = graphic.Get()) g->SetEnabled(on);
    if (changed && notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.Get()) old->Remove(this);
    group_.Reset(g);
    if (g) {
        g->Add(this);
        if (isOn_) g->TurnOthersOff(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // Without allowSwitchOff, clicking the toggle that is on does nothing, so a click cannot leave
    // the group empty.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (auto* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
