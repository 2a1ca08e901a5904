#pragma once
// The level screen of a boss level: its hearts, which a failure or retry costs, one revive for
// an advert per boss level and then the game-over panel, and on a win the coin reward that a
// roulette can multiply for an advert; then back to the main level sequence.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "modes/views/lives_flow_view.h"

namespace veved::flows {

class RouletteController;

class BossFlowView : public LivesFlowView {
public:
    static constexpr const char* kTemplate = "Views/boss";
    static constexpr float kResultDelay = 2;  // seconds between the win and the result panel

    // Kept across the reloads of "Game" that every retry makes.
    static inline LivesState lives;
    static inline bool hasBeenRetriedRV = false;  // this boss level's revive was offered

    // Hearts full, the revive still to offer, no attempts: before a boss level is loaded.
    static void ResetLives();
    static void ResetRetryCounter() { lives.retryCount = 0; }
    // The roulette's multiplier at a lit index: 2, 3, 4, 3, 2, and 1 off the wheel.
    static int32_t MultiplierAt(int32_t index);

    BossFlowView() : LivesFlowView(lives) {}

    int32_t bossReward = 0;
    int32_t currentMultiplier = 1;
    bool watchedMultiplierRV = false;

    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::GameObject> panelResult, panelResultWindow, panelResultNoThanks;
    engine::Ref<RouletteController> panelResultRoulette;
    engine::Ref<engine::ui::Text> panelResultGetText, panelResultRewardText;
    engine::Ref<engine::GameObject> panelGameOver, panelGameOverWindow;

    void Start() override;
    void Update() override;
    void OnCompleted() override;
    void Retry() override;
    void WatchRetryRewardedVideo();
    void ClaimRewardMultiplier();
    void RejectRewardMultiplier();
    void BackToClassic();
    void OnRouletteIndexChanged(int32_t index);

private:
    engine::Routine ReviveOffer();
    engine::Routine ResultSequence();
    void AfterPayment() override { BackToClassic(); }
};

void RegisterBossViewTemplate();

}  // namespace veved::flows
