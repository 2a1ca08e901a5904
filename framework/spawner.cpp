#include "framework/spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace brisvel {

using engine::GameObject;
using engine::Ref;

engine::Scene* Spawner::OwnScene() const { return gameObject()->scene(); }

Spawner::ObjectPool& Spawner::AddPool(const std::string& id, const std::string& templatePath) {
    if (id.empty()) throw SpawnerError("ID is required for Spawn Info.");
    if (poolDict_.count(id))
        throw SpawnerError("An item with the same key has already been added. Key: " + id);
    auto pool = std::make_unique<ObjectPool>(
        [this, templatePath]() -> Ref<GameObject> {
            GameObject* go = engine::Templates::Instantiate(templatePath, nullptr, OwnScene());
            if (!go)
                engine::Log::Error("The template " + templatePath +
                                   " you want to instantiate does not exist.");
            return go;
        },
        [](Ref<GameObject>& r) {
            if (GameObject* go = r.Get()) go->SetActive(true);
        },
        [](Ref<GameObject>& r) {
            if (GameObject* go = r.Get()) go->SetActive(false);
        },
        // Idle objects are in our scene and would go with it anyway; destroying them here also
        // covers a spawner removed on its own, which would otherwise orphan them.
        [](Ref<GameObject>& r) { GameObject::Destroy(r.Get()); });
    ObjectPool& ref = *pool;
    poolDict_.emplace(id, std::move(pool));
    return ref;
}

void Spawner::Awake() {
    SceneSingleton<Spawner>::Awake();
    size_t total = 0;
    for (const SpawnInfo& info : spawnInfo) {
        ObjectPool& pool = AddPool(info.id, info.templatePath);
        std::vector<Ref<GameObject>> made;
        for (int32_t i = 0; i < info.capacity; ++i) made.push_back(pool.Get());
        for (auto& r : made)
            if (r) pool.Recycle(r);
        total += size_t(std::max(info.capacity, 0));
    }
    activeObjects_.reserve(total);
    activeObjectDict_.reserve(total);
}

void Spawner::OnDestroy() {
    SceneSingleton<Spawner>::OnDestroy();
    for (auto& [id, pool] : poolDict_) pool->Dispose();
    poolDict_.clear();
    activeObjectDict_.clear();
    auto handedOut = std::move(activeObjects_);
    activeObjects_.clear();
    for (auto& r : handedOut) GameObject::Destroy(r.Get());
}

GameObject* Spawner::Spawn(const std::string& id) {
    auto it = poolDict_.find(id);
    if (it == poolDict_.end()) return nullptr;
    ObjectPool& pool = *it->second;
    // An idle object someone else destroyed drops out; an empty bin makes a new one, also when
    // the bin has just been emptied of such objects.
    Ref<GameObject> r;
    for (bool made = false; !r && !made;) {
        made = pool.Bin().empty();
        r = pool.Get();
    }
    GameObject* go = r.Get();
    if (!go) return nullptr;
    activeObjects_.push_back(r);
    activeObjectDict_[go] = id;
    return go;
}

void Spawner::UnSpawn(GameObject* go) {
    if (!go) return;
    auto rec = activeObjectDict_.find(go);
    if (rec == activeObjectDict_.end()) return;
    std::string id = rec->second;
    activeObjectDict_.erase(rec);
    // The record may be stale: the object was destroyed elsewhere and its address reused.
    auto pos = std::find_if(activeObjects_.begin(), activeObjects_.end(),
                            [go](const Ref<GameObject>& r) { return r.Get() == go; });
    if (pos == activeObjects_.end()) return;
    activeObjects_.erase(pos);
    go->SetParent(nullptr);
    // A user may have parented it into another scene; idle objects stay with us.
    engine::SceneManager::MoveGameObjectToScene(go, OwnScene());
    auto pool = poolDict_.find(id);
    if (pool != poolDict_.end()) pool->second->Recycle(go);
}

const Spawner::ObjectPool* Spawner::FindPool(const std::string& id) const {
    auto it = poolDict_.find(id);
    return it == poolDict_.end() ? nullptr : it->second.get();
}

std::vector<GameObject*> Spawner::ActiveObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : activeObjects_)
        if (GameObject* go = r.Get()) out.push_back(go);
    return out;
}

}  // namespace brisvel
