/*
 * Reads and writes a generator's maxPower as item JSON. The value is checked before data is
 * assigned, so a rejected text leaves the old record; the power made so far is not written.
 */
#include "simulation/items/power_generator.h"

#include "simulation/items/json_record.h"

namespace veved::items {

void PowerGenerator::Deserialize(const std::string& text) {
    if (text.empty()) return;
    const float maxPower = record::Float(level_text::ParseData(text), "maxPower");
    if (maxPower < 0)
        throw LevelFormatError("\"maxPower\" " + platform::Invariant::ToString(maxPower) +
                               " is below 0");
    data = {maxPower};
}

std::string PowerGenerator::Serialize() {
    return level_text::DumpData(record::Json{{"maxPower", record::Num(data.maxPower)}});
}

}  // namespace veved::items
