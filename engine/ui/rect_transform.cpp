/*
 * Derives each rectangle from the parent's by walking up the tree on every call, with nothing
 * cached, so a change higher up shows at once in size and rect. These depend on anchors, pivots
 * and size deltas, not on object positions. Apply and SetLocalPosition carry the result over to
 * the object, and the screen functions then read the object transforms, so they see a new anchored
 * position only after Apply.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::ParentRect() const {
    const GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    // A plain object in between passes its parent's rectangle on.
    while (p) {
        if (auto* rt = RectOf(p)) return rt->rect();
        p = p->parent();
    }
    return {};
}

Vec2 RectTransform::size() const {
    Rect pr = ParentRect();
    Vec2 ps = pr.size();
    // In a parent 400 wide, anchors 0.25 and 0.75 with a size delta of -20 give 200 - 20 = 180.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 s) {
    Vec2 ps = ParentRect().size();
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x),
                 s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // A 100 by 40 element with pivot (0.5, 1) spans (-50, -40) to (50, 0).
    return {{-s.x * pivot.x, -s.y * pivot.y}, {s.x * (1 - pivot.x), s.y * (1 - pivot.y)}};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 ps = pr.size();
    Vec2 lo{pr.min.x + ps.x * anchorMin.x, pr.min.y + ps.y * anchorMin.y};
    Vec2 hi{pr.min.x + ps.x * anchorMax.x, pr.min.y + ps.y * anchorMax.y};
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

void RectTransform::Apply() {
    GameObject* o = gameObject();
    if (!o) return;
    Vec2 ref = AnchorReference();
    // A position other than the one last written means something else moved the object, and that
    // move wins over anchoredPosition. Before the first write there is nothing to compare, so the
    // object's initial position is ignored. A resized parent only shifts ref, which keeps the
    // anchored position.
    if (hasWritten_ && !(o->localPosition() == written_))
        anchoredPosition = o->localPosition() - ref;
    written_ = ref + anchoredPosition;
    hasWritten_ = true;
    o->SetLocalPosition(written_);
}

void RectTransform::SetLocalPosition(Vec2 local) {
    anchoredPosition = local - AnchorReference();
    if (gameObject()) gameObject()->SetLocalPosition(local);
    written_ = local;
    hasWritten_ = true;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Affine m = LocalToScreen(gameObject());
    Rect r = rect();
    return {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max),
            m.Apply({r.max.x, r.min.y})};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return LocalToScreen(gameObject()).Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

RectTransform* RectOf(const GameObject* obj) {
    return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

RectTransform* CreateRect(const std::string& name, GameObject* parent, Vec2 size) {
    auto* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->Apply();
    return rt;
}

Affine LocalToScreen(const GameObject* obj) {
    // The chain up to the canvas; what lies above a canvas does not move it.
    Affine m;
    for (const GameObject* o = obj; o; o = o->parent()) {
        // Each parent is multiplied on the left, so a point passes through the innermost transform
        // first. The root canvas's own transform is included before the loop stops.
        m = Affine::TRS(o->localPosition(), o->localRotation(), o->localScale()) * m;
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return m;
}

}  // namespace engine::ui
