#pragma once
// An on/off switch; its graphic (a check mark) shows while it is on. Toggles of one group are
// exclusive: turning one on turns the others off.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    // Lets a click turn the only toggle that is on off again.
    bool allowSwitchOff = false;
    bool AnyOn() const;
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnOthersOff(Toggle* on);
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    // Shown while on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    void OnDestroy() override { SetGroup(nullptr); }
    void LateUpdate() override;

private:
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
