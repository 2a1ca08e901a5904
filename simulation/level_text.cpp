#include "simulation/level_text.h"

#include <cmath>

#include "platform/culture.h"

namespace veved::level_text {

namespace {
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

std::vector<Triple> Split(const std::string& text) {
    std::vector<Triple> out;
    if (text.empty()) return out;
    auto fields = SplitAt(text, kSeparator);
    for (size_t i = 0; i + 2 < fields.size(); i += 3)
        out.push_back({std::move(fields[i]), std::move(fields[i + 1]), std::move(fields[i + 2]),
                       out.size() + 1, i + 1});
    return out;
}

Transform ParseTransform(const std::string& line) {
    auto pieces = SplitAt(line, ' ');
    if (pieces.size() < 5)
        throw LevelFormatError("transform line \"" + line + "\" has fewer than 5 numbers");
    float v[5];
    for (int i = 0; i < 5; ++i) {
        auto n = platform::Invariant::ParseFloat(pieces[size_t(i)]);
        if (!n || !std::isfinite(*n))
            throw LevelFormatError("transform line \"" + line + "\": \"" + pieces[size_t(i)] +
                                   "\" is not a number");
        v[i] = *n;
    }
    return {v[0], v[1], v[2], v[3], v[4]};
}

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
    auto j = nlohmann::ordered_json::parse(data, nullptr, false);
    if (j.is_discarded()) throw LevelFormatError("item data is not valid JSON");
    if (!j.is_object()) throw LevelFormatError("item data is not a JSON object");
    return j;
}

std::string DumpData(const nlohmann::ordered_json& j) { return j.dump(); }

}  // namespace veved::level_text
