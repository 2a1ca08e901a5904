#pragma once
// Greys out a watch-advert button while no rewarded advert is ready: every interval (0.5 s of
// game time) the button becomes interactable exactly when one is ready or forceEnabled is set,
// and its group of fading elements follows it, fully opaque or at 0.35.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace veved {

class ButtonWatchAds : public engine::Component {
public:
    static constexpr float kDisabledAlpha = 0.35f;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> button;
    float rewardedAdCheckerInterval = 0.5f;
    float rewardedAdCheckerCounter = 0;
    bool forceEnabled = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Sets the button and the group from the current answer.
    void Refresh();
};

}  // namespace veved
