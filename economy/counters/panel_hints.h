#pragma once
// The hint counter; Instance as for the coin counter. No tap.
#include <vector>

#include "economy/counters/panel_currency.h"

namespace veved {

class PanelHints : public PanelCurrency {
public:
    static inline std::vector<engine::Ref<PanelHints>> activePanelHints;
    static PanelHints* Instance();

    int64_t GetCurrentValue() const override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace veved
