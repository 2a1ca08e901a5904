#pragma once
// The coin counter. Instance is the most recently enabled one that is still enabled, so a screen
// opened on top takes the fly-to-counter effect over and gives it back when it closes. A tap
// opens the shop.
#include <vector>

#include "economy/counters/panel_currency.h"

namespace veved {

class PanelCoins : public PanelCurrency {
public:
    // In the order they were enabled.
    static inline std::vector<engine::Ref<PanelCoins>> activePanelCoins;
    static PanelCoins* Instance();

    int64_t GetCurrentValue() const override;
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace veved
