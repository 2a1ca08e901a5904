/*
 * Builds the object tree and answers questions about pose, activity and scene. An object is linked
 * either in its parent's children_ or in a scene's root list, and only roots carry scene_, so
 * relinking must update both sides together. World pose and hierarchy activity are not cached:
 * each query walks up the parents, and a local change shows at once in the whole subtree. Changes
 * that component hooks must hear about go to Lifecycle after the fields are set, and destruction
 * is only queued there.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// ---- Affine -------------------------------------------------------------------------------

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
    // Scales first, then rotates, then translates. With t (5, 0), 90 degrees and s (2, 1) the
    // result is a = 0, b = 2, c = -1, d = 0, so the point (1, 0) maps to (5, 2).
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand map is applied first, which is why world maps are built as parent * local.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A collapsed map, such as one with a zero scale, has no inverse; the identity is returned
    // instead of dividing by almost zero, so worldToLocal then leaves points unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the inverted 2x2 part applied to the negated old one.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// ---- Components ---------------------------------------------------------------------------

void Component::SetEnabled(bool on) {
    // Setting the same value again must not run the enable or disable step twice.
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component is attached only the flag is stored.
    if (IsDestroyed() || !object_) return;
    if (on) Lifecycle::EnableComponent(this);
    else Lifecycle::DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_ && !object_->IsDestroyed() &&
           object_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !object_ || !object_->activeInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive or destroyed component.");
        // Zero cannot be mistaken for a real routine, because Routines::Start numbers them from 1.
        return 0;
    }
    return Routines::Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Routines::Stop(id); }
void Component::StopAllRoutines() { Routines::StopAll(this); }

// ---- GameObject ---------------------------------------------------------------------------

GameObject* GameObject::Create(const std::string& name, GameObject* parent, Scene* scene) {
    auto* o = new GameObject();
    o->name = name;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        // A root must be listed in some scene, so the persistent one serves when none is active.
        if (!scene) scene = SceneManager::ActiveScene();
        if (!scene) scene = SceneManager::PersistentScene();
        o->scene_ = scene;
        Lifecycle::Roots(scene).push_back(o);
    }
    return o;
}

GameObject::~GameObject() = default;

void GameObject::Destroy(GameObject* obj) {
    if (obj && !obj->IsDestroyed()) Lifecycle::QueueDestroy(obj);
}
void GameObject::Destroy(Component* comp) {
    if (comp && !comp->IsDestroyed()) Lifecycle::QueueDestroy(comp);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    // The topmost ancestor is what moves, taking its whole tree along, since only a root has a
    // scene list entry.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    Scene* persistent = SceneManager::PersistentScene();
    if (root->scene_ == persistent) return;
    auto& from = Lifecycle::Roots(root->scene_);
    std::erase(from, root);
    root->scene_ = persistent;
    Lifecycle::Roots(persistent).push_back(root);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Under an inactive ancestor the subtree is inactive whichever way the flag is set, so only
    // the flag changes and Lifecycle is not called.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive) return;
    if (active) Lifecycle::Activate(this);
    else Lifecycle::Deactivate(this);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Refuses a parent from the object's own subtree; the resulting cycle would make the walks up
    // parent_ endless.
    if (newParent && newParent->IsChildOf(this)) return;
    // The world pose, activity and scene all depend on the old chain of parents, so they are read
    // before the links change.
    Affine world = localToWorld();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    Scene* oldScene = scene();

    if (parent_) std::erase(parent_->children_, this);
    else if (scene_) std::erase(Lifecycle::Roots(scene_), this);

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        scene_ = nullptr;
    } else {
        // A detached object becomes a root of the scene its former root belonged to.
        scene_ = oldScene ? oldScene : SceneManager::ActiveScene();
        Lifecycle::Roots(scene_).push_back(this);
    }
    if (worldPositionStays) {
        SetPosition({world.tx, world.ty});
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // Solves the local scale per axis: a world scale of 6 under a parent scale of 2 gives 3. A
        // zero parent scale gives 0, avoiding the division.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    // Comes after relinking and the pose update, so hooks run against the finished hierarchy, and
    // only if the effective state really changed.
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) Lifecycle::Deactivate(this);
    if (!wasActive && nowActive) Lifecycle::Activate(this);
}

// Each name is matched against direct children only. Siblings may share a name: for "a/b", if the
// first "a" has no "b", the next "a" is tried. Destroyed children are passed over.
GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* ch : children_) {
        if (ch->IsDestroyed() || ch->name != head) continue;
        if (slash == std::string::npos) return ch;
        if (auto* found = ch->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : Lifecycle::Roots(scene_);
    // Removal comes first, so index counts positions in the list without this object: in A, B, C,
    // moving A to 1 gives B, A, C. Indexes past the end append.
    std::erase(list, this);
    index = std::min(index, list.size());
    list.insert(list.begin() + long(index), this);
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Lifecycle::Roots(scene_);
    auto it = std::find(list.begin(), list.end(), this);
    return size_t(it - list.begin());
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Affine GameObject::localToWorld() const {
    Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

// The local position is expressed in the parent's space, so the object's own rotation and scale
// play no part.
Vec2 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld().Apply(localPosition_);
}

void GameObject::SetPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().Apply(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float GameObject::rotation() const {
    float r = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

// Multiplies scales axis by axis and ignores rotation, so it cannot express the skew that a
// rotated child gets under a non-uniformly scaled parent; localToWorld does carry it.
Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->localScale_.x;
        s.y *= o->localScale_.y;
    }
    return s;
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
    Component* raw = comp.get();
    raw->object_ = this;
    components_.push_back(std::move(comp));
    // Waking is the last step, so hooks can already reach the owner and find this component on it.
    Lifecycle::All().push_back(raw);
    Lifecycle::Wake(raw);  // defers itself while a construction scope is open
}

}  // namespace engine
