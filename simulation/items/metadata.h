#pragma once
// The invisible record of a level's own settings: its ink budget and its hint lines.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "simulation/items/item.h"

namespace veved::items {

class Metadata : public Item {
public:
    struct Hint {
        engine::Vec3 position;             // world position of the line's origin
        float rotation = 0;                // degrees about the view axis
        std::vector<engine::Vec2> points;  // relative to the origin
    };
    struct Data {
        float ink = 0;  // world units of accepted line length
        std::vector<Hint> hints;
    };

    Data data;

    // Replaces data with the record read; throws LevelFormatError for text that is not one.
    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
};

}  // namespace veved::items
