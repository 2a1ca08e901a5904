/*
 * Joins the game modes to the rest of the program: one function registers their screens, popups
 * and rules, and the other puts their static state back to its starting values.
 */
#include "modes/subsystem.h"

#include "modes/base_flow_view.h"
#include "modes/flow_table.h"
#include "modes/flows/boss_flow.h"
#include "modes/flows/challenge_flow.h"
#include "modes/flows/precise_flow.h"
#include "modes/views/bonus_flow_view.h"
#include "modes/views/boss_flow_view.h"
#include "modes/views/challenge_flow_view.h"
#include "modes/views/main_flow_view.h"
#include "modes/views/popups/fill_bonus_popups.h"
#include "modes/views/popups/result_popups.h"
#include "modes/views/precise_flow_view.h"

namespace veved::modes {

// Boss and challenge have their rules registered here beside their screens. RegisterBonusView
// registers the bonus rules itself, so they are not repeated here.
void RegisterViews() {
    flows::RegisterMainViewTemplate();
    popups::RegisterPopupScenes();
    popups::RegisterFillBonusScenes();
    flows::FlowTable::RegisterFlow("boss", [] { return std::make_unique<flows::BossFlow>(); });
    flows::RegisterBossViewTemplate();
    flows::FlowTable::RegisterFlow("challenge",
                                   [] { return std::make_unique<flows::ChallengeFlow>(); });
    flows::RegisterChallengeViewTemplate();
    flows::RegisterBonusView();
    flows::RegisterPreciseView();
}

// These values are static and outlive any single screen, so a new run would otherwise start with
// the lives, stage and counters of the last one.
void ResetRunState() {
    flows::MainFlowView::ResetRetryCounter();
    flows::BossFlowView::lives = {};
    flows::BossFlowView::hasBeenRetriedRV = false;
    flows::ChallengeFlowView::lives = {};
    // Cleared so that no later call reaches into a session that has ended; PreciseFlow::Lose, for
    // one, tests gameRetry before calling it.
    flows::BaseFlowView::gameHome = nullptr;
    flows::BaseFlowView::gameRetry = nullptr;
    popups::ResetFillBonusPopups();
    flows::PreciseFlow::ResetProgress();
    flows::PreciseFlowView::ResetRetryCounter();
}

}  // namespace veved::modes
