#pragma once
// Plays through a main level's result as a player does: waits for each screen of it and taps
// its button by path, up to the next button, which it taps too.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "harness/ui_driver.h"
#include "menus/panel_fade.h"
#include "modes/views/main_flow_view.h"
#include "simulation/game_controller.h"

namespace session_test {

// True once the next button was tapped, within maxSeconds of game time.
inline bool FinishResult(float maxSeconds = 30) {
    // The bottle's way out, in the order a player finds them.
    const char* bottleButtons[] = {"ButtonClaimFirstTime", "ButtonClaimCoinsDecline",
                                   "ButtonDontGetReward"};
    for (int f = 0; f < int(maxSeconds * 60); ++f) {
        auto* view = engine::FindFirst<veved::flows::MainFlowView>();
        if (view && view->resultSequenceDone && harness::FindPath("PanelButtons/ButtonNextLevel"))
            return harness::TapPath("PanelButtons/ButtonNextLevel");
        if (f % 30 == 29)
            for (const char* b : bottleButtons)
                if (auto* o = harness::FindPath(b); o && o->localScale().x > 0.95f) {
                    harness::TapPath(b);
                    break;
                }
        engine::Engine::StepFrames(1);
    }
    return false;
}

// Frames until a level other than `old` plays with the fade over; false after maxFrames.
inline bool NextLevelPlays(const engine::Ref<veved::GameController>& old, int maxFrames = 300) {
    for (int f = 0; f < maxFrames; ++f) {
        auto* game = veved::GameController::Instance();
        if (!old.Get() && game && !veved::PanelFade::IsFading()) return true;
        engine::Engine::StepFrames(1);
    }
    return false;
}

}  // namespace session_test
