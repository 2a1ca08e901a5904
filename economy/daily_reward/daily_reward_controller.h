#pragma once
// "DailyReward": the seven-step cycle climbed one claim per server day. Coin steps pay at once
// and fly to the coin counter; gift steps show a box that, once opened, grants a daily set not
// yet owned (Use equips it) or 1000 coins when every set is owned. A gift claimed but not yet
// opened stays pending in the store and is opened at the next opening of the popup, so closing
// the popup or the game before the box opens loses nothing.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetics.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

class DailyRewardController : public brisvel::SceneSingleton<DailyRewardController> {
public:
    static constexpr const char* PrefsIndex = "nm_daily_reward_index";
    static constexpr const char* PrefsDay = "nm_daily_reward_day";
    // A gift step claimed whose box was not opened yet.
    static constexpr const char* PrefsPendingGift = "nm_daily_reward_pending_gift";
    static constexpr int32_t kSteps = 7;
    static constexpr int32_t kGiftFallbackCoins = 1000;
    // Coins by step index; 0 marks a gift step.
    static constexpr std::array<int32_t, kSteps> kCoins = {100, 0, 500, 750, 0, 1000, 0};

    // The coins of a step; 0 for a gift step or an index outside the cycle.
    static int32_t CoinsOf(int32_t index);
    // hh:mm:ss of the time left (100-ns ticks); negative counts as 0, hours past 99 in full.
    static std::string CountdownText(int64_t ticksLeft);
    // The daily sets not fully owned, in table order.
    static std::vector<Cosmetics::SpecialReward> CandidateSets();
    // A claim is possible: the stored claim day is before the server day.
    static bool CanClaim();
    // The draws of the gift; tests reseed it.
    static std::mt19937& Rng();

    engine::Ref<engine::GameObject> window, panelDailyReward;
    std::vector<engine::Ref<engine::ui::Image>> days;
    engine::Ref<engine::GameObject> buttonClaim, buttonClaimText, buttonClaimTimerText;
    engine::Ref<engine::GameObject> panelGift, panelGiftGift, panelGiftLight, panelGiftButtonClaim;
    engine::Ref<engine::GameObject> panelRewardSkin, panelRewardSkinWindow,
        panelRewardSkinItemGlassParent, panelRewardSkinItemPlusVeved, panelRewardSkinItemPlusPencil,
        panelRewardSkinButtonUse;
    engine::Ref<engine::ui::Image> panelRewardSkinItemGlass, panelRewardSkinItemFace,
        panelRewardSkinItemVeved, panelRewardSkinItemPencil;
    engine::Ref<engine::GameObject> panelRewardCoins, panelRewardCoinsWindow;
    engine::Ref<engine::ui::Text> panelRewardCoinsText;
    engine::AudioClipPtr sfxReward;

    // The set the opened box granted (empty ids before).
    Cosmetics::SpecialReward granted;

    void Claim();
    void ClaimGift();
    void Close();
    void UpdateUI();
    void Use();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine GiftRoutine();
    engine::Routine OpenGift();
    engine::Routine RevealSkin();
    void GrantGift();
    bool opening_ = false;
    bool inputLocked_ = false;
};

}  // namespace veved
