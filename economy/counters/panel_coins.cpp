/*
 * Keeps a static list of the enabled coin counters and answers with the newest one still alive.
 * The balance is read from the app controller at each call, and is zero while there is none.
 */
#include "economy/counters/panel_coins.h"

#include <algorithm>

#include "app/app_controller.h"

namespace veved {

PanelCoins* PanelCoins::Instance() {
    // A counter destroyed without being disabled first reads as none and is passed over.
    for (auto it = activePanelCoins.rbegin(); it != activePanelCoins.rend(); ++it)
        if (PanelCoins* p = it->Get()) return p;
    return nullptr;
}

int64_t PanelCoins::GetCurrentValue() const {
    auto* app = AppController::Instance();
    return app ? app->Coins() : 0;
}

void PanelCoins::OnClick() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void PanelCoins::OnEnable() { activePanelCoins.emplace_back(this); }

// Matches by address and erases from wherever the counter stands, so screens may close in any
// order.
void PanelCoins::OnDisable() {
    auto it = std::find_if(activePanelCoins.begin(), activePanelCoins.end(),
                           [this](const auto& ref) { return ref.RawUnchecked() == this; });
    if (it != activePanelCoins.end()) activePanelCoins.erase(it);
}

}  // namespace veved
