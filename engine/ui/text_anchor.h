#pragma once
namespace engine::ui {

// Where content sits in a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards).
inline float AnchorDown(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine::ui
