/*
 * Lays out canvases, works out the state each object inherits, and draws the graphics. DrawOverlay
 * runs Layout first, which fits sizes from the children up and then places rects from the parent
 * down. WalkCanvas then goes through the active objects with their screen transform, alpha, input
 * flags and clip, and DrawOverlay draws from that state. Root canvases are listed while enabled,
 * and Sorted hands out that list in drawing order.
 */
#include "engine/ui/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {

namespace {
// Holds plain pointers without owning them, so a canvas has to leave the list before it is
// destroyed.
std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> l;
    return l;
}

// Children go first, so a fitter runs after the fitters below it have done their work.
void FitPass(GameObject* o) {
    for (auto* ch : o->children())
        if (!ch->IsDestroyed() && ch->activeSelf()) FitPass(ch);
    for (auto* f : o->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

// The parent goes first: its own rect is applied, its layout groups arrange the children, and only
// then are the children placed. A root canvas skips Apply because Layout has set its transform
// directly.
void PlacePass(GameObject* o, bool isCanvas) {
    if (!isCanvas)
        if (auto* rt = RectOf(o)) rt->Apply();
    for (auto* g : o->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange();
    for (auto* ch : o->children())
        if (!ch->IsDestroyed() && ch->activeSelf()) PlacePass(ch, false);
}

void Walk(GameObject* o, const WalkState& parent, bool isRoot,
          const std::function<void(GameObject*, const WalkState&)>& visit) {
    // A copy per object, so changes made here reach its children but not its siblings.
    WalkState s = parent;
    if (!isRoot)
        s.toScreen =
            parent.toScreen * Affine::TRS(o->localPosition(), o->localRotation(), o->localScale());
    for (auto* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Replaces the inherited state instead of combining with it: under a parent alpha of 0.5,
        // a group with 0.8 gives 0.8 here and 0.4 otherwise.
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.blocksRaycasts = g->blocksRaycasts;
            s.interactable = g->interactable;
        } else {
            s.alpha *= g->alpha;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            s.interactable = s.interactable && g->interactable;
        }
    }
    // Parents are visited before their children, so children are drawn on top.
    visit(o, s);
    // Applied after the visit, so a mask clips the children but not the graphics of its own
    // object.
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) {
        if (auto* rt = RectOf(o)) {
            Rect b = ScreenBounds(s.toScreen, rt->rect());
            if (s.clipped) {
                b.min = {std::max(b.min.x, s.clip.min.x), std::max(b.min.y, s.clip.min.y)};
                b.max = {std::min(b.max.x, s.clip.max.x), std::min(b.max.y, s.clip.max.y)};
                // Rects that do not overlap would end up with max below min: 0 to 10 and 20 to 30
                // give min 20 and max 10. Raising max to 20 makes the clip empty instead of
                // negative.
                b.max = {std::max(b.max.x, b.min.x), std::max(b.max.y, b.min.y)};
            }
            s.clip = b;
            s.clipped = true;
        }
    }
    for (auto* ch : o->children())
        if (!ch->IsDestroyed() && ch->activeSelf()) Walk(ch, s, false, visit);
}
}  // namespace

// Takes all four corners, since rotation can make any of them the outermost: a 10 by 10 square
// turned by 45 degrees gets bounds about 14.1 wide.
Rect ScreenBounds(const Affine& m, Rect r) {
    Vec2 c[4] = {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max),
                 m.Apply({r.max.x, r.min.y})};
    Rect b{c[0], c[0]};
    for (auto& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void WalkCanvas(Canvas* canvas, const std::function<void(GameObject*, const WalkState&)>& visit) {
    GameObject* o = canvas->gameObject();
    if (!o || !o->activeInHierarchy()) return;
    WalkState root;
    // Uses the position and scale that Layout sets in screen pixels for a root canvas, so Layout
    // needs to have run first.
    root.toScreen = Affine::TRS(o->localPosition(), 0, o->localScale());
    Walk(o, root, true, visit);
}

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    // A minimised window has no size to scale to.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    const float rw = w / referenceResolution.x, rh = h / referenceResolution.y;
    // For a 1600 by 900 screen and an 800 by 600 reference the ratios are 2 and 1.5. Expand takes
    // 1.5, a canvas of about 1067 by 600 that holds the whole reference; Shrink takes 2, a canvas
    // of 800 by 450 that stays inside it.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = mathf::Clamp01(matchWidthOrHeight);
    // Blends the logarithms so that opposite ratios cancel: 2 and 0.5 at t = 0.5 give 1, where a
    // plain average would give 1.25.
    return std::pow(2.f, mathf::Lerp(std::log2(rw), std::log2(rh), t));
}

