#pragma once
// The chest screen "UnlockChest": three keys open it for a chest cosmetic the player does not
// own yet (or 1000 coins once all are owned); then it may be opened once more for a rewarded
// advert, or skipped. Made anew at each opening, with openCounter 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetics.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

class UnlockChestController : public brisvel::SceneSingleton<UnlockChestController> {
public:
    static constexpr int32_t kKeysNeeded = 3;
    static constexpr int32_t kCoinPrize = 1000;

    // Picks the prize among n candidates (0-based); tests fix it. None: uniformly at random.
    static inline std::function<size_t(size_t n)> pickCandidate;

    int32_t openCounter = 0;
    engine::Ref<engine::GameObject> panelChest, textAsk, chestLight, chest;
    engine::Ref<engine::ui::RectTransform> chestTop;
    std::vector<engine::Ref<engine::ui::Image>> keys;
    std::vector<engine::Ref<engine::GameObject>> keyParticles;
    engine::Ref<engine::GameObject> buttonClaim, buttonFree, buttonSkip;
    std::string keyCollected = "Art/UI/Key_filled.svg";
    std::string keyEmpty = "Art/UI/Key_empty.svg";

    engine::Ref<engine::GameObject> panelRewardSkin, panelRewardSkinWindow;
    engine::Ref<engine::GameObject> panelRewardSkinItemGlassParent;
    engine::Ref<engine::ui::Image> panelRewardSkinItemGlass, panelRewardSkinItemFace;
    engine::Ref<engine::GameObject> panelRewardSkinItemPlusVeved;
    engine::Ref<engine::ui::Image> panelRewardSkinItemVeved;
    engine::Ref<engine::GameObject> panelRewardSkinItemPlusPencil;
    engine::Ref<engine::ui::Image> panelRewardSkinItemPencil;
    engine::Ref<engine::GameObject> panelRewardSkinButtonUse;
    engine::Ref<engine::GameObject> panelRewardCoins, panelRewardCoinsWindow;
    engine::Ref<engine::ui::Text> panelRewardCoinsText;
    engine::AudioClipPtr sfxReward;

    // The chest entries not fully owned, in table order.
    static std::vector<Cosmetics::SpecialReward> Candidates();
    // The prize the last opening gave; none for coins.
    std::optional<Cosmetics::SpecialReward> lastPrize;
    // An opening runs, from its claim until its prize shows.
    bool IsOpening() const { return opening_; }

    void ClaimChest();
    void ClaimChestRV();
    void CloseReward();
    void Close();
    // The use button of the cosmetic prize: puts it on, then CloseReward.
    void UseReward();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Presentation();
    engine::Routine Opening();
    engine::Routine AdvertOutcome(std::shared_ptr<bool> rewarded);
    void EmptyKeyIcons();
    // Lines up the prize's shown members in the middle of its window.
    void CentrePrize();
    bool opening_ = false;
    bool closed_ = false;
    std::mt19937 rng_{std::random_device{}()};
};

// Registers "UnlockChest".
void RegisterUnlockChestScene();

}  // namespace veved
