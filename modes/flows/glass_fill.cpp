/*
 * Keeps the per-glass volumes and the simulation clock in step: StartPouring zeroes the volumes
 * and opens the pipes, then SweepGlasses and PipesEmpty ask for a clock reset while a volume
 * changes or a pipe still holds water.
 */
#include "modes/flows/glass_fill.h"

#include "engine/physics/rigidbody.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"

namespace veved::flows {

namespace {
void ResetTimer() {
    if (auto* gc = GameController::Instance()) gc->TryToResetSimulationTimer();
}
}  // namespace

// With no glasses both all-flags stay true, which would read as a win, so callers test for an
// empty list first. A lost glass clears both flags and keeps its last volume.
GlassSweep SweepGlasses(const std::vector<engine::Ref<items::Glass>>& glasses,
                        std::vector<float>& lastVolumes) {
    if (lastVolumes.size() != glasses.size()) lastVolumes.assign(glasses.size(), 0.0f);
    GlassSweep sweep;
    for (size_t i = 0; i < glasses.size(); ++i) {
        items::Glass* glass = glasses[i].Get();
        engine::Rigidbody* rb = glass ? glass->rb.Get() : nullptr;
        if (!glass || (rb && !rb->simulated())) sweep.allSimulated = false;
        if (!glass || !glass->IsSmiling()) sweep.allSmiling = false;
        if (!glass) continue;
        const float volume = glass->Volume();
        if (volume != lastVolumes[i]) {
            lastVolumes[i] = volume;
            sweep.volumeChanged = true;
            ResetTimer();
        }
    }
    return sweep;
}

void StartPouring(const std::vector<engine::Ref<items::Pipe>>& pipes, size_t glassCount,
                  std::vector<float>& lastVolumes) {
    for (auto& p : pipes)
        if (auto* pipe = p.Get()) pipe->Open();
    lastVolumes.assign(glassCount, 0.0f);
}

bool PipesEmpty(const std::vector<engine::Ref<items::Pipe>>& pipes) {
    bool empty = true;
    for (auto& p : pipes) {
        items::Pipe* pipe = p.Get();
        // One drop left is enough; a pipe that is gone counts as empty.
        if (pipe && pipe->vevedCount >= 1) {
            empty = false;
            ResetTimer();
        }
    }
    return empty;
}

}  // namespace veved::flows
