/*
 * Folds the enabled canvas groups on an object and its ancestors into one alpha or one yes/no
 * answer, by a single upward walk shared by three callbacks.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace engine::ui {

namespace {
template <typename Fn>
void ForGroups(const GameObject* obj, Fn&& fn) {
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // A false verdict settles the answer, so the walk ends; ignoreParentGroups ends it
            // after its own group has counted.
            if (!fn(*g) || g->ignoreParentGroups) return;
        }
}
}  // namespace

float GroupAlpha(const GameObject* obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool GroupsInteractable(const GameObject* obj) {
    bool on = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool GroupsBlockRaycasts(const GameObject* obj) {
    bool on = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine::ui
