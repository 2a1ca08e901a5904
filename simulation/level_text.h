#pragma once
// The level text: fields split at "|", taken as triples (kind, transform line, item data). The
// transform line is five numbers with "." as decimal separator, whatever the device's language.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace veved {

// A level text (or a part of one) that cannot be read or written.
class LevelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace level_text {

constexpr char kSeparator = '|';

struct Triple {
    std::string kind;
    std::string transform;
    std::string data;
    size_t index = 0;       // 1-based position of the item in the text
    size_t firstField = 0;  // 1-based field number of its kind
};

// The complete triples, in order; a trailing incomplete one is dropped.
std::vector<Triple> Split(const std::string& text);

struct Transform {
    float x = 0, y = 0, angle = 0, scaleX = 1, scaleY = 1;
};
// Throws LevelFormatError: fewer than five pieces, or a piece that is not a finite number.
Transform ParseTransform(const std::string& line);
std::string FormatTransform(const Transform& t);
// Into [0, 360).
float NormalizeAngle(float degrees);

// Item data as a JSON object; throws LevelFormatError for anything else (empty text included).
nlohmann::ordered_json ParseData(const std::string& data);
std::string DumpData(const nlohmann::ordered_json& j);

}  // namespace level_text
}  // namespace veved
