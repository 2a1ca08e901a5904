#pragma once
// The race's countdown label, "mm:ss" with the minutes not capped at 59, refreshed once a
// second of game time while it is shown.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace veved {

class RaceTimerController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> timerText;

    // 3600 -> "60:00", 599 -> "09:59", 0 -> "00:00".
    static std::string Format(int64_t secondsLeft);

    void OnEnable() override;

private:
    engine::Routine Countdown();
};

}  // namespace veved
