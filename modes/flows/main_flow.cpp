/*
 * Collects the level's pipes and glasses as they spawn, opens the pipes when the simulation
 * starts, and on each update judges the glasses until the level is won or lost. FillRule only
 * judges; on a failure OnUpdate adds the tracking, the analytics report and the retry count. That
 * count lives in MainFlowView and gives each report its attempt number, so reports must go out
 * before it changes.
 */
#include "modes/flows/main_flow.h"

#include <algorithm>

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/remote_vars.h"
#include "modes/flows/glass_fill.h"
#include "modes/views/main_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/attribution_extension.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace {
int64_t CurrentLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}
}  // namespace

// Both the object's exact name and its type must match; anything else is passed over. The order of
// glasses fixes the index of each in lastGlassesVolume.
void MainFlow::OnItemSpawned(items::Item* item) {
    const std::string& name = item->gameObject()->name;
    if (name == "Pipe") {
        if (auto* pipe = dynamic_cast<items::Pipe*>(item)) pipes.emplace_back(pipe);
    } else if (name == "Glass") {
        if (auto* glass = dynamic_cast<items::Glass*>(item)) glasses.emplace_back(glass);
    }
}

void MainFlow::OnDeserialized() {
    try {
        const std::string id = brisvel::RemoteVars::ConvertLegacyId("tutorial_hint", "levels");
        if (!brisvel::RemoteVars::Has(id)) return;
        const std::string levels = brisvel::RemoteVars::Get<std::string>(id);
        const std::string mine = std::to_string(CurrentLevel());
        // Entries are compared as they stand: " 11" is not level 11.
        size_t from = 0;
        // With "3,11" and level 11 the first entry fails, from moves to 2, and the last entry,
        // with no comma after it, matches. Comparing whole entries keeps level 1 from matching 11.
        for (;;) {
            size_t comma = levels.find(',', from);
            std::string entry =
                levels.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            if (entry == mine) {
                if (auto* dc = DrawController::Instance()) dc->ShowTutorial();
                moxo::Tracker::Log("player.tutorial." + mine, {moxo::Tracker::PayloadBasic()});
                break;
            }
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void MainFlow::OnSimulationStarted() {
    StartPouring(pipes, glasses.size(), lastGlassesVolume);
    Report(platform::sdk::MissionStep::Started);
}

BaseFlow::State MainFlow::OnUpdate() {
    const State state = FillRule();
    if (state != State::Failed) return state;
    LogFailureEvent();
    // With retryCount at 2 the failure has just been reported as attempt 3, and only now does the
    // count become 3.
    MainFlowView::retryCount += 1;
    return state;
}

BaseFlow::State MainFlow::FillRule() {
    if (glasses.empty()) return State::Progress;
    const GlassSweep sweep = SweepGlasses(glasses, lastGlassesVolume);
    isGlassVolumeChanged = sweep.volumeChanged;
    isAllPipeEmpty = PipesEmpty(pipes);

    // A glass out of play loses even if all smile. Otherwise a full set of smiles wins at once,
    // and the level goes on only while a drop exists or a pipe has one to pour.
    if (sweep.allSimulated) {
        if (sweep.allSmiling) return State::Completed;
        if (items::VevedDrop::Count() != 0 || !isAllPipeEmpty) return State::Progress;
    }
    return State::Failed;
}

// From a budget of 10, using 3 leaves 0.7 and three stars, 5 leaves 0.5 and two, 8 leaves 0.2 and
// one. Overspending is held at 0 left.
int32_t MainFlow::StarsForInk(float budget, float used) {
    const float left = std::max(budget - used, 0.0f);
    const float ratio = left / budget;  // a budget of 0 gives no number and one star
    if (ratio > 0.66f) return 3;
    if (ratio > 0.33f) return 2;
    return 1;
}

int32_t MainFlow::GetStarReceived() {
    auto* level = LevelController::Instance();
    items::Metadata* meta = level ? level->Metadata() : nullptr;
    const float budget = meta ? meta->data.ink : 1.0f;
    auto* dc = DrawController::Instance();
    return StarsForInk(budget, dc ? dc->InkUsed() : 0.0f);
}

void MainFlow::OnAbandoned() {
    // Reported first, since the attempt number is read from the counter that is reset next.
    Report(platform::sdk::MissionStep::Abandoned);
    MainFlowView::ResetRetryCounter();
}

void MainFlow::LogFailureEvent() {
    moxo::Tracker::Log("player.failLevel",
                       {moxo::Tracker::PayloadBasic(), AppController::PayloadFail(CurrentLevel())});
    moxo::AttributionExtension::TrackLevelAttempt();
    Report(platform::sdk::MissionStep::Failed);
}

void MainFlow::Report(platform::sdk::MissionStep step) {
    auto* app = AppController::Instance();
    if (!app) return;
    app->UpdateOAPlayerData();
    platform::sdk::MissionReport report;
    report.level = CurrentLevel();
    // Read before a failure raises it.
    report.attempt = MainFlowView::retryCount + 1;
    report.missionType = "Level";
    report.additionalData = AppController::LoadoutPayload();
    platform::sdk::Publisher().Mission(step, report);
}

}  // namespace veved::flows
