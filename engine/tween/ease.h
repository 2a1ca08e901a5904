#pragma once
// Easing curves: progress t in [0, 1] to eased progress (out-back and elastic overshoot 1).
namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine::tween
