#include "simulation/level_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "simulation/level_text.h"

namespace veved {

void LevelController::Initialize(std::unique_ptr<flows::BaseFlow> flow) {
    flow_ = std::move(flow);
    if (flow_) flow_->OnInitialized();
}

items::Item* LevelController::Spawn(const std::string& kind, const std::string& transform,
                                    const std::string& data) {
    const std::string path = "Items/" + kind;
    if (kind.empty() || !engine::Templates::Exists(path))
        throw LevelFormatError("no template \"" + path + "\"");
    engine::GameObject* go = engine::Templates::Instantiate(path, gameObject());
    if (!go) throw LevelFormatError("no template \"" + path + "\"");
    try {
        go->name = kind;
        auto* item = go->GetComponent<items::Item>();
        if (!item) throw LevelFormatError("template \"" + path + "\" has no item");
        item->DeserializeTransform(transform);
        item->Deserialize(data);
        return item;
    } catch (...) {
        // Nothing of a broken item stays in the level: switched off now (its body leaves the
        // world at once), gone at the end of the frame.
        go->SetActive(false);
        engine::GameObject::Destroy(go);
        throw;
    }
}

items::Item* LevelController::SpawnItem(const std::string& kind, const std::string& transform,
                                        const std::string& data) {
    items::Item* item = nullptr;
    try {
        item = Spawn(kind, transform, data);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Item {} skipped: {}", kind, e.what()));
        return nullptr;
    }
    OnItemSpawned(item);
    return item;
}

void LevelController::Deserialize(const std::string& data, const std::string& levelName) {
    for (const auto& t : level_text::Split(data)) {
        items::Item* item = nullptr;
        try {
            item = Spawn(t.kind, t.transform, t.data);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Level \"{}\": item {} ({}, field {}) skipped: {}",
                                           levelName, t.index, t.kind, t.firstField, e.what()));
            continue;
        }
        OnItemSpawned(item);
    }
    if (flow_) flow_->OnDeserialized();
}

void LevelController::OnItemSpawned(items::Item* item) {
    engine::GameObject* go = item->gameObject();
    if (go->name == "Metadata") metadata_ = dynamic_cast<items::Metadata*>(item);
    if (auto* sleep = go->GetComponent<items::SleepStart>()) sleepStart_.emplace_back(sleep);
    if (flow_) flow_->OnItemSpawned(item);
}

std::string LevelController::Serialize() const {
    std::string out;
    size_t index = 0;
    for (auto* item : gameObject()->GetComponentsInChildren<items::Item>()) {
        if (!item->isActiveAndEnabled()) continue;
        std::string fields[3] = {item->KindName(), item->SerializeTransform(), item->Serialize()};
        ++index;
        for (const auto& f : fields)
            if (f.find(level_text::kSeparator) != std::string::npos)
                throw LevelFormatError(fmt::format(
                    "item {} ({}) holds \"|\", which a level text cannot carry", index,
                    fields[0]));
        if (!out.empty()) out += level_text::kSeparator;
        out += fields[0] + level_text::kSeparator + fields[1] + level_text::kSeparator + fields[2];
    }
    return out;
}

void LevelController::Ready() {
    if (flow_) flow_->OnReady();
}

void LevelController::StartSimulation() {
    if (isSimulated_) return;
    for (auto& s : sleepStart_)
        if (auto* sleep = s.Get()) sleep->Simulate();
    isSimulated_ = true;
    simulationStartTime_ = float(engine::Time::time());
    if (flow_) flow_->OnSimulationStarted();
    if (onLevelStarted) onLevelStarted();
}

void LevelController::ResetSimulationTimer() { simulationStartTime_ = float(engine::Time::time()); }

float LevelController::SimulationTime() const {
    return isSimulated_ ? float(engine::Time::time()) - simulationStartTime_ : 0.0f;
}

std::string LevelController::ThumbnailPrefix() const {
    return flow_ ? flow_->GetThumbnailPrefix() : "";
}

void LevelController::Update() {
    if (!isSimulated_ || isFinished_ || !flow_) return;
    switch (flow_->OnUpdate()) {
        case flows::BaseFlow::State::Failed:
            onFailed.Raise();
            isFinished_ = true;
            break;
        case flows::BaseFlow::State::Completed:
            onCompleted.Raise();
            isFinished_ = true;
            break;
        case flows::BaseFlow::State::Progress:
            break;
    }
}

void LevelController::OnDestroy() {
    SceneSingleton::OnDestroy();
    if (flow_) flow_->OnDestroyed();
}

}  // namespace veved
