/*
 * Registers the level screens of the challenge and event modes and resets what they remember
 * between levels. That memory sits in static members, which outlive any single flow or screen and
 * so must be cleared by hand.
 */
#include "modes/challenge_modes.h"

#include "modes/flows/dont_drop_flow.h"
#include "modes/flows/flip_flow.h"
#include "modes/views/dont_drop_flow_view.h"
#include "modes/views/event_day_flow_view.h"
#include "modes/views/flip_flow_view.h"
#include "modes/views/turn_on_flow_view.h"
#include "modes/views/winter_flow_view.h"

namespace veved::modes {

void RegisterChallengeModes() {
    flows::RegisterDontDropView();
    flows::RegisterTurnOnView();
    flows::RegisterFlipView();
    flows::RegisterEventDayViews();
    flows::RegisterWinterView();
}

void ResetChallengeModes() {
    flows::DontDropFlowView::ResetRetryCounter();
    // Left true, this would make the next dont_drop level open with its labels already shown,
    // because DontDropFlow::OnReady reads it.
    flows::DontDropFlow::showHintOnRetry = false;
    flows::FlipFlow::reviveScore = brisvel::SecureInt(0);
    flows::FlipFlow::CoinGained = 0;
    flows::ValentineFlowView::ResetRetryCounter();
    flows::EasterFlowView::ResetRetryCounter();
    flows::ValentineFlowView::isUserPropertiesInitialized = false;
    flows::EasterFlowView::isUserPropertiesInitialized = false;
    flows::WinterFlowView::ResetRetryCounter();
    flows::WinterFlowView::isUserPropertiesInitialized = false;
}

}  // namespace veved::modes
