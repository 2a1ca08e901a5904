#pragma once
// Scene objects: name, active flag, tag, layer, a 2D transform hierarchy (position, z rotation in
// degrees, non-uniform scale) and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine TRS(Vec2 t, float degrees, Vec2 s);
    Affine operator*(const Affine& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const;
};

class GameObject : public Entity {
public:
    // Makes an object under parent, or at the root of scene (the active scene when none).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr,
                              Scene* scene = nullptr);
    // Deferred: handles read none at once, the object goes at the end of the frame.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* comp);
    // Keeps the object (a root object) alive through scene changes.
    static void DontDestroyOnLoad(GameObject* obj);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i]; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Finds a descendant by name, or by a path of names "a/b/c".
    GameObject* Find(const std::string& path) const;
    void SetSiblingIndex(size_t index);
    size_t siblingIndex() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Local transform.
    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    float localZ() const { return localZ_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    void SetLocalZ(float z) { localZ_ = z; }

    // World transform.
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;  // degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
    Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }
    Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (!ch->IsDestroyed())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Lifecycle;
    friend class Scene;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> comp);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_)
            if (!ch->IsDestroyed()) ch->CollectInChildren<T>(out, includeInactive);
    }

    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // root objects only; children ask their root
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    float localZ_ = 0;
};

}  // namespace engine
