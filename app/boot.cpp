#include "app/boot.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace veved {

void Boot(const BootOptions& options) {
    // Until the home screen exists, the first scene is an empty stage.
    engine::SceneManager::Register("Main", [](engine::Scene&) {
        engine::GameObject::Create("Stage");
    });
    engine::SceneManager::LoadScene("Main", false);
    engine::Log::Info("Veved started.");
}

void Shutdown(const BootOptions& options) {}

}  // namespace veved
