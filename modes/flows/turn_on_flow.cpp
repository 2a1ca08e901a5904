/*
 * Turns the power of the level's wheels into a bar reading, a face for the bulbs and a verdict.
 * OnItemSpawned collects the pipes, bulbs and wheels and sums the wheels' maximum power;
 * OnSimulationStarted opens the pipes; OnUpdate then adds up the current power each frame and
 * decides from it and from the water left.
 */
#include "modes/flows/turn_on_flow.h"

#include "app/app_controller.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "modes/views/turn_on_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/light_bulb.h"
#include "simulation/items/pinwheel_power.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"

namespace veved::flows {

namespace {
TurnOnFlowView* View() {
    auto* gc = GameController::Instance();
    return gc ? dynamic_cast<TurnOnFlowView*>(gc->View()) : nullptr;
}
}  // namespace

TurnOnFlow::Face TurnOnFlow::FaceFor(float fraction) {
    // Written as a negated comparison so that a fraction that is not a number also counts as sad.
    if (!(fraction > 0.5f)) return Face::Sad;
    return fraction < 1 ? Face::Excited : Face::Happy;
}

// At 60 steps a second the drain is about 1.67, so a full bar of 100 needs a power of about
// 101.67.
float TurnOnFlow::BarValue(float power) {
    return power - kBarDrain * float(engine::Time::kFixedDeltaTime);
}

float TurnOnFlow::Fraction(float power) const {
    return maxPower > 0 ? BarValue(power) / maxPower : 0;
}

void TurnOnFlow::OnInitialized() {
    // One stroke: drawing ends with the first one.
    if (auto* dc = DrawController::Instance())
        dc->onDrawEnded.Add([] {
            // The controller is looked up again when the stroke ends, as the handler may run much
            // later.
            if (auto* d = DrawController::Instance())
                d->SetDrawMode(DrawController::DrawMode::Disabled);
        });
}

void TurnOnFlow::OnItemSpawned(items::Item* item) {
    const std::string& name = item->gameObject()->name;
    if (name == "Pipe") {
        if (auto* pipe = dynamic_cast<items::Pipe*>(item)) pipes.emplace_back(pipe);
    } else if (name == "LightBulb") {
        if (auto* bulb = dynamic_cast<items::LightBulb*>(item)) lightBulbs.emplace_back(bulb);
    }
    // Wheels are known by type, not by name. Each one raises the full mark of the bar, so the bar
    // is full only when their summed power reaches the summed maximum plus the drain.
    if (auto* wheel = dynamic_cast<items::PinwheelPower1*>(item)) {
        powerGenerators.emplace_back(wheel);
        maxPower += wheel->data.maxPower;
    }
}

void TurnOnFlow::OnSimulationStarted() {
    for (auto& p : pipes)
        if (auto* pipe = p.Get()) pipe->Open();
}

bool TurnOnFlow::WaterLeft() const {
    if (items::VevedDrop::Count() > 0) return true;
    // Any count other than zero means water to come, which takes in a negative count for an
    // endless pipe.
    for (const auto& p : pipes)
        if (auto* pipe = p.Get(); pipe && pipe->vevedCount != 0) return true;
    return false;
}

BaseFlow::State TurnOnFlow::OnUpdate() {
    auto* view = View();
    if (view) view->SetBarMaximum(maxPower);
    float power = 0;
    for (const auto& g : powerGenerators)
        if (auto* gen = g.Get()) power += gen->Power();
    // lastPower starts at -1, so the first frame counts as a change even at zero power and can't
    // be judged a loss.
    const bool changed = power != lastPower;
    if (changed) {
        // Moving wheels keep asking for the simulation timer to start over, so a level still
        // gaining or losing power is not cut short.
        if (auto* gc = GameController::Instance()) gc->TryToResetSimulationTimer();
        lastPower = power;
    }
    if (view) view->SetBarValue(BarValue(power));
    const Face face = FaceFor(Fraction(power));
    for (const auto& b : lightBulbs) {
        auto* bulb = b.Get();
        if (!bulb) continue;
        if (face == Face::Sad) bulb->ForceSad();
        else if (face == Face::Excited) bulb->ForceExcited();
        else bulb->ForceHappy();
    }
    allHappy = maxPower > 0 && face == Face::Happy;
    auto* gc = GameController::Instance();
    const int64_t level = gc ? gc->CurrentLevel() : GameController::selectedLevel;
    if (allHappy) {
        // Recorded here, before the screen's prize wheel: the counter and the next level move.
        if (auto* app = AppController::Instance()) app->CompleteLevel(kLevelClass, level, 1, 0);
        AppController::ChooseLevel(kLevelClass, level + 1);
        return State::Completed;
    }
    // Both are needed: wheels may still be turning after the last drop is gone, and may stand
    // still before the first one arrives. The win is checked first.
    if (!changed && !WaterLeft()) return State::Failed;
    return State::Progress;
}

}  // namespace veved::flows
