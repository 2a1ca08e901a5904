#pragma once
// An item that makes power as the water turns it. The light bulbs' full bar is the sum of the
// generators' maxPower; the power made may grow past it.
#include <string>

#include "simulation/items/item.h"

namespace veved::items {

class PowerGenerator : public Item {
public:
    // The item data, keys in this order.
    struct Data {
        float maxPower = 0;
    };
    Data data;
    float power = 0;  // made so far

    float Power() const { return power; }

    // Empty text keeps the template's record. Throws a LevelFormatError for a maxPower that is
    // not a number, not finite, below 0 or beyond level_text::kMaxNumber.
    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
};

}  // namespace veved::items
