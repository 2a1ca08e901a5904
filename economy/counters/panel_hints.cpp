/*
 * Lists the enabled hint counters and takes their number from the app controller.
 */
#include "economy/counters/panel_hints.h"

#include <algorithm>

#include "app/app_controller.h"

namespace veved {

// Searches from the newest back, passing over entries whose counter is gone.
PanelHints* PanelHints::Instance() {
    for (auto it = activePanelHints.rbegin(); it != activePanelHints.rend(); ++it)
        if (PanelHints* p = it->Get()) return p;
    return nullptr;
}

// A static call, so unlike the coin balance it needs no check for a live app controller.
int64_t PanelHints::GetCurrentValue() const { return AppController::Hints(); }

void PanelHints::OnEnable() { activePanelHints.emplace_back(this); }

void PanelHints::OnDisable() {
    auto it = std::find_if(activePanelHints.begin(), activePanelHints.end(),
                           [this](const auto& ref) { return ref.RawUnchecked() == this; });
    if (it != activePanelHints.end()) activePanelHints.erase(it);
}

}  // namespace veved
