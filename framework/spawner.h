#pragma once
// The scene's source of pooled objects ("drop", "line", "collider", ...). Each SpawnInfo becomes
// a pool pre-filled when the spawner wakes; Spawn hands an object out by id and UnSpawn takes it
// back. Pooled objects live in the spawner's own scene, so they go when that scene unloads (a
// reloaded "Game" must not leave its drops behind in "Main").
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/pool.h"
#include "framework/singleton.h"

namespace brisvel {

class SpawnerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Spawner : public SceneSingleton<Spawner> {
public:
    struct SpawnInfo {
        std::string id;
        std::string templatePath;  // a registered template, e.g. "Items/VevedDrop"
        int32_t capacity = 0;      // objects made in advance
    };
    using ObjectPool = Pool<engine::Ref<engine::GameObject>>;

    // Set by the scene before the spawner wakes.
    std::vector<SpawnInfo> spawnInfo;

    // An active object of the id's pool, or none when no pool has that id. It keeps the parent,
    // pose and state it had when it was returned; the caller sets it up.
    engine::GameObject* Spawn(const std::string& id);
    // Returns an object handed out by Spawn; anything else is ignored.
    void UnSpawn(engine::GameObject* go);
    // Throws SpawnerError for an empty or repeated id.
    ObjectPool& AddPool(const std::string& id, const std::string& templatePath);

    const ObjectPool* FindPool(const std::string& id) const;
    // The live objects handed out and not returned, in hand-out order.
    std::vector<engine::GameObject*> ActiveObjects() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Scene* OwnScene() const;

    std::map<std::string, std::unique_ptr<ObjectPool>> poolDict_;
    std::vector<engine::Ref<engine::GameObject>> activeObjects_;
    std::unordered_map<engine::GameObject*, std::string> activeObjectDict_;
};

}  // namespace brisvel
