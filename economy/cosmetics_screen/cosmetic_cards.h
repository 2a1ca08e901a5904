#pragma once
// The cards of the cosmetics screen, one per catalogue item and one class per kind. A card
// keeps no ownership of its own: every Init reads the item's state anew from Cosmetics. A tap
// equips an owned item, unlocks an advert item for a watched rewarded advert, buys the rest
// with coins (or opens the shop when they are short), and always raises onClick last.
#include <cstdint>
#include <string>

#include "economy/cosmetics/cosmetic_items.h"
#include "economy/cosmetics/ink_ui.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace veved {

enum class CosmeticState : int32_t { Locked = 0, Unlocked = 1, Equipped = 2 };

class CosmeticCard : public engine::Component {
public:
    int64_t lastUpdatedDuration = 0;  // tick seconds of the last Init
    float duration = 0;               // seconds left of the timed unlock at that moment
    bool isRewardedVideo = false;
    bool isDailyReward = false;
    bool isBonusLevel = false;
    bool isChestReward = false;
    std::string id;

    engine::Ref<engine::ui::Text> textPrice;
    engine::Ref<engine::GameObject> panelUnlocked, panelLocked, panelLocked2, panelEquipped,
        panelWatchVideo, imageEquipped, panelTimer, badge;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::ui::Button> button;  // the card's own button
    engine::AudioClipPtr soundUnlock;

    engine::Event<> onClick;
    engine::Event<> onDurationEnded;

    virtual CosmeticType Kind() const = 0;
    virtual void Init(const std::string& itemId) = 0;
    virtual void ChangeState(CosmeticState state);
    void OnClick();
    // The timed-unlock countdown.
    void Update() override;

    // The call site of the placement table and the advert's reason of each kind.
    static const char* AdvertCaller(CosmeticType kind);
    static const char* AdvertReason(CosmeticType kind);

protected:
    const CosmeticItem& Item() const;
    // Owned for a tap: HasItem (the water card also asks that it is claimed).
    virtual bool CountsAsOwned() const;
    // A coin purchase is offered (not for a challenge ink nor a bottle water).
    virtual bool CanBuy() const { return true; }
    // Price, flags, state and timer of item; owned as the kind counts it.
    void InitCommon(const CosmeticItem& item, bool owned, bool inUse);
    // Shows panelLocked2 in place of panelLocked for a reward item under the overlay home.
    void RewardLockedLook();
};

class CosmeticGlassItem : public CosmeticCard {
public:
    engine::Ref<engine::ui::Image> glass, faceIcon;
    CosmeticType Kind() const override { return CosmeticType::Glass; }
    void Init(const std::string& itemId) override;
};

class CosmeticPencilItem : public CosmeticCard {
public:
    engine::Ref<engine::ui::Image> pencilIcon, inkColor;
    CosmeticType Kind() const override { return CosmeticType::Pencil; }
    void Init(const std::string& itemId) override;
};

class CosmeticInkItem : public CosmeticCard {
public:
    engine::Ref<InkUI> ink;
    engine::Ref<engine::ui::Text> panelLocked2Text;
    bool isUnlockedByChallenge = false;
    std::string challengeId;
    CosmeticType Kind() const override { return CosmeticType::Ink; }
    void Init(const std::string& itemId) override;
    void ChangeState(CosmeticState state) override;

protected:
    bool CanBuy() const override { return !isUnlockedByChallenge; }
};

class CosmeticVevedItem : public CosmeticCard {
public:
    engine::Ref<engine::ui::Image> vevedColor;
    bool isVevedBottleReward = false;
    bool isUnclaimed = false;
    CosmeticType Kind() const override { return CosmeticType::Veved; }
    void Init(const std::string& itemId) override;

protected:
    bool CountsAsOwned() const override;
    bool CanBuy() const override { return !isVevedBottleReward; }
};

}  // namespace veved
