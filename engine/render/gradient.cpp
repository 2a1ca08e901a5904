/*
 * Turns a position along a length into a colour or a number by finding the two keys around it and
 * interpolating. Gradient looks up colour and alpha separately, so their keys need not share
 * times, and relies on SetKeys having sorted both lists. Curve does its own search over its public
 * keys.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable order matters for equal times: a lookup at that time takes the first such key, and
    // just past it blending starts from the last, giving a hard step.
    std::stable_sort(colors.begin(), colors.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

namespace {
// Index i such that keys[i-1].time < t <= keys[i].time, and the blend factor between them.
template <typename K>
void Locate(const std::vector<K>& keys, float t, size_t& i, float& f) {
    i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    // Outside the keys there is no pair to blend; callers must test i before indexing. With keys
    // at 0 and 0.5, t = 0.125 gives i = 1, f = 0.25.
    if (i == 0 || i == keys.size()) {
        f = 0;
        return;
    }
    float span = keys[i].time - keys[i - 1].time;
    f = span > 1e-7f ? (t - keys[i - 1].time) / span : 1.f;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color out = Color::White();
    if (!colors_.empty()) {
        size_t i;
        float f;
        Locate(colors_, t, i, f);
        if (i == 0) out = colors_.front().color;
        else if (i == colors_.size()) out = colors_.back().color;
        else if (mode == GradientMode::Fixed) out = colors_[i].color;
        else out = Color::Lerp(colors_[i - 1].color, colors_[i].color, f);
    }
    // Drops the alpha that came with the colour key; without alpha keys the result is opaque.
    out.a = 1;
    if (!alphas_.empty()) {
        size_t i;
        float f;
        Locate(alphas_, t, i, f);
        if (i == 0) out.a = alphas_.front().alpha;
        else if (i == alphas_.size()) out.a = alphas_.back().alpha;
        else if (mode == GradientMode::Fixed) out.a = alphas_[i].alpha;
        else out.a = mathf::Lerp(alphas_[i - 1].alpha, alphas_[i].alpha, f);
    }
    return out;
}

// Times and values are compared exactly; LineRenderer's settings comparison uses this to decide
// whether its mesh can stay.
bool Gradient::operator==(const Gradient& o) const {
    if (mode != o.mode || colors_.size() != o.colors_.size() || alphas_.size() != o.alphas_.size())
        return false;
    for (size_t i = 0; i < colors_.size(); ++i)
        if (!(colors_[i].color == o.colors_[i].color) || colors_[i].time != o.colors_[i].time)
            return false;
    for (size_t i = 0; i < alphas_.size(); ++i)
        if (alphas_[i].alpha != o.alphas_[i].alpha || alphas_[i].time != o.alphas_[i].time)
            return false;
    return true;
}

// Keys must already be in ascending time, since nothing here sorts them.
float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 1e-7f ? (t - keys[i - 1].time) / span : 1.f;
            return mathf::Lerp(keys[i - 1].value, keys[i].value, f);
        }
    return keys.back().value;
}

}  // namespace engine
