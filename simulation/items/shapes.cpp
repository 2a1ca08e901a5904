/*
 * Stores a shape's free text as item JSON under one key; a read that throws keeps the old text.
 */
#include "simulation/items/shapes.h"

#include "simulation/items/json_record.h"

namespace veved::items {

void CustomDataShape::Deserialize(const std::string& text) {
    if (text.empty()) return;
    auto j = level_text::ParseData(text);
    data.customData = record::String(j, "customData");
}

std::string CustomDataShape::Serialize() {
    return level_text::DumpData(record::Json{{"customData", data.customData}});
}

}  // namespace veved::items
