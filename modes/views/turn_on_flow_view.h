#pragma once
// The level screen of the light-up challenge: the level counter, the power bar, the countdown
// of the simulation clock's last seconds, and after a win the prize-wheel offer and the way on.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace veved::flows {

class TurnOnFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/turn_on";

    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::ui::Slider> powerBar;
    engine::Ref<engine::GameObject> panelResult;  // the way on after a win

    void Initialize() override;
    void OnCompleted() override;
    void Update() override;

    void SetBarMaximum(float max);
    void SetBarValue(float value);
    float BarValue() const;
    // The next level, or the challenges menu after the last one.
    void NextLevel();

private:
    engine::Routine Result();
    bool leaving_ = false;
};

// Registers "Views/turn_on" and the rules of the class.
void RegisterTurnOnView();

}  // namespace veved::flows
