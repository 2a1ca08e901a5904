#pragma once
// The controller of the scene "Main", which stays loaded under every level. Until the home
// screen exists its start sequence plays the current main level at once. It owns the reload of
// the level scene, which must outlive the scene it reloads.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class MainController : public brisvel::SceneSingleton<MainController> {
public:
    // Hidden for the one render of a level thumbnail; none until the home screen has one.
    engine::Ref<engine::GameObject> backgroundCanvas;

    // Unloads "Game" (waiting for it to go), hands over the level and loads "Game" on top of
    // "Main"; the new level uncovers the screen.
    void ReloadGameScene(const std::string& levelClass, int64_t level);
    // The same with the level already chosen; forgets where the level was started from.
    void ReloadGameScene();
    // Builds the home screen; for now it plays the current main level.
    void StartEnumerator();
    // Refreshes the home screen's level label (nothing to refresh yet).
    void UpdateLevelText() {}

    void Start() override;

private:
    engine::Routine Reload(std::string levelClass, int64_t level, bool setInfo);
};

// The builder of the scene "Main": the application controller (kept for the run) and this.
void BuildMainScene();

}  // namespace veved
