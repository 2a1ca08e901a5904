/*
 * Sorts spawned items into lists by kind, then judges the level from those lists on each update.
 * Draggable items start as triggers; placing the last of them turns them solid and starts the
 * simulation. The verdict weighs lost glasses first, then smiles and fish, then the water that is
 * left. The lists hold handles, so an item that is gone reads as null and has to be tested before
 * use.
 */
#include "modes/flows/bonus_flow.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "modes/flows/glass_fill.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/balloon.h"
#include "simulation/items/fish.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace {

void ResetTimer() {
    if (auto* gc = GameController::Instance()) gc->TryToResetSimulationTimer();
}

bool IsDraggable(const items::Item* item) {
    auto* data = dynamic_cast<const items::ICustomData*>(item);
    return data && data->GetCustomData() == BonusFlow::kDraggableData;
}

}  // namespace

void BonusFlow::OnItemSpawned(items::Item* item) {
    engine::GameObject* go = item->gameObject();
    const std::string& name = go->name;
    // The object's name is tested before its custom data, so a pipe, glass, fish or balloon does
    // not become draggable even when its data is "1".
    if (name == "Pipe") {
        if (auto* pipe = dynamic_cast<items::Pipe*>(item)) pipes.emplace_back(pipe);
    } else if (name == "Glass") {
        if (auto* glass = dynamic_cast<items::Glass*>(item)) glasses.emplace_back(glass);
    } else if (name == "Fish") {
        if (auto* f = dynamic_cast<items::Fish*>(item)) fish.emplace_back(f);
    } else if (name == "Balloon") {
        if (auto* b = dynamic_cast<items::Balloon*>(item)) Balloons.emplace_back(b);
    } else if (IsDraggable(item)) {
        DynamicObjects.emplace_back(go);
        // Placed things pass through the rest until the water is released, and show over it.
        SetObjectCollidersEnabled(go, false);
        if (auto* sprite = go->GetComponentInChildren<engine::SpriteRenderer>(true))
            sprite->sortingOrder = 10;
        ShouldDisableDraw = true;
    }
}

void BonusFlow::OnDeserialized() {
    // The screen turns drawing off every frame too; this keeps a touch in the level's first
    // frame from starting a stroke before it does.
    if (ShouldDisableDraw)
        if (auto* dc = DrawController::Instance())
            dc->SetDrawMode(DrawController::DrawMode::Disabled);
}

void BonusFlow::OnSimulationStarted() { StartPouring(pipes, glasses.size(), lastGlassesVolume); }

BaseFlow::State BonusFlow::OnUpdate() {
    // The volumes are indexed in step with the glasses, so the list must have the same length
    // before the loop. A resize starts them all at zero.
    if (lastGlassesVolume.size() != glasses.size()) lastGlassesVolume.assign(glasses.size(), 0.0f);
    IsGlassVolumeChanged = false;
    size_t simulated = 0;
    bool allSmiling = true;
    for (size_t i = 0; i < glasses.size(); ++i) {
        items::Glass* glass = glasses[i].Get();
        if (!glass) {
            allSmiling = false;  // gone: out of play
            continue;
        }
        engine::Rigidbody* rb = glass->rb.Get();
        // A glass without a body counts as still in play; only a body that has stopped being
        // simulated, or a glass that is gone, lowers the count.
        if (!rb || rb->simulated()) ++simulated;
        if (!glass->IsSmiling()) allSmiling = false;
        const float volume = glass->Volume();
        // A fall in volume counts as a change just as a rise does, and either one resets the
        // simulation timer.
        if (volume != lastGlassesVolume[i]) {
            lastGlassesVolume[i] = volume;
            IsGlassVolumeChanged = true;
            ResetTimer();
        }
    }

    isAllPipeEmpty = PipesEmpty(pipes);

    size_t won = 0;
    for (auto& f : fish)
        if (auto* one = f.Get(); one && one->State() == items::Fish::StateType::Win) ++won;

    // One lost glass is enough: with three glasses and one gone, 2 < 3 fails the level even if the
    // others smile. This must come before the smile test.
    if (simulated < glasses.size()) return State::Failed;
    if (allSmiling) return won == fish.size() ? State::Completed : State::Progress;
    // Drops still about may yet fill a glass, so empty pipes fail the level only once the drop
    // count is zero.
    if (items::VevedDrop::Count() > 0) return State::Progress;
    return isAllPipeEmpty ? State::Failed : State::Progress;
}

void BonusFlow::SetObjectCollidersEnabled(engine::GameObject* object, bool enabled) {
    if (!object) return;
    for (auto* c : object->GetComponentsInChildren<engine::Collider>(true)) c->SetTrigger(!enabled);
}

// Climbs from the object to its root, so a body on a child part finds the draggable above it. A
// handle whose object is gone gives null and cannot match.
engine::GameObject* BonusFlow::DraggableOf(const engine::GameObject* object) const {
    for (const engine::GameObject* o = object; o; o = o->parent())
        for (const auto& d : DynamicObjects)
            if (d.Get() == o) return d.Get();
    return nullptr;
}

bool BonusFlow::IsObjectMarked(const engine::Rigidbody* body) const {
    const engine::GameObject* draggable = body ? DraggableOf(body->gameObject()) : nullptr;
    return draggable && markDynamicObjects.count(draggable) > 0;
}

void BonusFlow::MarkObjectDragged(const engine::Rigidbody* body) {
    engine::GameObject* draggable = body ? DraggableOf(body->gameObject()) : nullptr;
    // The set refuses a repeat, so moving the same object twice counts once. With two draggables,
    // the first placement leaves 1 < 2 and returns; placing the other goes on to the release.
    if (!draggable || !markDynamicObjects.insert(draggable).second) return;
    if (markDynamicObjects.size() < DynamicObjects.size()) return;
    // Everything turns solid before the simulation starts, so the water meets the placed objects
    // instead of passing through them.
    for (const auto& d : DynamicObjects) SetObjectCollidersEnabled(d.Get(), true);
    if (auto* level = LevelController::Instance()) level->StartSimulation();
}

}  // namespace veved::flows
