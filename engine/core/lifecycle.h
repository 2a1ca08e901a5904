#pragma once
// Internal to engine/core: the bookkeeping behind activation, waking and deferred destruction.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

struct SceneAccess {
    static void FreeUnloaded();
    static void SetName(Scene* s, const std::string& n);
    static void SetLoaded(Scene* s, bool l);
};

class Lifecycle {
public:
    static void Wake(Component* c);         // Awake + OnEnable when its object is active
    static void Activate(GameObject* o);    // subtree became active in hierarchy
    static void Deactivate(GameObject* o);  // subtree became inactive in hierarchy
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    static void QueueDestroy(GameObject* o);
    static void QueueDestroy(Component* c);
    static void FlushDestroyed();
    static void StartPending();
    static bool Constructing();
    static void BeginConstruction();
    static void EndConstruction();
    static std::vector<Component*>& All();
    static void SetScene(GameObject* o, Scene* s) { o->scene_ = s; }
    static Scene* RawScene(const GameObject* o) { return o->scene_; }
    static std::vector<GameObject*>& Roots(Scene* s) { return s->roots_; }
    static void DeleteNow(GameObject* o);
    static void CallHook(Component* c, void (Component::*hook)());
    static void CallHook(Component* c, const std::function<void(Component*)>& hook);
};

}  // namespace engine
