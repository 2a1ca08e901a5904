/*
 * Reads and writes the parts of a level text: the triples, the transform line and the JSON item
 * data. SplitAt does the cutting for both Split and ParseTransform, and each transform number then
 * goes through CheckBound. Input that breaks the format is thrown as LevelFormatError, with any
 * level text quoted in the message passed through Shown first.
 */
#include "simulation/level_text.h"

#include <cmath>

#include "platform/culture.h"

namespace veved::level_text {

namespace {
// Gives one piece more than there are separators and keeps empty ones: "a||b" gives "a", "" and
// "b".
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

// The limit counts bytes read, not written. An escaped byte takes four characters, so a limit of
// 80 can give 320 and the dots; text of exactly the limit is not cut.
std::string Shown(const std::string& text, size_t limit) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == limit) return out + "...";
        // Made unsigned because char may be signed, and a byte from 0x80 up would then give a
        // negative index into hex.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b >= 0x7f || b == '\\' || b == '"') {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += char(b);
        }
    }
    return out;
}

namespace {
// A template, so that a double is compared as a double and not narrowed to float first.
template <typename T>
void Check(const std::string& what, T v, float bound) {
    using platform::Invariant::ToString;
    // Written as a negated <= because NaN fails every comparison and so ends up in the throw.
    if (!(std::abs(v) <= T(bound)))
        throw LevelFormatError(what + " " + ToString(v) + " is outside [" + ToString(-bound) +
                               ", " + ToString(bound) + "]");
}
}  // namespace

void CheckBound(const std::string& what, double v, float bound) { Check(what, v, bound); }
void CheckBound(const std::string& what, float v, float bound) { Check(what, v, bound); }

std::vector<Triple> Split(const std::string& text) {
    std::vector<Triple> out;
    if (text.empty()) return out;
    auto fields = SplitAt(text, kSeparator);
    // Runs only while a whole triple is left: 7 fields give i = 0 and 3, and the seventh is
    // dropped. The second triple gets index 2 and firstField 4.
    for (size_t i = 0; i + 2 < fields.size(); i += 3)
        out.push_back({std::move(fields[i]), std::move(fields[i + 1]), std::move(fields[i + 2]),
                       out.size() + 1, i + 1});
    return out;
}

Transform ParseTransform(const std::string& line) {
    auto pieces = SplitAt(line, ' ');
    const std::string quoted = "transform line \"" + Shown(line) + "\"";
    // Pieces after the fifth are ignored.
    if (pieces.size() < 5) throw LevelFormatError(quoted + " has fewer than 5 numbers");
    static const char* const names[5] = {"x", "y", "angle", "scale x", "scale y"};
    static const float bounds[5] = {kMaxPosition, kMaxPosition, kMaxAngle, kMaxScale, kMaxScale};
    float v[5];
    for (int i = 0; i < 5; ++i) {
        auto n = platform::Invariant::ParseFloat(pieces[size_t(i)]);
        if (!n || !std::isfinite(*n))
            throw LevelFormatError(quoted + ": \"" + Shown(pieces[size_t(i)]) +
                                   "\" is not a number");
        CheckBound(quoted + ": " + names[i], *n, bounds[i]);
        v[i] = *n;
    }
    return {v[0], v[1], v[2], v[3], v[4]};
}

// fmod keeps the sign of its argument, so -90 stays -90 and is lifted to 270, while 725 gives 5.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle rounds up to 360 itself.
    return a >= 360.0f || a == 0.0f ? 0.0f : a;  // and -0 is written 0
}

std::string FormatTransform(const Transform& t) {
    using platform::Invariant::ToString;
    return ToString(t.x) + " " + ToString(t.y) + " " + ToString(NormalizeAngle(t.angle)) + " " +
           ToString(t.scaleX) + " " + ToString(t.scaleY);
}

nlohmann::ordered_json ParseData(const std::string& data) {
    using Json = nlohmann::ordered_json;
    // An ordered object finds a key by walking its keys, so a long one would take quadratic
    // time to read: the keys are counted as they come and refused past the bound.
    std::vector<size_t> keys;  // per open object or array
    // Each open object or array has its own counter, and a key adds to the innermost one, so the
    // keys of a nested object do not count towards its parent.
    auto count = [&keys](int, Json::parse_event_t event, Json&) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                keys.push_back(0);
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!keys.empty()) keys.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!keys.empty() && ++keys.back() > kMaxDataKeys)
                    throw LevelFormatError("item data has an object of more than " +
                                           std::to_string(kMaxDataKeys) + " keys");
                break;
            case Json::parse_event_t::value:
                break;
        }
        return true;
    };
    // The false makes bad syntax come back as a discarded value instead of a library exception;
    // the throw in count still passes through.
    auto j = Json::parse(data, count, false);
    if (j.is_discarded()) throw LevelFormatError("item data is not valid JSON");
    if (!j.is_object()) throw LevelFormatError("item data is not a JSON object");
    return j;
}

std::string DumpData(const nlohmann::ordered_json& j) { return j.dump(); }

}  // namespace veved::level_text
