#pragma once
// The plain solid shapes. Their behaviour comes from their templates; the dynamic ones carry a
// free text for the modes, the static ones no data at all (the base Item).
#include <string>

#include "simulation/items/item.h"

namespace veved::items {

// Balls, eggs, the ellipse, hexagons, eight-pointed stars, free shapes, stars and triangles.
class CustomDataShape : public Item, public ICustomData {
public:
    struct Data {
        std::string customData;
    };
    Data data;

    // Empty text keeps the template's value; "{}" gives an empty one.
    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    std::string GetCustomData() const override { return data.customData; }
};

}  // namespace veved::items
