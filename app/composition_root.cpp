/*
 * Brings the game's parts together in two passes. Registration runs once per process, while the
 * reset may run as often as a caller needs. Both end by installing the same level-start callback,
 * so a level reports its start after either one.
 */
#include "app/composition_root.h"

#include "app/app_controller.h"
#include "economy/subsystem.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "events/subsystem.h"
#include "framework/localization.h"
#include "framework/subsystem.h"
#include "menus/subsystem.h"
#include "modes/challenge_modes.h"
#include "modes/flows/mooncake_flow.h"
#include "modes/subsystem.h"
#include "services/subsystem.h"
#include "services/telemetry_extension.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "simulation/subsystem.h"

namespace veved::app {

namespace {
// The level container tells the telemetry facade when a level's simulation starts.
void WireLevelTelemetry() {
    // The controller is looked up when the level starts, not when the callback is installed.
    // Without one the id is an empty text.
    LevelController::onLevelStarted = [] {
        auto* game = GameController::Instance();
        const std::string id = game ? game->CurrentLevelID() : std::string();
        TelemetryExtension::TrackLevelStarted(id, id, GameController::selectedGameClass);
    };
}
}  // namespace

void RegisterAll() {
    // The reset does not clear this flag, so registrations are made once and a later call returns
    // at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    brisvel::Localization::LoadTable();
    brisvel::RegisterTemplates();
    simulation::RegisterScenes();
    modes::RegisterViews();
    modes::RegisterChallengeModes();
    flows::RegisterMooncakeMode();
    economy::RegisterScenes();
    menus::RegisterScenes();
    moxo::RegisterServices();
    WireLevelTelemetry();
}

void ResetRunState() {
    // The engine's scenes and objects go first, before the state of the subsystems is cleared.
    engine::Engine::Reset();
    engine::Physics::ResetSettings();
    engine::Log::Clear();
    brisvel::ResetRunState();
    simulation::ResetRunState();
    modes::ResetRunState();
    modes::ResetChallengeModes();
    flows::ResetMooncakeMode();
    economy::ResetRunState();
    events::ResetRunState();
    menus::ResetRunState();
    moxo::ResetRunState();
    // The application controller's own run-wide state.
    veved::AppController::hasInitializedMABController = false;
    veved::AppController::drawPlayerClass = nullptr;
    // Set again here because a second RegisterAll returns early and would not put it back.
    WireLevelTelemetry();
}

}  // namespace veved::app
