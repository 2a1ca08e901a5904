#pragma once
// The controller of the scene "Main", which stays loaded under every level, and the one place
// that opens screens and (re)loads the level. Until the home screen exists its start sequence
// plays the current main level at once. The reloads run as routines on this object, which
// outlives the scenes they reload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/singleton.h"

namespace veved {

class MainController : public brisvel::SceneSingleton<MainController> {
public:
    // How long a reload waits for the old "Game" to go before it gives up (a never-ending
    // unload must not hang the game behind the fade, nor get a second "Game" beside it).
    static constexpr int kUnloadWaitFrames = 300;

    // Hidden for the one render of a level thumbnail; none until the home screen has one.
    engine::Ref<engine::GameObject> backgroundCanvas;
    // The classic menu's canvas and its decorative scene objects; none until they exist.
    engine::Ref<engine::GameObject> canvas;
    std::vector<engine::Ref<engine::GameObject>> mainObjects;
    // The overlay home screen; none until it exists.
    engine::Ref<engine::GameObject> newMenu;
    // The loading bar shown under the first home screen; none until it exists.
    engine::Ref<engine::GameObject> mainPreloader;

    // Opens the scene on top behind the fade, with input locked until the screen is covered.
    // Nothing is unloaded; the opened screen uncovers the screen when it starts.
    void LoadScene(const std::string& name) { LoadScene(name, false); }
    void LoadScene(const std::string& name, bool unloadUnusedAssets);
    // Plays the current main level: behind the overlay without a fade, else through LoadScene.
    void LoadGame();
    // Shows or hides the home screen's own interface (the classic menu or the overlay).
    void SetMainUIEnabled(bool enabled);
    // Starts ReloadGameSceneEnumerator on this object.
    void ReloadGameScene(const std::string& levelClass, int64_t level);
    // Reloads "Game" with the level already chosen, forgetting where it was started from, and
    // closes the challenges menu.
    void ReloadGameScene();
    // Unloads "Game" when it is loaded and waits for it to go, frees unused art, hands the level
    // over and loads "Game" on top. Neither fades nor locks input.
    engine::Routine ReloadGameSceneEnumerator(std::string levelClass, int64_t level);
    void ChooseLevels();
    void ChooseChallenges();
    // Builds the home screen; for now it plays the current main level.
    void StartEnumerator();
    // Refreshes the home screen's level label (nothing to refresh yet).
    void UpdateLevelText() {}

    void Start() override;

private:
    engine::Routine ReloadKeepingLevel();
};

// The builder of the scene "Main": the application controller (kept for the run) and this.
void BuildMainScene();

}  // namespace veved
