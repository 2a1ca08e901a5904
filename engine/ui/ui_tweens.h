#pragma once
// Tweens of user-interface elements, bound to them: the anchored position of a rectangle, the
// colour and alpha of a graphic, the alpha of a canvas group.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
class Graphic;
class CanvasGroup;
}  // namespace engine::ui

namespace engine::tween {

Tween AnchorPos(ui::RectTransform* rt, Vec2 end, float duration);
Tween ColorTo(ui::Graphic* g, Color end, float duration);
Tween Fade(ui::Graphic* g, float endAlpha, float duration);
Tween Fade(ui::CanvasGroup* group, float endAlpha, float duration);

}  // namespace engine::tween
