/*
 * Turns parsed JSON from the bandit service into typed records and stops at the first field that
 * does not fit. FromJson walks down from the answer to the entries of its result list and then to
 * their picks, with small readers for the single fields. A path string travels down with it, so an
 * error names the exact place, such as "result[2].picks.hard.value is not a 32-bit whole number".
 * The record is returned at the very end, so a refused answer leaves the caller no half-filled
 * one.
 */
#include "services/bandit/mab_data.h"

#include <cmath>
#include <limits>

namespace moxo {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Refuse(const std::string& field, const char* what) {
    throw MABDataError(field + " is not " + what);
}

// A key of the answer as an error line shows it: printable ASCII, the rest escaped, cut short.
std::string Shown(const std::string& key) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : key) {
        // The length is tested before each character, so a printable key of 64 characters is shown
        // whole and a 65th brings the dots. An escape begun at 63 can carry the text to 67.
        if (out.size() >= 64) return out + "...";
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Folds missing and null into nullptr; readers that must tell them apart ask contains()
// afterwards. The pointer leads into object, so it holds only while that is left unchanged.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> Text(const Json& object, const char* key, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) Refuse(path + key, "a text");
    return v->get<std::string>();
}

// A missing field gives 0, but an explicit null is refused, unlike in Text. A float without a
// fraction passes: 3.0 gives 3, while 2.5 is refused.
int32_t WholeNumber(const Json& object, const char* key, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) {
        if (object.contains(key)) Refuse(path + key, "a 32-bit whole number");
        return 0;
    }
    if (v->is_number_integer() || v->is_number_unsigned()) {
        // Unsigned values need their own test: read as int64_t, 18446744073709551615 would become
        // -1 and pass the signed range.
        if (v->is_number_unsigned()
                ? v->get<uint64_t>() > uint64_t(INT32_MAX)
                : v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX)
            Refuse(path + key, "a 32-bit whole number");
        return int32_t(v->get<int64_t>());
    }
    if (!v->is_number_float()) Refuse(path + key, "a 32-bit whole number");
    const double d = v->get<double>();
    // The negated range test also catches NaN, and it must come before the cast, which is
    // undefined for a double outside int32_t.
    if (!(d >= INT32_MIN && d <= INT32_MAX) || std::floor(d) != d)
        Refuse(path + key, "a 32-bit whole number");
    return int32_t(d);
}

float Float(const Json& object, const char* key, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) {
        if (object.contains(key)) Refuse(path + key, "a number");
        return 0;
    }
    if (!v->is_number()) Refuse(path + key, "a number");
    double d = v->get<double>();
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused
    // before the narrowing.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Refuse(path + key, "a 32-bit number");
    return float(d);
}

bool Bool(const Json& object, const char* key, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) {
        if (object.contains(key)) Refuse(path + key, "true or false");
        return false;
    }
    if (!v->is_boolean()) Refuse(path + key, "true or false");
    return v->get<bool>();
}

ExperimentalInterstitial ReadPick(const Json& json, const std::string& path) {
    if (!json.is_object()) Refuse(path, "an object");
    const std::string in = path + ".";
    return {Text(json, "pick_id", in), WholeNumber(json, "value", in),
            Text(json, "value_unit", in)};
}

MABIntersDataResult ReadResult(const Json& json, const std::string& path) {
    if (!json.is_object()) Refuse(path, "an object");
    const std::string in = path + ".";
    MABIntersDataResult r;
    if (auto it = json.find("arm_id"); it != json.end()) r.arm_id = *it;
    r.arm_weight = Float(json, "arm_weight", in);
    r.variant = Text(json, "variant", in);
    r.from_cache = Bool(json, "from_cache", in);
    if (const Json* picks = Member(json, "picks")) {
        if (!picks->is_object()) Refuse(in + "picks", "an object");
        // Made before the loop, so an empty object gives an empty list, distinct from none.
        r.picks.emplace();
        for (auto it = picks->begin(); it != picks->end(); ++it)
            r.picks->emplace_back(it.key(), ReadPick(it.value(), in + "picks." + Shown(it.key())));
    }
    return r;
}

}  // namespace

MABIntersData MABIntersData::FromJson(const Json& json) {
    if (!json.is_object()) Refuse("the answer", "a JSON object");
    MABIntersData d;
    d.ts = Text(json, "ts", "");
    d.model_name = Text(json, "model_name", "");
    d.model_version = Text(json, "model_version", "");
    if (const Json* list = Member(json, "result")) {
        if (!list->is_array()) Refuse("result", "a list");
        d.result.emplace();
        for (size_t i = 0; i < list->size(); ++i)
            d.result->push_back(ReadResult((*list)[i], "result[" + std::to_string(i) + "]"));
    }
    d.experiment_name = Text(json, "experiment_name", "");
    d.user_segment = Text(json, "user_segment", "");
    d.request_id = Text(json, "request_id", "");
    d.status = Text(json, "status", "");
    d.error = Text(json, "error", "");
    return d;
}

ResponseData ResponseData::FromJson(const Json& json) {
    if (!json.is_object()) Refuse("the reply", "a JSON object");
    return {Text(json, "response", "")};
}

}  // namespace moxo
