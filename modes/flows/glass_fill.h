#pragma once
// The glass and pipe bookkeeping of the fill rule, shared by every mode that judges its levels
// by the glasses: each look keeps the last volumes and holds the simulation clock back while
// water still moves.
#include <cstddef>
#include <vector>

#include "engine/core/handle.h"

namespace veved::items {
class Glass;
class Pipe;
}  // namespace veved::items

namespace veved::flows {

struct GlassSweep {
    bool allSimulated = true;  // a glass that is gone, or stopped, is out of play
    bool allSmiling = true;
    bool volumeChanged = false;
};

// Looks at every glass; lastVolumes is resized to match the glasses when it does not.
GlassSweep SweepGlasses(const std::vector<engine::Ref<items::Glass>>& glasses,
                        std::vector<float>& lastVolumes);

// The water let go: every pipe opens and the glasses' last volumes start from empty.
void StartPouring(const std::vector<engine::Ref<items::Pipe>>& pipes, size_t glassCount,
                  std::vector<float>& lastVolumes);

// True when no pipe has a drop left to pour.
bool PipesEmpty(const std::vector<engine::Ref<items::Pipe>>& pipes);

}  // namespace veved::flows
