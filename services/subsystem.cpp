/*
 * Gives the screen kit the function that adds the game's buttons, and clears run-wide state by
 * calling the reset of each service in turn, ending with the plain preferences.
 */
#include "services/subsystem.h"

#include "framework/screen_kit.h"
#include "platform/plain_prefs.h"
#include "services/bandit/mab_controller.h"
#include "services/button_ex.h"
#include "services/live_ops.h"
#include "services/moxo_controller.h"
#include "services/outside_services.h"
#include "services/tracker_clock.h"

namespace moxo {

void RegisterServices() { brisvel::kit::SetButtonMaker(&ButtonEx::AddTo); }

void ResetRunState() {
    MoxoController::ResetRunState();
    MABController::ResetRunState();
    TrackerClock::ResetRunState();
    LiveOps::ResetRunState();
    ResetOutsideServices();
    platform::PlainPrefs::Reset();
}

}  // namespace moxo
