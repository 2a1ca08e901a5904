/*
 * Puts the run-wide state of adverts, launchers, attribution, tracker and telemetry back to its
 * starting point by calling each one's own reset, switches the platform services to the local ones
 * as the last step, and passes the placeholder request on.
 */
#include "services/outside_services.h"

#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/adverts/advert_placeholder.h"
#include "services/attribution_extension.h"
#include "services/launchers/ez_launcher.h"
#include "services/launchers/launchers.h"
#include "services/telemetry_extension.h"
#include "services/tracker.h"

namespace moxo {

void ResetOutsideServices() {
    // The facade unsubscribes from the mediation service before that service is replaced.
    AdvertFacade::ResetRunState();
    EzLauncher::ResetRunState();
    ResetLauncherGuards();
    AttributionExtension::ResetRunState();
    Tracker::ResetRunState();
    veved::TelemetryExtension::ResetRunState();
    platform::sdk::UseLocal();
}

void InstallAdvertPlaceholder() { AdvertPlaceholder::Install(); }

}  // namespace moxo
