/*
 * Sets up the Winter rules by giving the shared event flow the address of the Winter screen's own
 * retry counter.
 */
#include "modes/flows/winter_flow.h"

#include "modes/views/winter_flow_view.h"

namespace veved::flows {

WinterFlow::WinterFlow() : EventLevelFlow(&WinterFlowView::retryCount) {}

}  // namespace veved::flows
