#pragma once
// Reading and writing plain records as item data: keys absent from the text take zero values;
// a key of the wrong type, or a number that is not finite or is beyond its bound, is a
// LevelFormatError.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "platform/culture.h"
#include "simulation/level_text.h"

namespace veved::record {

using Json = nlohmann::ordered_json;

// A number of at most `bound` either way (see level_text.h for the bounds); `name` is how an
// error line calls it (the key when empty).
inline float Float(const Json& j, const char* key, float bound = level_text::kMaxNumber,
                   const std::string& name = "") {
    const std::string quoted = "\"" + (name.empty() ? std::string(key) : name) + "\"";
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number()) throw LevelFormatError(quoted + " is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) throw LevelFormatError(quoted + " is not finite");
    level_text::CheckBound(quoted, v, bound);
    return float(v);
}

// A whole number within [lo, hi].
inline int32_t Int(const Json& j, const char* key, int32_t lo, int32_t hi) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number_integer())
        throw LevelFormatError(std::string("\"") + key + "\" is not an integer");
    const bool huge = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX);
    const int64_t v = huge ? 0 : it->get<int64_t>();
    if (huge || v < lo || v > hi)
        throw LevelFormatError(std::string("\"") + key + "\" " + it->dump() + " is outside [" +
                               std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return int32_t(v);
}

inline std::string String(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return "";
    if (!it->is_string()) throw LevelFormatError(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

inline const Json& Object(const Json& j, const char* key) {
    static const Json empty = Json::object();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_object()) throw LevelFormatError(std::string("\"") + key + "\" is not an object");
    return *it;
}

inline engine::Vec2 Vec2(const Json& o, float bound = level_text::kMaxNumber,
                         const std::string& name = "") {
    const std::string dot = name.empty() ? "" : name + ".";
    return {Float(o, "x", bound, dot + "x"), Float(o, "y", bound, dot + "y")};
}

inline engine::Vec2 Vec2(const Json& j, const char* key, float bound = level_text::kMaxNumber) {
    return Vec2(Object(j, key), bound, key);
}

inline engine::Vec3 Vec3(const Json& j, const char* key, float bound = level_text::kMaxNumber) {
    const Json& o = Object(j, key);
    const std::string dot = std::string(key) + ".";
    return {Float(o, "x", bound, dot + "x"), Float(o, "y", bound, dot + "y"),
            Float(o, "z", bound, dot + "z")};
}

inline const Json& Array(const Json& j, const char* key) {
    static const Json empty = Json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw LevelFormatError(std::string("\"") + key + "\" is not an array");
    return *it;
}

// A float as the JSON number of its shortest text: 0.1f is written 0.1, and 2.f is 2.
inline Json Num(float v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15f) return Json(int64_t(v));
    std::string t = platform::Invariant::ToString(v);
    double d = v;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return Json(d);
}
inline Json Write(engine::Vec2 v) { return Json{{"x", Num(v.x)}, {"y", Num(v.y)}}; }
inline Json Write(engine::Vec3 v) {
    return Json{{"x", Num(v.x)}, {"y", Num(v.y)}, {"z", Num(v.z)}};
}

}  // namespace veved::record
