#pragma once
// The base of the coin and hint counters: a number that follows a wallet, less the part of a
// payment still flying to it (valueToBeAdded, written by the fly-to-counter effect), so the
// number climbs as the icons land.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace veved {

class PanelCurrency : public engine::Component {
public:
    int64_t lastValue = -1;  // the number shown last; -1 before the first refresh
    engine::Ref<engine::ui::Text> valueText;
    int64_t valueToBeAdded = 0;
    // Where the flying icons aim; the first image of the counter's object and children.
    engine::Ref<engine::ui::Image> image;

    virtual int64_t GetCurrentValue() const { return 0; }
    // Shows the balance less what is still flying, when that changed.
    void Refresh();

    void Start() override;
    void Update() override { Refresh(); }
};

}  // namespace veved
