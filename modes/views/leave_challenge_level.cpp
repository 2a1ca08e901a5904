/*
 * Leaves a challenge level behind a fade, then either loads the scene the level was started from
 * or restarts the home screen when no such scene is recorded.
 */
#include "modes/views/leave_challenge_level.h"

#include <string>

#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "simulation/game_controller.h"

namespace veved::flows {

void LeaveChallengeLevel(int32_t challengesTab) {
    Steps().disableInput();
    PanelFade::Show([challengesTab] {
        // Read first: it is cleared when "Game" goes.
        const std::string back = GameController::previousScene;
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (Steps().isLoaded(scenes::kGame)) Steps().unload(scenes::kGame);
        if (back.empty()) {
            if (auto* home = MainController::Instance()) home->StartEnumerator();
            return;
        }
        // Set before the load, so the menu can find its tab as it starts.
        ChallengesController::tabTarget = challengesTab;
        Steps().load(back);
    });
}

}  // namespace veved::flows
