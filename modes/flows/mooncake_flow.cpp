/*
 * Adds mooncakes to the glass fill rule: spawned pipes, glasses and cakes are collected, the pipes
 * open when the simulation starts, and each update calls Judge, which takes volumes and pipe state
 * from the shared glass_fill helpers and then looks at the cakes. A failure is counted on the
 * screen's own retry counter. RegisterMooncakeMode gives the flow table the maker for this class
 * name, along with the view.
 */
#include "modes/flows/mooncake_flow.h"

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/object.h"
#include "modes/flow_table.h"
#include "modes/flows/glass_fill.h"
#include "modes/flows/main_flow.h"
#include "modes/views/mooncake_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/metadata.h"
#include "simulation/items/mooncake.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

namespace veved::flows {

void MooncakeFlow::OnInitialized() {
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
}

void MooncakeFlow::OnItemSpawned(items::Item* item) {
    const std::string& name = item->gameObject()->name;
    if (name == "Pipe") {
        if (auto* pipe = dynamic_cast<items::Pipe*>(item)) pipes.emplace_back(pipe);
    } else if (name == "Glass") {
        if (auto* glass = dynamic_cast<items::Glass*>(item)) {
            // Set before the glass starts, so it never takes the equipped skin.
            glass->data.disableTheme = true;
            glass->EquipGlass(Cosmetics::GetGlass(kGlassSkin));
            glasses.emplace_back(glass);
        }
    } else if (name == "Mooncake") {
        if (auto* cake = dynamic_cast<items::Mooncake*>(item)) mooncakes.emplace_back(cake);
    }
}

void MooncakeFlow::OnSimulationStarted() { StartPouring(pipes, glasses.size(), lastGlassesVolume); }

BaseFlow::State MooncakeFlow::OnUpdate() {
    const State state = Judge();
    if (state == State::Failed) MooncakeFlowView::retryCount += 1;
    return state;
}

BaseFlow::State MooncakeFlow::Judge() {
    if (glasses.empty()) return State::Progress;
    const GlassSweep sweep = SweepGlasses(glasses, lastGlassesVolume);
    isGlassVolumeChanged = sweep.volumeChanged;
    isAllPipeEmpty = PipesEmpty(pipes);

    bool cakeWaiting = false;
    for (auto& c : mooncakes) {
        items::Mooncake* cake = c.Get();
        // A cake that is gone neither loses the level nor holds up the win.
        if (!cake) continue;
        // Losses are tested before the win: a fallen cake, or a glass out of play below, fails the
        // level even when every glass smiles.
        if (cake->state == items::Mooncake::State::Fallen) return State::Failed;
        if (cake->state == items::Mooncake::State::Idle) cakeWaiting = true;
    }
    if (!sweep.allSimulated) return State::Failed;
    if (sweep.allSmiling && !cakeWaiting) return State::Completed;
    // Smiling glasses with a cake still idle get here too: the cake has only until the last drop
    // is gone and the pipes are empty, then the level is lost.
    if (items::VevedDrop::Count() > 0 || !isAllPipeEmpty) return State::Progress;
    return State::Failed;
}

int32_t MooncakeFlow::GetStarReceived() {
    auto* level = LevelController::Instance();
    // Without metadata the budget is 1, and without a draw controller nothing counts as used, so
    // both missing give three stars.
    items::Metadata* meta = level ? level->Metadata() : nullptr;
    const float budget = meta ? meta->data.ink : 1.0f;
    auto* dc = DrawController::Instance();
    // A budget of 0 or below gives one star (no share of it is left), never a number that is not
    // one.
    if (!(budget > 0)) return 1;
    return MainFlow::StarsForInk(budget, dc ? dc->InkUsed() : 0.0f);
}

void RegisterMooncakeMode() {
    FlowTable::RegisterFlow(MooncakeFlow::kLevelClass,
                            [] { return std::make_unique<MooncakeFlow>(); });
    RegisterMooncakeView();
}

void ResetMooncakeMode() {
    MooncakeFlowView::ResetRetryCounter();
    MooncakeFlowView::isUserPropertiesInitialized = false;
}

}  // namespace veved::flows
