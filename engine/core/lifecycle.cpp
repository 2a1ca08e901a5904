/*
 * Decides when components get their hooks, from creation to deletion. Wake leads to Awake and
 * OnEnable, at once or when construction ends, and StartPending later gives Start to those awake
 * and enabled. Flags on the component are set or cleared before the matching hook runs, which
 * keeps Awake and Start to one call and pairs OnEnable with OnDisable, even when a hook calls back
 * in here. Destruction has two halves: QueueDestroy marks the targets at once, and FlushDestroyed
 * runs the last hooks and frees the memory.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {

namespace {
// Counts nested construction scopes; components wake when the outermost one ends.
int constructionDepth = 0;
std::vector<Component*> pendingWake;
// Whether some component may have become ready to start since the last look: only Wake makes one
// not yet started ready (it awakes it, or its object or itself was switched on), so most frames,
// even those that take drops out of the pool, skip the walk over every component.
bool mayStart = true;
std::vector<GameObject*> destroyQueue;
std::vector<Component*> destroyComponentQueue;

// Visits parents before children and stops at an inactive object, so what lies below it is skipped
// even if switched on itself. The child list is copied after fn has run, so children that fn adds
// are visited and later changes to the list do no harm.
void ForSubtreeActive(GameObject* o, const std::function<void(GameObject*)>& fn) {
    if (!o->activeSelf()) return;
    fn(o);
    auto kids = o->children();
    for (auto* ch : kids) ForSubtreeActive(ch, fn);
}

void ForSubtree(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    auto kids = o->children();
    for (auto* ch : kids) ForSubtree(ch, fn);
}

// A snapshot of plain pointers, so a hook may add components to the object while its caller walks
// them.
std::vector<Component*> ComponentsOf(GameObject* o) {
    std::vector<Component*> out;
    for (auto& c : o->components()) out.push_back(c.get());
    return out;
}

// Starts at the parent: the object's own mark does not count.
bool AncestorDestroyed(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p->IsDestroyed()) return true;
    return false;
}
}  // namespace

void Lifecycle::CallHook(Component* c, void (Component::*hook)()) {
    Log::Guarded("Exception in a component hook", [&] { (c->*hook)(); });
}

void Lifecycle::CallHook(Component* c, const std::function<void(Component*)>& hook) {
    Log::Guarded("Exception in a component hook", [&] { hook(c); });
}

std::vector<Component*>& Lifecycle::All() {
    static std::vector<Component*> all;
    return all;
}

bool Lifecycle::Constructing() { return constructionDepth > 0; }
void Lifecycle::BeginConstruction() {
    if (constructionDepth++ == 0) pendingWake.clear();
}
void Lifecycle::EndConstruction() {
    if (--constructionDepth > 0) return;
    // The list is moved out because a hook may construct more objects and fill it again. The depth
    // is already 0 here, so Wake runs the hooks instead of queueing the component once more.
    auto pending = std::move(pendingWake);
    pendingWake.clear();
    // Construction may have destroyed a component or left its object inactive; those are not woken
    // now.
    for (Component* c : pending)
        if (!c->IsDestroyed() && c->gameObject()->activeInHierarchy()) Wake(c);
}

void Lifecycle::Wake(Component* c) {
    if (!c->started_) mayStart = true;  // a pooled object's started parts never start again
    // Awake waits until construction ends, so it can find the finished tree rather than half of
    // it.
    if (Constructing() && !c->awoken_) {
        if (std::find(pendingWake.begin(), pendingWake.end(), c) == pendingWake.end())
            pendingWake.push_back(c);
        return;
    }
    GameObject* o = c->gameObject();
    if (c->IsDestroyed() || !o->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        CallHook(c, &Component::Awake);
    }
    // Tested afresh because Awake may have destroyed the component, disabled it or switched its
    // object off. It may also have led to OnEnable already.
    if (!c->IsDestroyed() && c->enabled_ && !c->enableCalled_ && o->activeInHierarchy()) {
        c->enableCalled_ = true;
        CallHook(c, &Component::OnEnable);
    }
}

void Lifecycle::Activate(GameObject* root) {
    ForSubtreeActive(root, [](GameObject* o) {
        for (Component* c : ComponentsOf(o)) {
            if (c->IsDestroyed()) continue;
            Wake(c);
        }
    });
}

void Lifecycle::Deactivate(GameObject* root) {
    // The object itself is already inactive; walk it and its children that were active.
    auto visit = [](GameObject* o) {
        for (Component* c : ComponentsOf(o)) {
            // The flag, not the enabled state, decides: a component that never had OnEnable gets
            // no OnDisable.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                CallHook(c, &Component::OnDisable);
            }
            // Stops routines of disabled components as well.
            Routines::StopAll(c);
        }
    };
    visit(root);
    auto kids = root->children();
    for (auto* ch : kids) ForSubtreeActive(ch, visit);
}

void Lifecycle::EnableComponent(Component* c) { Wake(c); }

// Unlike Deactivate, this leaves the component's routines running.
void Lifecycle::DisableComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallHook(c, &Component::OnDisable);
    }
}

void Lifecycle::QueueDestroy(GameObject* root) {
    // Marks the whole subtree at once, so handles into it stop resolving, but queues only the
    // root, since the flush walks down from there.
    ForSubtree(root, [](GameObject* o) {
        o->MarkDestroyed();
        for (auto& c : o->components()) {
            c->MarkDestroyed();
            Routines::StopAll(c.get());
        }
    });
    destroyQueue.push_back(root);
}

void Lifecycle::QueueDestroy(Component* c) {
    c->MarkDestroyed();
    Routines::StopAll(c);
    destroyComponentQueue.push_back(c);
}

// Deletes children before their parent and empties the list, so the parent does not keep pointers
// to freed objects.
void Lifecycle::DeleteNow(GameObject* o) {
    for (auto* ch : o->children_) DeleteNow(ch);
    o->children_.clear();
    delete o;
}

void Lifecycle::FlushDestroyed() {
    std::vector<GameObject*> tops;
    std::vector<Component*> comps;
    // Loops because an OnDisable or OnDestroy hook may destroy more. Nothing is freed until both
    // queues are empty, so the hooks can still reach the other doomed objects.
    while (!destroyQueue.empty() || !destroyComponentQueue.empty()) {
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        auto cs = std::move(destroyComponentQueue);
        destroyComponentQueue.clear();
        for (Component* c : cs) {
            if (c->gameObject()->IsDestroyed()) continue;  // goes with its object
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                CallHook(c, &Component::OnDisable);
            }
            if (c->awoken_) CallHook(c, &Component::OnDestroy);
            comps.push_back(c);
        }
        for (GameObject* o : objs) {
            // If a child and then its parent are destroyed, both are queued; the child is skipped
            // here and gets its hooks once, in the parent's walk. An object queued twice is
            // likewise handled once.
            if (AncestorDestroyed(o) || std::find(tops.begin(), tops.end(), o) != tops.end())
                continue;
            // The OnDisable calls for the whole tree come before its first OnDestroy.
            ForSubtree(o, [](GameObject* x) {
                for (Component* c : ComponentsOf(x)) {
                    if (c->enableCalled_) {
                        c->enableCalled_ = false;
                        CallHook(c, &Component::OnDisable);
                    }
                }
            });
            ForSubtree(o, [](GameObject* x) {
                // A component that never woke gets no OnDestroy.
                for (Component* c : ComponentsOf(x))
                    if (c->awoken_) CallHook(c, &Component::OnDestroy);
            });
            tops.push_back(o);
        }
    }
    if (tops.empty() && comps.empty()) return;
    // The lists hold plain pointers, so they are purged before the memory goes; otherwise the next
    // pass over them would read freed components.
    std::erase_if(All(), [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(pendingWake, [](Component* c) { return c->IsDestroyed(); });
    // Erasing the owning pointer deletes the component. This comes before the objects are deleted,
    // because a hook may have doomed the component's object too, and it is still needed here.
    for (Component* c : comps) {
        auto& list = c->gameObject()->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // A top may have been moved under another doomed object by a hook: delete only real tops.
    for (GameObject* o : tops) {
        if (AncestorDestroyed(o)) continue;
        // Unlinks the object from whatever lists it, its parent or its scene's roots, before it is
        // deleted.
        if (o->parent_) std::erase(o->parent_->children_, o);
        else if (o->scene_) std::erase(o->scene_->roots_, o);
        DeleteNow(o);
    }
    SceneAccess::FreeUnloaded();
}

void Lifecycle::StartPending() {
    // Cleared before the walk, so a component a Start wakes behind it is looked at next time.
    if (!mayStart) return;
    mayStart = false;
    auto& all = All();
    // The size is read again on every round, so components that a Start adds to the end are
    // reached in this walk and start now if they are ready.
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            // Set before the call, so a walk begun from inside Start does not start it twice.
            c->started_ = true;
            CallHook(c, &Component::Start);
        }
    }
}

ConstructionScope::ConstructionScope() { Lifecycle::BeginConstruction(); }
ConstructionScope::~ConstructionScope() { Lifecycle::EndConstruction(); }

}  // namespace engine
