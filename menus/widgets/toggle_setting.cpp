/*
 * Stores the switch's state, then shows the matching knob.
 */
#include "menus/widgets/toggle_setting.h"

#include "engine/core/object.h"

namespace veved {

void ToggleSetting::SetState(bool on, bool raiseEvent) {
    isOn = on;
    bool onShown = false;
    if (auto* knob = knobOn.Get()) {
        knob->gameObject()->SetActive(on);
        onShown = on;
    }
    // Without an on knob, this one stays visible in both states.
    if (auto* knob = knobOff.Get()) knob->gameObject()->SetActive(!onShown);
    if (raiseEvent) onToggleChanged.Raise(on);
}

}  // namespace veved
