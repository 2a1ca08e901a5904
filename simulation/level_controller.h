#pragma once
// The level container of the scene "Game": builds the level from its level text, tells the mode
// about every item, keeps the level's Metadata and resting bodies, starts the simulation once
// and asks the mode every frame how the level goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "framework/singleton.h"
#include "modes/base_flow.h"
#include "simulation/items/item.h"
#include "simulation/items/metadata.h"
#include "simulation/items/sleep_start.h"

namespace veved {

class LevelController : public brisvel::SceneSingleton<LevelController> {
public:
    // Raised once, when the mode answers Completed or Failed.
    engine::Event<> onCompleted;
    engine::Event<> onFailed;

    // Told when the simulation starts (the telemetry's level start is wired here at boot).
    static inline std::function<void()> onLevelStarted;

    // Takes the mode; none leaves the level without one (it then never ends on its own).
    void Initialize(std::unique_ptr<flows::BaseFlow> flow);
    // Builds the level. A malformed item (bad transform line, unknown kind, bad item data, a
    // number beyond its bound) is reported with one error line naming the level, its place in
    // the text and why, and left out; the rest of the level is built. A text longer than
    // level_text::kMaxTextBytes builds nothing; items past level_text::kMaxItems, items whose
    // shapes would take the level past kMaxShapes and pipes past kMaxPipes are left out, with
    // one error line for each bound.
    void Deserialize(const std::string& data, const std::string& levelName = "");
    // The level text of the items under the container. Throws LevelFormatError when a field
    // would hold "|", which the format cannot carry.
    std::string Serialize() const;
    void Ready();
    void StartSimulation();
    void ResetSimulationTimer();

    items::Metadata* Metadata() const { return metadata_.Get(); }
    bool IsSimulated() const { return isSimulated_; }
    bool IsFinished() const { return isFinished_; }
    flows::BaseFlow* Flow() const { return flow_.get(); }
    float SimulationTime() const;
    std::string ThumbnailPrefix() const;
    const std::vector<engine::Ref<items::SleepStart>>& SleepStarts() const { return sleepStart_; }

    // Spawns one item as a child of the container; none (after the error line) when it fails.
    items::Item* SpawnItem(const std::string& kind, const std::string& transform,
                           const std::string& data);

    void Update() override;
    void OnDestroy() override;

private:
    items::Item* Spawn(const std::string& kind, const std::string& transform,
                       const std::string& data);
    void OnItemSpawned(items::Item* item);
    static void Discard(engine::GameObject* go);

    engine::Ref<items::Metadata> metadata_;
    std::vector<engine::Ref<items::SleepStart>> sleepStart_;
    float simulationStartTime_ = 0;
    bool isSimulated_ = false;
    bool isFinished_ = false;
    std::unique_ptr<flows::BaseFlow> flow_;
};

}  // namespace veved
