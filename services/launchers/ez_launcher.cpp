#include "services/launchers/ez_launcher.h"

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace moxo {

namespace {

engine::Ref<EzLauncher> instance;
float currentProgress = 0;
// Bumped by every Launch, so a frame step can tell that a listener started a new pass.
uint64_t passNumber = 0;

}  // namespace

EzLauncher* EzLauncher::Instance() { return instance.Get(); }

float EzLauncher::CurrentProgress() { return currentProgress; }

float EzLauncher::TotalProgress() {
    auto* runner = Instance();
    return runner ? float(runner->launchers.size()) : 0.0f;
}

void EzLauncher::Launch(std::vector<std::shared_ptr<ILauncher>> launchers) {
    auto* runner = Instance();
    if (!runner) {
        auto* obj = engine::GameObject::Create("EzLauncher", nullptr,
                                               engine::SceneManager::PersistentScene());
        runner = obj->AddComponent<EzLauncher>();
        instance = runner;
    }
    ++passNumber;
    runner->isCompleted = false;
    runner->launchers = launchers;
    // Over our own copy: a service that reports ready inside Launch may start the next pass.
    for (auto& launcher : launchers)
        if (launcher) launcher->Launch(runner->gameObject());
}

void EzLauncher::Update() {
    if (isCompleted || launchers.empty()) return;
    float sum = 0;
    for (auto& launcher : launchers)
        if (launcher) sum += launcher->GetProgress();
    const auto count = float(launchers.size());
    const uint64_t pass = passNumber;
    onProgress.Raise(sum / count);
    if (pass != passNumber) return;  // a listener started another pass; that one is open
    currentProgress = sum;
    isCompleted = sum == count;
}

void EzLauncher::ResetRunState() {
    if (auto* runner = Instance()) engine::GameObject::Destroy(runner->gameObject());
    instance.Reset();
    onProgress.Clear();
    currentProgress = 0;
}

}  // namespace moxo
