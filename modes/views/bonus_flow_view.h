#pragma once
// The level screen of the bonus levels: the title, the countdown of the simulation clock's last
// seconds, the ink gauge of a level with an ink budget, the dragging of the level's draggable
// things (each once, in one drag) with its hint, and after a win or a skip for a rewarded advert
// the gift that opens on a cosmetic set the player does not own yet, or on 1000 coins once all
// of them are owned.
#include <cstdint>
#include <random>
#include <vector>

#include "economy/cosmetics/cosmetics.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace engine {
class Rigidbody;
}

namespace veved::flows {

class BonusFlow;

class BonusFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/bonus";
    static constexpr int32_t kAllOwnedCoins = 1000;
    static constexpr const char* kRewardName = "bonus_level";

    engine::Vec3 lastMousePosition{};
    engine::Ref<engine::Rigidbody> draggedObject;
    bool hasTutorialDragShown = false;

    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::GameObject> panelInk;
    engine::Ref<engine::ui::Slider> ink;
    engine::Ref<engine::ui::Text> inkText;
    engine::Ref<engine::GameObject> panelResult, panelResultGift, panelResultLight,
        panelResultButtonClaim;
    engine::Ref<engine::GameObject> panelRewardSkin, panelRewardSkinWindow,
        panelRewardSkinItemGlassParent;
    engine::Ref<engine::ui::Image> panelRewardSkinItemGlass, panelRewardSkinItemFace;
    engine::Ref<engine::GameObject> panelRewardSkinItemPlusVeved;
    engine::Ref<engine::ui::Image> panelRewardSkinItemVeved;
    engine::Ref<engine::GameObject> panelRewardSkinItemPlusPencil;
    engine::Ref<engine::ui::Image> panelRewardSkinItemPencil;
    engine::Ref<engine::GameObject> panelRewardSkinButtonUse;
    engine::Ref<engine::GameObject> panelRewardCoins, panelRewardCoinsWindow;
    engine::Ref<engine::ui::Text> panelRewardCoinsText;
    engine::Ref<engine::GameObject> tutorialDrag, tutorialDragHand;
    engine::AudioClipPtr sfxReward;

    // The set the gift gave; empty until then.
    Cosmetics::SpecialReward granted;

    void Initialize() override;
    void OnCompleted() override;
    void Update() override;
    void LateUpdate() override;

    // Button actions.
    void ClaimReward();
    void SkipLevel();
    void BonusReward() {}
    // The reward card's use button: puts the set on, then leaves.
    void UseReward();

    // The sets of the bonus-level table not owned yet, in table order.
    static std::vector<Cosmetics::SpecialReward> CandidateSets();
    // The draw of the gift; tests seed it.
    static std::mt19937& Rng();

private:
    engine::Routine Result(float delay);
    engine::Routine OpenGift();
    engine::Routine RevealSkin();
    void GrantGift();
    void StartResult(float delay);
    void Drag(BonusFlow& flow);
    void UpdateInk();
    void UpdateTimer();
    bool resultStarted_ = false;
    bool claimed_ = false;
};

// Registers "Views/bonus" and the rules of the class.
void RegisterBonusView();

}  // namespace veved::flows
