#pragma once
// The tweens of the game: moves (also along paths), scales, rotations, punches and setters of
// any float, vector or colour. Tweens of an object are bound to it and die with it.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace engine::tween {

enum class PathType { Linear, Smooth };

// Any value through a getter and a setter (bind it to its owner with SetTarget).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);
// A colour's alpha alone.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
           float duration);

Tween Move(GameObject* obj, Vec2 worldEnd, float duration);
Tween MoveLocal(GameObject* obj, Vec2 localEnd, float duration);
// From the current world position through the points; Smooth passes through them on a curve.
// The speed along the path is constant, the ease then bends it.
Tween MovePath(GameObject* obj, std::vector<Vec2> worldPoints, float duration,
               PathType type = PathType::Linear);
Tween Scale(GameObject* obj, Vec2 end, float duration);
Tween Scale(GameObject* obj, float end, float duration);
// Degrees, taken the long way when asked (no wrapping to the shortest turn).
Tween Rotate(GameObject* obj, float worldDegrees, float duration);
Tween RotateLocal(GameObject* obj, float localDegrees, float duration);

// Punches swing the value by up to strength around where it was and settle back on it.
// vibrato: swings per second; elasticity 0..1: how far each swing goes back past the rest value.
Tween PunchPosition(GameObject* obj, Vec2 strength, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(GameObject* obj, Vec2 strength, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchRotation(GameObject* obj, float degrees, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength,
            float duration, int vibrato = 10, float elasticity = 1);

// The punch's swing at progress p (0..1) as a factor of strength, from 0 back to 0.
float PunchFactor(float p, float duration, int vibrato, float elasticity);

}  // namespace engine::tween
