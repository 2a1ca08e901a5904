#pragma once
// Scenes: sets of root objects built by a registered function, loaded on top of each other and
// unloaded by name. Objects marked to survive scene changes live in the persistent scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class Lifecycle;
    friend class GameObject;
    friend struct SceneAccess;
    std::string name_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

namespace SceneManager {
using Builder = std::function<void(Scene&)>;

void Register(const std::string& name, Builder builder);
bool IsRegistered(const std::string& name);
// Builds the scene now. Additive keeps the loaded scenes; otherwise they are unloaded first.
// Gives none (with an error line) for a name that was never registered.
Scene* LoadScene(const std::string& name, bool additive = true);
// Destroys the scene's objects (those marked to survive were moved out already).
bool UnloadScene(const std::string& name);
Scene* GetScene(const std::string& name);
bool IsLoaded(const std::string& name);
std::vector<Scene*> LoadedScenes();  // in load order, without the persistent scene
size_t loadedCount();
Scene* ActiveScene();
void SetActiveScene(Scene* scene);
Scene* PersistentScene();
// Moves the object's root, with its children, to the root of another loaded scene.
void MoveGameObjectToScene(GameObject* obj, Scene* scene);
// Unloads everything, persistent objects included.
void Reset();
}  // namespace SceneManager

// Every live component of type T in the loaded scenes, persistent scene included, in creation
// order; FindFirst gives the first one that is active and enabled.
std::vector<Component*> AllLiveComponents();
template <typename T>
T* FindFirst() {
    for (Component* c : AllLiveComponents())
        if (auto* t = dynamic_cast<T*>(c))
            if (t->isActiveAndEnabled()) return t;
    return nullptr;
}
template <typename T>
std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : AllLiveComponents())
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

}  // namespace engine
