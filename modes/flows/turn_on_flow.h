#pragma once
// The rules of the light-up challenge: one stroke, the water turns pinwheel generators, their
// power fills a bar and the bulbs show how full it is. Won when the bar is full (every bulb
// happy); lost when no water is left, the wheels have stopped and the bar is not full.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "modes/base_flow.h"

namespace veved::items {
class Pipe;
class LightBulb;
class PowerGenerator;
}  // namespace veved::items

namespace veved::flows {

class TurnOnFlow : public BaseFlow {
public:
    static constexpr const char* kLevelClass = "turn_on";
    // The bar shows the power less this much per second of the fixed step, so the bulbs turn
    // happy only once the power is past the full bar.
    static constexpr float kBarDrain = 100;

    enum class Face { Sad, Excited, Happy };
    // The bulbs' face for a bar filled to this fraction: up to a half sad, below 1 excited.
    static Face FaceFor(float fraction);

    std::vector<engine::Ref<items::Pipe>> pipes;
    std::vector<engine::Ref<items::LightBulb>> lightBulbs;
    std::vector<engine::Ref<items::PowerGenerator>> powerGenerators;
    float maxPower = 0;
    float lastPower = -1;
    bool allHappy = false;  // the last frame's reading

    void OnInitialized() override;
    void OnItemSpawned(items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "50"; }

    // The bar's reading S for a total power P: P less the drain of one fixed step.
    static float BarValue(float power);
    // S as a share of the full bar; 0 when there is no bar.
    float Fraction(float power) const;
    // Water still to come: a pipe that holds some (or is endless) or a drop alive.
    bool WaterLeft() const;
};

}  // namespace veved::flows
