/*
 * Each function hands To a getter and a setter over one field of the element, then names that
 * element as the tween's target; a null element gives a default Tween instead.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

Tween AnchorPos(ui::RectTransform* rt, Vec2 end, float d) {
    if (!rt) return {};
    return To([rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; },
              end, d)
        .SetTarget(rt);
}

Tween ColorTo(ui::Graphic* g, Color end, float d) {
    if (!g) return {};
    return To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, d).SetTarget(g);
}

// Only the alpha channel is written, so changes other code makes to red, green or blue meanwhile
// are kept; ColorTo overwrites the whole colour.
Tween Fade(ui::Graphic* g, float a, float d) {
    if (!g) return {};
    return To([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, a, d).SetTarget(g);
}

Tween Fade(ui::CanvasGroup* group, float a, float d) {
    if (!group) return {};
    return To([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, a, d)
        .SetTarget(group);
}

}  // namespace engine::tween
