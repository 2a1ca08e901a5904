#include "economy/counters/panel_currency.h"

#include <string>

#include "engine/core/object.h"

namespace veved {

void PanelCurrency::Start() {
    // A screen that names its icon keeps it; otherwise the first image of the counter.
    if (!image) image = gameObject()->GetComponentInChildren<engine::ui::Image>(true);
    Refresh();
}

void PanelCurrency::Refresh() {
    const int64_t shown = GetCurrentValue() - valueToBeAdded;
    if (shown == lastValue) return;
    lastValue = shown;
    if (auto* t = valueText.Get()) t->text = std::to_string(shown);
}

}  // namespace veved
