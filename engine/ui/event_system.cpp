/*
 * Turns the frame's pointer state into press, drag, release and click calls on handler components.
 * OnInput lays out the canvases, asks RaycastAt for the object under the pointer, and on a press
 * lets FindHandler choose who takes the press and who takes the drag. MoveTouch and ReleaseTouch
 * then carry that choice through the touch until Clear forgets it. All of this state lives in one
 * static Router, which the free functions read as well.
 */
#include "engine/ui/event_system.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui::EventSystem {

namespace {

// A handler held across frames: the component may be destroyed meanwhile.
struct HeldHandler {
    Ref<Component> comp;
    PointerHandler* handler = nullptr;
    // Handlers can destroy components, so call this again after every callback rather than keep
    // the raw pointer.
    PointerHandler* Get() const { return comp ? handler : nullptr; }
    GameObject* object() const { return comp ? comp->gameObject() : nullptr; }
};

// Searches from the hit object upwards, so the nearest enabled handler that satisfies pred wins.
// The root canvas object is itself searched before the walk stops there.
template <typename Pred>
HeldHandler FindHandler(GameObject* hit, Pred pred) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && pred(*h))
                return {Ref<Component>(c.get()), h};
        }
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->isRootCanvas()) break;
    }
    return {};
}

// Logs whatever a handler throws and carries on, so the router's own bookkeeping after the call,
// such as Clear, still runs.
void Safely(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        std::string context = std::string("UI ") + what + " handler failed";
        Log::CurrentException(context, context + ".");
    }
}

class Router : public System {
public:
    bool registered = false;
    bool over = false;
    bool touchOnUI = false;  // the current touch began on the interface
    bool eligibleForClick = false;
    bool dragging = false;
    // The object that was hit, which may be a descendant of the one whose handler took the press.
    Ref<GameObject> pressed;
    HeldHandler press, drag;
    PointerEventData data;
    Vec2 lastPos;

    void OnInput() override {
        // Layout comes first so that the raycast tests this frame's rectangles.
        for (auto* c : Canvas::Sorted()) c->Layout();
        Vec2 pos = Input::pointerPosition();
        GameObject* hit = RaycastAt(pos);
        over = hit != nullptr;
        data.position = pos;
        data.delta = pos - lastPos;

        if (Input::GetPointerDown()) {
            EndTouch();  // a press never seen released
            touchOnUI = hit != nullptr;
            if (touchOnUI) {
                pressed.Reset(hit);
                data.pressPosition = pos;
                // The jump from the last pointer position to the press is not movement of this
                // touch, so it must not reach OnDrag.
                data.delta = {};
                press = FindHandler(hit, [](PointerHandler& h) { return h.HandlesPress(); });
                drag = FindHandler(hit, [](PointerHandler& h) { return h.HandlesDrag(); });
                // A handler that takes only drags still gets the pointer down, up and click calls.
                if (!press.Get()) press = drag;
                eligibleForClick = press.Get() != nullptr;
                if (auto* h = press.Get()) Safely("press", [&] { h->OnPointerDown(data); });
            }
        }
        if (touchOnUI) {
            // Consumed in each frame of the touch, even when no handler was found for it.
            Input::ConsumePointer();
            // The release frame also moves first, so its last bit of movement reaches the drag
            // before the drag ends.
            if (Input::GetPointer() || Input::GetPointerUp()) MoveTouch(pos);
            if (Input::GetPointerUp()) ReleaseTouch(hit);
        }
        lastPos = pos;
    }

    // The threshold is measured from the press position, not per frame: steps of 4, 4 and 4 pixels
    // one way begin the drag on the third, at 12.
    void MoveTouch(Vec2 pos) {
        PointerHandler* d = drag.Get();
        if (!dragging && d) {
            float moved = (pos - data.pressPosition).Length();
            if (!d->UsesDragThreshold() || moved >= kDragThreshold) {
                dragging = true;
                Safely("drag", [&] { d->OnBeginDrag(data); });
                // A drag taken by another handler (a scroll view under a button) ends the press.
                if (drag.object() != press.object() || drag.handler != press.handler) {
                    if (auto* p = press.Get()) Safely("release", [&] { p->OnPointerUp(data); });
                    press = {};
                    eligibleForClick = false;
                }
            }
        }
        // The handler is looked up again because the calls above may have destroyed it.
        if (dragging && (d = drag.Get()) && !(data.delta == Vec2{}))
            Safely("drag", [&] { d->OnDrag(data); });
    }

    // Sends up, then click, then end of drag. The click needs the release point to lead to the
    // handler that was pressed, found by the same press-then-drag search as at the press, and that
    // handler must have survived OnPointerUp.
    void ReleaseTouch(GameObject* hit) {
        if (auto* p = press.Get()) {
            Safely("release", [&] { p->OnPointerUp(data); });
            HeldHandler now;
            if (hit) now = FindHandler(hit, [](PointerHandler& h) { return h.HandlesPress(); });
            if (!now.Get() && hit)
                now = FindHandler(hit, [](PointerHandler& h) { return h.HandlesDrag(); });
            if (eligibleForClick && now.handler == p && press.Get())
                Safely("click", [&] { p->OnPointerClick(data); });
        }
        if (dragging)
            if (auto* d = drag.Get()) Safely("drag", [&] { d->OnEndDrag(data); });
        Clear();
    }

    // Closes a touch without a click; does nothing when no touch on the interface is open.
    void EndTouch() {
        if (!touchOnUI) return;
        if (auto* p = press.Get()) Safely("release", [&] { p->OnPointerUp(data); });
        if (dragging)
            if (auto* d = drag.Get()) Safely("drag", [&] { d->OnEndDrag(data); });
        Clear();
    }

    void Clear() {
        touchOnUI = dragging = eligibleForClick = false;
        press = drag = {};
        pressed.Reset();
    }

    // Drops the touch without calling its handlers.
    void OnReset() override {
        Clear();
        over = false;
        lastPos = {};
    }
};

Router& TheRouter() {
    static Router r;
    return r;
}

}  // namespace

void Ensure() {
    auto& r = TheRouter();
    if (!r.registered) {
        Engine::AddSystem(&r);
        r.registered = true;
    }
}

bool IsPointerOverUI() { return TheRouter().over; }

GameObject* pressedObject() { return TheRouter().pressed.Get(); }

// Each match overwrites the previous one and canvases come lowest order first, so the last match
// is the top-most.
GameObject* RaycastAt(Vec2 screen) {
    GameObject* top = nullptr;
    for (auto* canvas : Canvas::Sorted()) {
        WalkCanvas(canvas, [&](GameObject* obj, const WalkState& s) {
            if (s.clipped && !s.clip.Contains(screen)) return;
            // An element scaled to nothing has no inverse transform and cannot be hit.
            if (std::abs(s.toScreen.a * s.toScreen.d - s.toScreen.b * s.toScreen.c) < 1e-12f)
                return;
            Vec2 local = s.toScreen.Inverse().Apply(screen);
            if (!s.blocksRaycasts) return;
            // The walk state may be inherited from above, so the object's own groups are checked:
            // only the object that carries the blocking group takes touches over its whole
            // rectangle.
            if (!s.interactable)
                for (auto* g : obj->GetComponents<CanvasGroup>())
                    if (g->enabled() && !g->interactable)
                        if (auto* rt = RectOf(obj); rt && rt->rect().Contains(local)) top = obj;
            for (auto* g : obj->GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget && g->Raycast(local)) top = obj;
        });
    }
    return top;
}

}  // namespace engine::ui::EventSystem
