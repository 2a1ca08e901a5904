#pragma once
// The calls a change of scene makes on the engine and the services, gathered in one table:
// the screens and the level change scenes only through these (and the fade), and tests wrap
// them to read back the order of the steps. Steps() starts as EngineSteps().
#include <functional>
#include <string>

namespace veved {

struct SceneSteps {
    std::function<bool(const std::string& name)> isLoaded;
    // On top of the loaded scenes. "Game" becomes the active scene: objects a level makes at
    // run time belong to it.
    std::function<void(const std::string& name)> load;
    // Starts the unload: the scene leaves the list at once, its objects go at the end of the
    // frame.
    std::function<void(const std::string& name)> unload;
    // The objects of the scene's last unload are all gone (true for a scene never unloaded).
    std::function<bool(const std::string& name)> unloadFinished;
    // Frees the loaded art that nothing uses any more.
    std::function<void()> unloadUnusedAssets;
    std::function<void()> disableInput;
    std::function<void()> enableInput;
    // The water drops go back to their pools.
    std::function<void()> clearSpawnedObjects;
};

SceneSteps EngineSteps();
SceneSteps& Steps();

}  // namespace veved
