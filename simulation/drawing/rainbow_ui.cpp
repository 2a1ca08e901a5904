/*
 * Slides a strip by game time; endX is negative, so subtracting it moves the strip right and keeps
 * the overshoot: -260 becomes -4.
 */
#include "simulation/drawing/rainbow_ui.h"

#include "engine/core/time.h"

namespace veved {

void RainbowUI::Update() {
    engine::ui::RectTransform* rt = rainbow.Get();
    if (!rt) return;
    rt->anchoredPosition.x += speed * engine::Time::deltaTime();
    if (rt->anchoredPosition.x <= endX) rt->anchoredPosition.x -= endX;
}

}  // namespace veved
