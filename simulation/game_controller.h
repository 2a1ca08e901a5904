#pragma once
// One attempt at one level in the scene "Game": sets the scene up (mode, level screen, level
// text), runs the simulation timer that fails a level in which nothing happens any more, reacts
// to completion and failure, retries and leaves the level, and answers the back key. Screens
// choose the level with SetGameInfo before they load "Game".
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "framework/singleton.h"
#include "modes/base_flow_view.h"

namespace veved {

class GameController : public brisvel::SceneSingleton<GameController> {
public:
    static constexpr float kDefaultSimulationMaxDuration = 5;
    static constexpr float kDefaultSimulationMinResetDuration = 3;

    // Handed from one scene to the next.
    static inline std::string selectedGameClass = "main";
    static inline int64_t selectedLevel = 1;
    static inline std::string previousScene;  // empty: back to the home screen
    static inline bool showHintOnRetry = false;

    static void SetGameInfo(const std::string& gameClass, int64_t level) {
        selectedGameClass = gameClass;
        selectedLevel = level;
    }

    bool isRetrying = false;
    bool retryHalted = false;
    bool isCompleted = false;
    bool isTimerDisabled = false;
    int64_t currentLevel = 0;
    float simulationMaxDuration = kDefaultSimulationMaxDuration;
    float simulationMinResetDuration = kDefaultSimulationMinResetDuration;
    engine::Ref<flows::BaseFlowView> view;
    // Set by level screens that handle failure themselves; runs instead of Retry.
    std::function<void()> customFailedRetry;

    flows::BaseFlowView* View() const { return view.Get(); }
    const std::string& CurrentGameClass() const { return selectedGameClass; }
    int64_t CurrentLevel() const { return currentLevel; }
    std::string LevelID() const { return "level_" + std::to_string(currentLevel); }
    std::string CurrentLevelID() const;
    bool IsRetrying() const { return isRetrying; }
    bool IsCompleted() const { return isCompleted; }
    float TimeRemaining() const;
    float SimulationMaxDuration() const { return simulationMaxDuration; }
    float SimulationMinResetDuration() const { return simulationMinResetDuration; }

    void EnableTimer() { isTimerDisabled = false; }
    void DisableTimer() { isTimerDisabled = true; }
    // Pushes the simulation clock back while more than the minimum reset time remains.
    void TryToResetSimulationTimer();
    void Retry();
    void Home();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void OnLevelCompleted();
    void OnLevelFailed();
    void FailOnTimer();

    bool setUp_ = false;
    engine::Ref<engine::GameObject> viewObject_;
};

}  // namespace veved