// The screen size in canvas units: 1920 pixels at a factor of 1.5 are 1280. The factor is above 0
// even for a minimised window, so the division holds.
Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Layout() {
    GameObject* o = gameObject();
    if (!o) return;
    if (isRootCanvas()) {
        // Screen space: the canvas covers the screen whatever its object says.
        float s = scaleFactor();
        auto* rt = RectOf(o);
        if (!rt) rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {};
        // The size is divided by the same factor that the scale below multiplies by, so the canvas
        // covers the screen exactly.
        rt->sizeDelta = size();
        o->SetLocalPosition({float(Screen::width()) / 2, float(Screen::height()) / 2});
        o->SetLocalRotation(0);
        o->SetLocalScale({s, s});
    }
    FitPass(o);
    PlacePass(o, isRootCanvas());
}

void Canvas::DrawOverlay(SDL_Renderer* renderer) {
    if (!renderer || !isActiveAndEnabled()) return;
    Layout();
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.scaleFactor = scaleFactor();
    ctx.screenHeight = Screen::height();
    bool clipOn = false;
    Rect clip;
    WalkCanvas(this, [&](GameObject* obj, const WalkState& s) {
        // SDL keeps a clip rectangle until it is changed, so it is set only when this object's
        // clip differs from the one in force.
        if (s.clipped != clipOn ||
            (s.clipped && !(s.clip.min == clip.min && s.clip.max == clip.max))) {
            clipOn = s.clipped;
            clip = s.clip;
            if (clipOn) {
                // Canvas y points up and SDL's y points down from the top, so the upper edge is
                // flipped: clip.max.y 500 on a screen 600 high becomes row 100.
                SDL_Rect r{int(std::floor(clip.min.x)),
                           int(std::floor(ctx.screenHeight - clip.max.y)),
                           int(std::ceil(clip.width())), int(std::ceil(clip.height()))};
                SDL_RenderSetClipRect(renderer, &r);
            } else {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
        }
        // Skips only this object's graphics. The walk goes on, because a group below that ignores
        // its parents can be visible again.
        if (s.alpha <= 0) return;
        for (auto* g : obj->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            ctx.toScreen = s.toScreen;
            ctx.alpha = s.alpha;
            g->Draw(ctx);
        }
    });
    // The clip would otherwise stay in force for whatever is drawn next.
    if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
}

void Canvas::Awake() {
    if (!RectOf(gameObject())) gameObject()->AddComponent<RectTransform>();
    EventSystem::Ensure();
}

void Canvas::OnEnable() {
    // A nested canvas is drawn by the walk of its root, so listing it too would draw it twice.
    if (!isRootCanvas()) return;
    RenderSystem::Install();  // a screen of canvases alone is still drawn
    Layout();
    auto& l = Registered();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    Overlays::Add(this);
}

void Canvas::OnDisable() {
    std::erase(Registered(), this);
    Overlays::Remove(this);
}

// Takes the canvas out of both lists again on destruction, so neither keeps a pointer to it.
void Canvas::OnDestroy() { OnDisable(); }

// Works on a copy, lowest sortingOrder first. The stable sort keeps canvases of equal order in the
// order they were enabled.
std::vector<Canvas*> Canvas::Sorted() {
    auto l = Registered();
    std::erase_if(l, [](Canvas* c) { return c->IsDestroyed() || !c->isActiveAndEnabled(); });
    std::stable_sort(l.begin(), l.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return l;
}

// Climbs to the top and keeps the last canvas found, so the outermost wins over nested ones. The
// result is null when there is none or obj is null.
Canvas* CanvasOf(const GameObject* obj) {
    Canvas* found = nullptr;
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine::ui
