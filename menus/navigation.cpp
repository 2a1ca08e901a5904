#include "menus/navigation.h"

#include <map>
#include <memory>

#include "app/app_controller.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/texture_cache.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"

namespace veved {

namespace {

// Rides along with an unloaded scene's objects and says when they have been deleted.
class UnloadWatch : public engine::Component {
public:
    std::shared_ptr<bool> gone;
    ~UnloadWatch() override {
        if (gone) *gone = true;
    }
};

std::map<std::string, std::shared_ptr<bool>>& Watches() {
    static std::map<std::string, std::shared_ptr<bool>> w;
    return w;
}

void Load(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::LoadScene(name, true);
    if (scene && name == scenes::kGame) engine::SceneManager::SetActiveScene(scene);
}

void Unload(const std::string& name) {
    if (engine::Scene* scene = engine::SceneManager::GetScene(name)) {
        auto gone = std::make_shared<bool>(false);
        engine::GameObject::Create("UnloadWatch", nullptr, scene)
            ->AddComponent<UnloadWatch>()
            ->gone = gone;
        Watches()[name] = gone;
    }
    engine::SceneManager::UnloadScene(name);
}

bool UnloadFinished(const std::string& name) {
    if (engine::SceneManager::IsLoaded(name)) return false;
    auto it = Watches().find(name);
    return it == Watches().end() || *it->second;
}

}  // namespace

SceneSteps EngineSteps() {
    return {
        .isLoaded = [](const std::string& name) { return engine::SceneManager::IsLoaded(name); },
        .load = Load,
        .unload = Unload,
        .unloadFinished = UnloadFinished,
        // The art cache keeps no count of its users: let all of it go, and what is still drawn
        // is made again at its next draw (behind the fade, where this runs).
        .unloadUnusedAssets = [] { engine::TextureCache::Clear(); },
        .disableInput = [] { moxo::MoxoController::DisableInput(); },
        .enableInput = [] { moxo::MoxoController::EnableInput(); },
        .clearSpawnedObjects = [] { AppController::ClearSpawnedObjects(); },
    };
}

SceneSteps& Steps() {
    static SceneSteps steps = EngineSteps();
    return steps;
}

}  // namespace veved
