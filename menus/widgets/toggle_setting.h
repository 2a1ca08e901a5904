#pragma once
// An on/off switch of a settings screen: two knob pictures, one shown per state, and a change
// event. Its button's click is wired to OnClick. Until the first SetState the knobs show what
// the screen set.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace veved {

class ToggleSetting : public engine::Component {
public:
    // Set before the start to choose the state at start.
    bool isOn = false;
    engine::Ref<engine::ui::Image> knobOn;
    engine::Ref<engine::ui::Image> knobOff;
    engine::Event<bool> onToggleChanged;

    bool IsOn() const { return isOn; }
    // Shows the knob of the state; raises onToggleChanged only when raiseEvent is true, even when
    // the state did not change.
    void SetState(bool on, bool raiseEvent);
    void OnClick() { SetState(!isOn, true); }
};

}  // namespace veved
