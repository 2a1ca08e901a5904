#pragma once
// The Precise challenge: nothing is drawn; a press anywhere opens the pipe and its release
// closes it, once an attempt. Four seconds after the glass's volume last changed the glass is
// judged: full wins the stage (5 coins, then the next stage's glass), anything less costs a
// life, and so does a drop on a hot item. The stage and the lives outlive the reloads of the
// level scene; the last life lost offers a revive for an advert.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "modes/base_flow.h"
#include "platform/sdk/publisher_analytics.h"

namespace engine {
class GameObject;
}

namespace veved::items {
class Glass;
class Pipe;
}  // namespace veved::items

namespace veved::flows {

class PreciseFlowView;

// A mission report of the running stage: the player data first, then "Challenge" "Precise" with
// the stage as its id, the attempt and the loadout.
void ReportPreciseMission(platform::sdk::MissionStep step, std::optional<int32_t> score,
                          std::optional<platform::sdk::RewardRecord> reward);

class PreciseFlow : public BaseFlow {
public:
    static constexpr const char* kLevelClass = "precise";
    static constexpr float EvaluationDuration = 4;  // seconds of unchanged volume
    static constexpr int32_t kLives = 3;

    static inline int32_t currentLevel = 1;  // the stage of the running run
    static inline int32_t currentLives = kLives;
    static void ResetProgress() {
        currentLevel = 1;
        ResetLives();
    }
    static void ResetLives() { currentLives = kLives; }
    // The stage played: currentLevel within the class's levels.
    static int32_t Stage();

    engine::Ref<items::Glass> glass;
    engine::Ref<items::Pipe> pipe;
    float lastVolume = 0;
    float timer = 0;
    bool isOpened = false;
    bool isReleased = false;
    bool isLosing = false;

    PreciseFlow();
    ~PreciseFlow() override;

    void OnInitialized() override;
    void OnReady() override;
    void OnItemSpawned(items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "40"; }

    void Lose();
    void HotItem_onContact(engine::GameObject* other);

private:
    static PreciseFlowView* View();
    // The press of this frame began on a button or other part of the screen's interface.
    static bool PressOverInterface();
    void ReplaceGlass();
    std::shared_ptr<PreciseFlow*> self_;
};

}  // namespace veved::flows
