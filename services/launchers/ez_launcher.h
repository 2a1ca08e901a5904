#pragma once
// Starts the outside services in passes: a pass is a list of launchers started in order, then
// watched every frame; listeners of onProgress get the summed progress over the count on every
// frame of an open pass, and exactly one call with 1 when all are done.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace moxo {

class ILauncher {
public:
    virtual ~ILauncher() = default;
    // How far this service's start has come, 0 to 1.
    virtual float GetProgress() = 0;
    // host: the runner's object.
    virtual void Launch(engine::GameObject* host) = 0;
};

class EzLauncher : public engine::Component {
public:
    static inline engine::Event<float> onProgress;

    // Starts a pass, replacing one still open (which is then never reported complete). The
    // runner object "EzLauncher" is made on first use and survives scene loads.
    static void Launch(std::vector<std::shared_ptr<ILauncher>> launchers);
    static EzLauncher* Instance();
    // The last summed progress, and the number of launchers of the current pass.
    static float CurrentProgress();
    static float TotalProgress();
    // Run-wide state back to a new run's: no runner, no listeners, no progress.
    static void ResetRunState();

    std::vector<std::shared_ptr<ILauncher>> launchers;
    bool isCompleted = false;

    void Update() override;
};

}  // namespace moxo
