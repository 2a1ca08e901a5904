#pragma once
// The fill-bonus bottle of a first main win: a glass bottle standing in the level's world,
// drawn over the screen, holding a drop for every share already collected; this level's drops
// pour in from the top, the level's coins fly to the counter and the percentage counts up. A
// full bottle offers its water skin (or coins), free the first time and for an advert after;
// a part-filled one offers ten times the level's coins for an advert.
//
// The result sequence runs it behind its cover, with the level's items and strokes put away:
//   co_await RunFillBonusBottle(*this, level);
// and shows the result panel when it returns.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/rewards/fill_bonus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/overlay.h"
#include "engine/ui/text.h"

namespace veved::flows {

class MainFlowView;

class FillBonusBottle : public engine::Component, public engine::OverlayDrawer {
public:
    static constexpr const char* kObjectName = "FillBonusBottle";
    static constexpr int kCanvasOrder = 400;   // over the level screen, under popups
    static constexpr int kOverlayOrder = 500;  // the bottle and its water, over that canvas
    static constexpr float kDropInterval = 0.02f;
    static constexpr float kSoundInterval = 0.15f;
    static constexpr float kLeaveButtonAfter = 3;     // seconds before "leave without" shows
    static constexpr float kFloorBelowCentre = 4.6f;  // the bottle's floor under the view centre
    // The drops fall the whole height of the view; past this speed they would splash out of
    // the neck, so the air holds them to it.
    static constexpr float kTerminalSpeed = 4;

    // The view's bottle: made on the first call, under the view's scene.
    static FillBonusBottle* For(MainFlowView& view);

    engine::Ref<MainFlowView> view;
    // The names of the reference table.
    engine::Ref<engine::GameObject> panelFillBonus, panelFillBonusView, panelFillBonusVevedSource;
    std::vector<engine::Ref<engine::GameObject>> panelFillBonusVevedPreSpawnPoints;
    engine::Ref<engine::GameObject> panelFillBonusCoinMarker, panelFillBonusPanelText;
    engine::Ref<engine::ui::Text> panelFillBonusText;
    engine::Ref<engine::GameObject> panelFillBonusButtonClaimCoins,
        panelFillBonusButtonClaimCoinsDecline, panelFillBonusButtonClaimFirstTime,
        panelFillBonusButtonClaim, panelFillBonusDontGetReward;
    engine::Ref<engine::GameObject> panelFillBonusBottleConfetti, panelFillBonusPanelConfetti;
    engine::Ref<engine::AudioSource> panelFillBonusAudioSource;
    engine::AudioClipPtr soundFillBonus, soundComplete;

    // One run's values, readable by tests and the screenshot tool.
    fill_bonus::Outcome outcome;
    int32_t shownFill = 0;
    int32_t dropsLaid = 0;
    int32_t dropsPoured = 0;
    float pourTime = 0;
    engine::Vec2 pourDirection{0, 0};
    bool rewardTaken = false;
    // The view's state of the bottle: the reward was taken on this screen, and the id of the
    // water a full bottle won (empty for none).
    bool isFillBonusClaimed = false;
    std::string fillBonusVevedReward;

    // The whole run for level `level`; returns once the panel is hidden again.
    engine::Routine Run(int64_t level);
    void ClaimLevelReward();
    void ClaimFillBonusReward();
    void HidePanelFillBonus();
    void HidePanelFillBonus(float delay);
    void DontGetReward() { HidePanelFillBonus(); }
    bool IsShown() const;

    void FixedUpdate() override;
    void OnDestroy() override;
    int OverlayOrder() const override { return kOverlayOrder; }
    void DrawOverlay(SDL_Renderer* renderer) override;

private:
    void Build();
    void PlaceWorld();
    void SpawnDrop(engine::Vec2 at);
    void RestoreLevel();
    void GrantReward();
    engine::Routine Pour();
    engine::Routine DelayedHide(float delay);
    std::vector<engine::Ref<engine::GameObject>> hiddenLevel_;
    bool registered_ = false;
};

// The bottle run of the result sequence (see the top of this file).
engine::Routine RunFillBonusBottle(MainFlowView& view, int64_t level);

}  // namespace veved::flows
