#include "modes/subsystem.h"

#include "modes/base_flow_view.h"
#include "modes/views/main_flow_view.h"

namespace veved::modes {

void RegisterViews() { flows::RegisterMainViewTemplate(); }

void ResetRunState() {
    flows::MainFlowView::ResetRetryCounter();
    flows::BaseFlowView::gameHome = nullptr;
    flows::BaseFlowView::gameRetry = nullptr;
}

}  // namespace veved::modes
