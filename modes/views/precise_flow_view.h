#pragma once
// The level screen of the Precise challenge: the stage counter ("3/10"), one heart a life, the
// judge's countdown, the press-and-hold hint of the first stage, the quit confirmation, and the
// revive offer shown when the last life is lost. A won stage pays its coins and goes on to the
// next stage's glass, or, after the last, back to the challenges menu.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "modes/views/lives_flow_view.h"

namespace veved::flows {

class PreciseFlowView : public LivesFlowView {
public:
    static constexpr const char* kTemplate = "Views/precise";
    static constexpr int32_t kStageCoins = 5;
    static constexpr float kNextStageDelay = 1.5f;

    // retryCount: attempts since the last stage won, quit or restart (analytics report it + 1).
    static inline LivesState lives;
    static int32_t& retryCount() { return lives.retryCount; }
    static void ResetRetryCounter() { lives.retryCount = 0; }

    PreciseFlowView() : LivesFlowView(lives) {}

    engine::Ref<engine::GameObject> tutorial;
    std::vector<engine::Ref<engine::GameObject>> activeLives;
    engine::Vec2 glassPosition{};  // the glass on screen, where the coins fly from

    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;

    void UpdateTimer(float time);
    void HideTimer();
    void HideTutorial();
    void ShowRevive();
    bool ReviveShown() const { return IsShown(panelRetryRV); }
    void Revive();
    void SkipRevive() override;

private:
    engine::Routine StageResult();
    void Leave();
    bool leaving_ = false;
};

// Registers "Views/precise", the stage glasses and the rules of the class.
void RegisterPreciseView();

}  // namespace veved::flows
