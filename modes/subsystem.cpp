#include "modes/subsystem.h"

#include "modes/base_flow_view.h"
#include "modes/views/main_flow_view.h"
#include "modes/views/popups/fill_bonus_popups.h"
#include "modes/views/popups/result_popups.h"

namespace veved::modes {

void RegisterViews() {
    flows::RegisterMainViewTemplate();
    popups::RegisterPopupScenes();
    popups::RegisterFillBonusScenes();
}

void ResetRunState() {
    flows::MainFlowView::ResetRetryCounter();
    flows::BaseFlowView::gameHome = nullptr;
    flows::BaseFlowView::gameRetry = nullptr;
    popups::ResetFillBonusPopups();
}

}  // namespace veved::modes
