/*
 * Keeps builder functions by path and runs them on a freshly created root object. The overload
 * with a pose calls the plain one inside its own construction scope, so components stay asleep
 * until the pose is set as well.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace engine::Templates {

namespace {
std::map<std::string, Builder>& Registry() {
    static std::map<std::string, Builder> r;
    return r;
}
}  // namespace

void Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }
bool Exists(const std::string& path) { return Registry().count(path) > 0; }
void Clear() { Registry().clear(); }

GameObject* Instantiate(const std::string& path, GameObject* parent, Scene* scene) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    // "Items/Glass" has its last slash at index 5, so the name is "Glass"; a path without a slash
    // is used whole.
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    ConstructionScope build;
    GameObject* root = GameObject::Create(name, parent, scene);
    Builder builder = it->second;
    Log::Guarded("Exception while building template " + path, [&] { builder(*root); });
    return root;
}

GameObject* Instantiate(const std::string& path, Vec2 position, float rotation, GameObject* parent,
                        Scene* scene) {
    // Place before waking, so Awake sees the final pose.
    ConstructionScope build;
    GameObject* o = Instantiate(path, parent, scene);
    if (o) {
        // Applied after the builder, so this pose replaces one the builder gave the root.
        o->SetPosition(position);
        o->SetRotation(rotation);
    }
    return o;
}

}  // namespace engine::Templates
