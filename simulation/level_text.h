#pragma once
// The level text: fields split at "|", taken as triples (kind, transform line, item data). The
// transform line is five numbers with "." as decimal separator, whatever the device's language.
//
// Every number is bounded to what the physics and the view can take: shipped levels stay within
// a few units of the view (10 x 17.8), at scale 1, with boards under 8 units long. The bounds
// leave them a hundred times that room, and keep any item far inside the physics world's bound.
#include <cstddef>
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

// Bounds of the transform line, either way from 0.
constexpr float kMaxPosition = 1000;  // world units
constexpr float kMaxAngle = 3600;     // degrees: ten turns
constexpr float kMaxScale = 100;
// Bounds of the numbers in item data, either way from 0.
constexpr float kMaxSize = 100;      // sizes, lengths, pivots, spawn radii (world units)
constexpr float kMaxMass = 1000;     // masses
constexpr float kMaxSpeed = 100;     // speeds (world units per second)
constexpr float kMaxNumber = 10000;  // any other number: ink, hint points, times
// An item's data: at most this many keys in any one JSON object (shipped data holds at most 5).
constexpr size_t kMaxDataKeys = 64;
// A whole level: its text, its items, the physics shapes they make and its pipes. Shipped
// levels hold at most 3 KB, 11 items, 38 shapes and 2 pipes (the test level of every kind 59
// items and 166 shapes). Shapes lying on one another cost the physics more than linear time,
// and so do drops poured on one another: at these bounds the worst level yet found (every
// shape or pipe in one spot) still steps in about 0.1 s a frame.
constexpr size_t kMaxTextBytes = 256 * 1024;
constexpr size_t kMaxItems = 250;
constexpr size_t kMaxShapes = 200;
constexpr size_t kMaxPipes = 8;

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
// Throws LevelFormatError: fewer than five pieces, a piece that is not a finite number, or a
// number beyond its bound above.
Transform ParseTransform(const std::string& line);
std::string FormatTransform(const Transform& t);
// Into [0, 360).
float NormalizeAngle(float degrees);

// Item data as a JSON object; throws LevelFormatError for anything else (empty text included)
// and for an object of more than kMaxDataKeys keys.
nlohmann::ordered_json ParseData(const std::string& data);
std::string DumpData(const nlohmann::ordered_json& j);

// Text from a level as it may go into a log line: quotes, backslashes, control and non-ASCII
// bytes written as \xNN, and cut after `limit` bytes.
std::string Shown(const std::string& text, size_t limit = 80);
// Throws LevelFormatError unless -bound <= v <= bound; `what` names the number.
void CheckBound(const std::string& what, double v, float bound);
void CheckBound(const std::string& what, float v, float bound);

}  // namespace level_text
}  // namespace veved
