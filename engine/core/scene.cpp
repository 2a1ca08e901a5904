/*
 * Builds scenes from registered functions and tracks which are loaded and which one is active. A
 * load makes the new scene active while its builder runs, then settles the active scene before the
 * construction scope closes. An unload has the roots destroyed and parks the Scene object until
 * its root list is empty, as objects may still point to it. The persistent scene is kept apart
 * from the loaded list, so a replacing load leaves it alone.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {

void SceneAccess::SetName(Scene* s, const std::string& n) { s->name_ = n; }
void SceneAccess::SetLoaded(Scene* s, bool l) { s->loaded_ = l; }

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
std::vector<std::unique_ptr<Scene>> loaded;
std::vector<std::unique_ptr<Scene>> unloaded;  // freed once their objects are gone
Scene* active = nullptr;
std::unique_ptr<Scene> persistent;
}  // namespace

// A scene that still lists a root stays parked for a later call.
void SceneAccess::FreeUnloaded() {
    std::erase_if(unloaded, [](const std::unique_ptr<Scene>& s) {
        return Lifecycle::Roots(s.get()).empty();
    });
}

namespace SceneManager {

void Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

Scene* PersistentScene() {
    if (!persistent) {
        persistent = std::make_unique<Scene>();
        SceneAccess::SetName(persistent.get(), "DontDestroyOnLoad");
        SceneAccess::SetLoaded(persistent.get(), true);
    }
    return persistent.get();
}

namespace {
void DestroyRoots(Scene* s) {
    // Iterates over a copy, since destroying a root may change the scene's own list during the
    // loop.
    auto roots = Lifecycle::Roots(s);
    for (auto* r : roots) GameObject::Destroy(r);
}
}  // namespace

Scene* LoadScene(const std::string& name, bool additive) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    if (!additive) {
        while (!loaded.empty()) UnloadScene(loaded.front()->name());
    }
    auto scene = std::make_unique<Scene>();
    SceneAccess::SetName(scene.get(), name);
    Scene* raw = scene.get();
    loaded.push_back(std::move(scene));
    // Without the copy, registering this same name again would replace the function object while
    // it runs.
    Builder builder = it->second;  // a builder may register scenes itself
    {
        ConstructionScope build;
        Scene* previous = active;
        active = raw;  // objects made while building belong to this scene
        Log::Guarded("Exception while building scene " + name, [&] { builder(*raw); });
        // Set only after the build, so SetActiveScene ignores this scene while its builder runs.
        SceneAccess::SetLoaded(raw, true);
        // Loading on top keeps the active scene, as new objects without a parent go there.
        active = additive && previous && previous->isLoaded() ? previous : raw;
    }
    return raw;
}

bool UnloadScene(const std::string& name) {
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s->name() == name; });
    if (it == loaded.end()) return false;
    // The Scene lives on in the unloaded list, so this pointer still serves the active check after
    // the erase. With two scenes of one name, the one loaded first goes.
    Scene* s = it->get();
    SceneAccess::SetLoaded(s, false);
    DestroyRoots(s);
    unloaded.push_back(std::move(*it));
    loaded.erase(it);
    // The scene loaded longest takes over; with none left there is no active scene.
    if (active == s) active = loaded.empty() ? nullptr : loaded.front().get();
    return true;
}

Scene* GetScene(const std::string& name) {
    for (auto& s : loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}
bool IsLoaded(const std::string& name) { return GetScene(name) != nullptr; }

std::vector<Scene*> LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : loaded) out.push_back(s.get());
    return out;
}
size_t loadedCount() { return loaded.size(); }
Scene* ActiveScene() { return active; }
void SetActiveScene(Scene* scene) {
    if (scene && scene->isLoaded()) active = scene;
}

void MoveGameObjectToScene(GameObject* obj, Scene* scene) {
    if (!obj || obj->IsDestroyed() || !scene || !scene->isLoaded()) return;
    GameObject* root = obj;
    while (root->parent()) root = root->parent();
    Scene* from = Lifecycle::RawScene(root);
    if (from == scene) return;
    // A root sits in one scene's list at a time, so it leaves the old list before joining the new
    // one.
    if (from) std::erase(Lifecycle::Roots(from), root);
    Lifecycle::SetScene(root, scene);
    Lifecycle::Roots(scene).push_back(root);
}

void Reset() {
    while (!loaded.empty()) UnloadScene(loaded.front()->name());
    // Persistent roots need their own pass because the loop above covers the loaded list only.
    // Registered builders are kept.
    if (persistent) DestroyRoots(persistent.get());
    Lifecycle::FlushDestroyed();
    active = nullptr;
}

}  // namespace SceneManager

std::vector<Component*> AllLiveComponents() {
    std::vector<Component*> out;
    for (Component* c : Lifecycle::All())
        if (!c->IsDestroyed()) out.push_back(c);
    return out;
}

}  // namespace engine
