#pragma once
// Colour gradients (colour keys and alpha keys over 0..1) and simple curves, as line renderers
// and particles use them.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
    Color color;  // its alpha is ignored; alpha comes from the alpha keys
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend) {
        SetKeys(std::move(colors), std::move(alphas));
        this->mode = mode;
    }
    // One colour for the whole length.
    static Gradient Solid(Color c) { return Gradient({{c, 1.f}}, {{c.a, 1.f}}); }
    // From a at 0 to b at 1, colour and alpha.
    static Gradient Linear(Color a, Color b) {
        return Gradient({{a, 0.f}, {b, 1.f}}, {{a.a, 0.f}, {b.a, 1.f}});
    }

    // Keys are kept sorted by time (stable for equal times).
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

    Color Evaluate(float t) const;
    bool operator==(const Gradient&) const;

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

// A piecewise-linear curve over 0..1; no keys reads as 1 everywhere.
struct Curve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;
    static Curve Constant(float v) { return Curve{{{0.f, v}}}; }
    static Curve Linear(float a, float b) { return Curve{{{0.f, a}, {1.f, b}}}; }
    float Evaluate(float t) const;
};

}  // namespace engine
