#pragma once
// The roulette on the boss result: one sector lit at a time, running back and forth across the
// sectors every 0.1 s until stopped; each step tells its listeners the lit index.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace veved::flows {

class RouletteController : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.1f;

    std::optional<engine::RoutineId> routine;
    int32_t currentIndex = 0;
    int32_t direction = 1;
    // One dimming overlay per sector, in sector order; the lit sector's is hidden.
    std::vector<engine::Ref<engine::GameObject>> overlays;
    engine::Event<int32_t> onIndexChanged;

    void Start() override;
    // Stops the stepping; the lit sector stays.
    void Stop();
    // One step: the next index, the overlays, the event.
    void Step();

private:
    engine::Routine Run();
};

}  // namespace veved::flows
