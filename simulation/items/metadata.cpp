/*
 * Turns a level's ink budget and hint lines into item JSON and back, refusing hints or points that
 * are not objects. Reading and writing use the same keys, so the two must change together.
 */
#include "simulation/items/metadata.h"

#include "simulation/items/json_record.h"

namespace veved::items {

void Metadata::Deserialize(const std::string& text) {
    auto j = level_text::ParseData(text);
    Data d;
    d.ink = record::Float(j, "ink");
    for (const auto& h : record::Array(j, "hints")) {
        if (!h.is_object()) throw LevelFormatError("a hint is not an object");
        Hint hint;
        hint.position = record::Vec3(h, "position");
        hint.rotation = record::Float(h, "rotation");
        for (const auto& p : record::Array(h, "points")) {
            if (!p.is_object()) throw LevelFormatError("a hint point is not an object");
            hint.points.push_back(record::Vec2(p));
        }
        d.hints.push_back(std::move(hint));
    }
    // Assigned only once the whole text has been read, so a throw at the third hint, say, leaves
    // the previous record untouched.
    data = std::move(d);
}

std::string Metadata::Serialize() {
    // Started as an array so that a level without hints writes [] and not null.
    record::Json hints = record::Json::array();
    for (const auto& h : data.hints) {
        record::Json points = record::Json::array();
        for (auto p : h.points) points.push_back(record::Write(p));
        hints.push_back(record::Json{{"position", record::Write(h.position)},
                                     {"rotation", record::Num(h.rotation)},
                                     {"points", std::move(points)}});
    }
    return level_text::DumpData(
        record::Json{{"ink", record::Num(data.ink)}, {"hints", std::move(hints)}});
}

}  // namespace veved::items
