#pragma once
// Reading and writing plain records as item data: keys absent from the text take zero values;
// a key of the wrong type, or a number that is not finite, is a LevelFormatError.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "platform/culture.h"
#include "simulation/level_text.h"

namespace veved::record {

using Json = nlohmann::ordered_json;

inline float Float(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number()) throw LevelFormatError(std::string("\"") + key + "\" is not a number");
    float v = it->get<float>();
    if (!std::isfinite(v)) throw LevelFormatError(std::string("\"") + key + "\" is not finite");
    return v;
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

inline engine::Vec2 Vec2(const Json& j, const char* key) {
    const Json& o = Object(j, key);
    return {Float(o, "x"), Float(o, "y")};
}

inline engine::Vec2 Vec2(const Json& o) { return {Float(o, "x"), Float(o, "y")}; }

inline engine::Vec3 Vec3(const Json& j, const char* key) {
    const Json& o = Object(j, key);
    return {Float(o, "x"), Float(o, "y"), Float(o, "z")};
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
