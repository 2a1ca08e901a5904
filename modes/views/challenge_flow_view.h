#pragma once
// The level screen of a challenge level: 3 hearts (5 after the menu's advert), a revive for an
// advert every time they run out, the hint from the wallet or for an advert, and on a win the
// level's star, its coins on Continue, and the way back to the challenges menu.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "modes/views/lives_flow_view.h"

namespace veved {
class ButtonWatchAds;
}

namespace veved::flows {

class ChallengeFlowView : public LivesFlowView {
public:
    static constexpr const char* kTemplate = "Views/challenge";
    static constexpr int32_t FreeAttempt = 3;
    static constexpr int32_t RVAttempt = 5;
    static constexpr float kResultDelay = 1;

    static inline LivesState lives;

    // RVAttempt hearts after the menu's advert for a failed level, else FreeAttempt.
    static void ResetLives(bool isRetrying);
    static void ResetRetryCounter() { lives.retryCount = 0; }
    // The revive offer's text.
    static std::string ReviveText();

    ChallengeFlowView() : LivesFlowView(lives) {}

    int64_t rewardCoins = 0;
    bool shouldShowPreciseTutorial = false;
    int64_t lastHints = -1;
    bool skipped = false;

    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::GameObject> buttonHintInventory, buttonHintVideo;
    engine::Ref<engine::ui::Text> buttonHintQuantityText;
    engine::Ref<ButtonWatchAds> buttonHintWatchAds;
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> panelResultRewardText;
    engine::AudioClipPtr soundComplete;

    void Start() override;
    void Update() override;
    void OnCompleted() override;
    void Retry() override;
    void UpdateButtonHint();
    void WatchRetryRewardedVideo();
    void ShowHint();
    void Continue();
    void BackToChallenge();
    void ShowHintInternal(int32_t price);
    void LogHintEvent(int32_t price);

private:
    engine::Routine ReviveOffer();
    engine::Routine ResultSequence();
    void AfterPayment() override;
};

void RegisterChallengeViewTemplate();

}  // namespace veved::flows
