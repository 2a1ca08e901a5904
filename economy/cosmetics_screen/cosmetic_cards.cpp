/*
 * Card state flows from Cosmetics into flags and from there into panels. Each kind's Init stores
 * the id, paints its look, sets isRewardedVideo and hands over to InitCommon, which picks a
 * CosmeticState and lets ChangeState switch the strips. OnClick reads the same flags back to
 * choose between equipping, an advert and a purchase, and writes the result to Cosmetics. It does
 * not repaint the card, so a listener of onClick has to call Init again. Update runs the countdown
 * of a timed unlock and calls Init itself when the time is up.
 */
#include "economy/cosmetics_screen/cosmetic_cards.h"

#include <cmath>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "services/tracker.h"

namespace veved {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// An unset or dead handle counts as hidden. The object's own flag is read, not its parents', so a
// card on a closed tab page still counts its strips as shown.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->activeSelf();
}

void PlayUnlock(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

// coins is what was paid: the price for a purchase, 0 for an advert unlock.
void LogUnlock(const CosmeticItem& item, int32_t coins) {
    moxo::Tracker::Log("player.unlockCosmetic",
                       {moxo::Tracker::PayloadBasic(),
                        AppController::PayloadCosmetic(
                            item.CompactId(), Cosmetics::TypeToString(item.Kind()), coins)});
}

}  // namespace

const char* CosmeticCard::AdvertCaller(CosmeticType kind) {
    switch (kind) {
        case CosmeticType::Veved:
            return "CosmeticVevedItem.OnClick";
        case CosmeticType::Glass:
            return "CosmeticGlassItem.OnClick";
        case CosmeticType::Pencil:
            return "CosmeticPencilItem.OnClick";
        case CosmeticType::Ink:
            return "CosmeticInkItem.OnClick";
    }
    return "";
}

const char* CosmeticCard::AdvertReason(CosmeticType kind) {
    switch (kind) {
        case CosmeticType::Veved:
            return "free_veved_rv";
        case CosmeticType::Glass:
            return "free_glass_rv";
        case CosmeticType::Pencil:
            return "free_pencil_rv";
        case CosmeticType::Ink:
            return "free_ink_rv";
    }
    return "";
}

const CosmeticItem& CosmeticCard::Item() const { return Cosmetics::GetItem(Kind(), id); }

bool CosmeticCard::CountsAsOwned() const { return Cosmetics::HasItem(Kind(), id); }

// Needs id and isRewardedVideo set beforehand. The item's flag can turn isRewardedVideo on but not
// off, which is why each Init assigns it first; otherwise a value from an earlier Init would
// stick.
void CosmeticCard::InitCommon(const CosmeticItem& item, bool owned, bool inUse) {
    if (auto* t = textPrice.Get()) t->text = std::to_string(item.GetPrice());
    isRewardedVideo = isRewardedVideo || item.isRewardedVideo;
    isDailyReward = item.isDailyReward;
    isBonusLevel = item.isBonusLevelReward;
    isChestReward = item.isChestReward;
    // Comes after the flags because ChangeState reads them. inUse counts only for an owned item: a
    // water that is in use but unclaimed still becomes Locked.
    ChangeState(!owned ? CosmeticState::Locked
                       : (inUse ? CosmeticState::Equipped : CosmeticState::Unlocked));
    duration = float(Cosmetics::GetUnlockLimitedDuration(Kind(), id));
    // A duration of 0 leaves panelTimer as it is. The panel is built hidden, and Update hides it
    // before the Init that follows the end of the countdown.
    if (duration > 0) {
        lastUpdatedDuration = GameClock::TickSecondsNow();
        SetShown(panelTimer, true);
    }
}

// Locked splits in two: an advert item gets the watch strip, any other the price strip.
// RewardLockedLook runs last because it tests whether panelLocked has just been shown.
void CosmeticCard::ChangeState(CosmeticState state) {
    SetShown(panelUnlocked, state == CosmeticState::Unlocked);
    SetShown(panelLocked, state == CosmeticState::Locked && !isRewardedVideo);
    SetShown(panelWatchVideo, state == CosmeticState::Locked && isRewardedVideo);
    SetShown(panelEquipped, state == CosmeticState::Equipped);
    SetShown(imageEquipped, state == CosmeticState::Equipped);
    if (badge) SetShown(badge, Cosmetics::IsBadgeEnabled(Kind(), id));
    RewardLockedLook();
}

void CosmeticCard::RewardLockedLook() {
    const bool reward = isDailyReward || isBonusLevel || isChestReward;
    // A reward item that is locked behind an advert has panelLocked hidden here, so it keeps its
    // watch strip.
    if (AppController::IsNewMenuActive() && IsShown(panelLocked) && reward) {
        SetShown(panelLocked, false);
        SetShown(panelLocked2, true);
    } else {
        SetShown(panelLocked2, false);
    }
}

void CosmeticCard::OnClick() {
    const CosmeticItem& item = Item();
    const CosmeticType kind = Kind();
    AppController* app = AppController::Instance();
    if (CountsAsOwned()) {
        Cosmetics::UseItem(kind, id);
    } else if (isRewardedVideo) {
        if (app) {
            // The advert may end after this card (or the screen) is gone: it acts on the item.
            engine::Ref<CosmeticCard> self(this);
            // Copied by value, since id goes away with the card and the callback may outlive it.
            const std::string itemId = id;
            const engine::AudioClipPtr clip = soundUnlock;
            auto reward = [self, kind, itemId,
                           clip]() -> std::optional<platform::sdk::RewardRecord> {
                Cosmetics::UnlockItem(kind, itemId, "", true);
                // CosmeticVevedItem does not count an unclaimed water as owned, so unlocking it is
                // not enough.
                if (kind == CosmeticType::Veved) Cosmetics::MarkClaimed(kind, itemId);
                Cosmetics::UseItem(kind, itemId);
                PlayUnlock(clip);
                LogUnlock(Cosmetics::GetItem(kind, itemId), 0);
                // Raised a second time because the Raise at the end of OnClick does not depend on
                // the reward; this one lets listeners repaint after the unlock.
                if (auto* card = self.Get()) card->onClick.Raise();
                return platform::sdk::RewardRecord{"shop_unlock", {{itemId, "item", 1}}};
            };
            app->ShowRewardedAd(AdvertCaller(kind), reward, {.reason = AdvertReason(kind)});
        }
    } else if (CanBuy() && app) {
        const int32_t price = item.GetPrice();
        if (app->Coins() >= price) {
            // The wallet checks the balance again, so a purchase never takes it below 0.
            if (app->TrySpendCoins(price, item.CompactId())) {
                Cosmetics::UnlockItem(kind, id, "", true);
                Cosmetics::UseItem(kind, id);
                PlayUnlock(soundUnlock);
                LogUnlock(item, price);
            }
        } else if (!isDailyReward && !isBonusLevel && !isChestReward) {
            app->OpenShop();
        }
    }
    onClick.Raise();
}

void CosmeticCard::Update() {
    if (!IsShown(panelTimer)) return;
    const double elapsed = double(GameClock::TickSecondsNow() - lastUpdatedDuration);
    // With duration 90 and a last Init at tick 1000, tick 1030 leaves 60 and tick 1090 leaves 0,
    // which ends the countdown.
    const int64_t left = int64_t(std::llround(double(duration) - elapsed));
    if (left <= 0) {
        // Hidden before the event and Init, so the timer comes back only if Init finds time left;
        // otherwise the check at the top stops later frames.
        SetShown(panelTimer, false);
        onDurationEnded.Raise();
        Init(id);
        return;
    }
    if (auto* t = panelTimerText.Get()) t->text = AppController::SecondsToTimer(left);
}

void CosmeticGlassItem::Init(const std::string& itemId) {
    id = itemId;
    const CosmeticGlass& item = Cosmetics::GetGlass(id);
    if (auto* g = glass.Get()) {
        g->sprite = item.LoadGlassSprite();
        g->color = item.color;
    }
    if (auto* f = faceIcon.Get()) f->sprite = item.LoadFaceHappySprite();
    isRewardedVideo = false;
    const bool owned = Cosmetics::HasItem(Kind(), id);
    // In use is decided by address, so GetUsedGlass and GetGlass have to return the same stored
    // object. A copy would not be seen as equipped. The pencil, ink and water cards rely on the
    // same rule.
    InitCommon(item, owned, owned && &Cosmetics::GetUsedGlass() == &item);
}

void CosmeticPencilItem::Init(const std::string& itemId) {
    id = itemId;
    const CosmeticPencil& item = Cosmetics::GetPencil(id);
    if (auto* p = pencilIcon.Get()) p->sprite = item.LoadSprite();
    if (auto* c = inkColor.Get()) c->color = engine::Color{0, 0, 0, 1};
    isRewardedVideo = false;
    const bool owned = Cosmetics::HasItem(Kind(), id);
    InitCommon(item, owned, owned && &Cosmetics::GetUsedPencil() == &item);
}

void CosmeticInkItem::Init(const std::string& itemId) {
    if (auto* swatch = ink.Get()) swatch->Init(itemId);
    id = itemId;
    const CosmeticInk& item = Cosmetics::GetInk(id);
    isUnlockedByChallenge = !item.challengeId.empty();
    challengeId = item.challengeId;
    // Showing the card is what grants a challenge ink: one star on its level is enough. This runs
    // before owned is read, so a newly earned ink appears unlocked at once.
    if (isUnlockedByChallenge && !Cosmetics::HasItem(Kind(), id) &&
        AppController::GetLevelStars(challengeId, item.challengeProgress) > 0) {
        Cosmetics::UnlockItem(Kind(), id, id, true);
    }
    isRewardedVideo = false;
    const bool owned = Cosmetics::HasItem(Kind(), id);
    InitCommon(item, owned, owned && &Cosmetics::GetUsedInk() == &item);
    if (isUnlockedByChallenge) {
        if (auto* t = panelLocked2Text.Get()) {
            t->text = brisvel::Localization::GetText(challengeId + "_title") + "\n" +
                      brisvel::Localization::GetText(
                          "level_title", {{"0", std::to_string(item.challengeProgress)}});
        }
    }
}

// InitCommon reaches this override through the virtual call, so Init has to set
// isUnlockedByChallenge before calling it.
void CosmeticInkItem::ChangeState(CosmeticState state) {
    CosmeticCard::ChangeState(state);
    // Inks have no reward-item look: the second locked panel is the challenge's.
    SetShown(panelLocked2, false);
    bool interactable = true;
    if (IsShown(panelLocked) && isUnlockedByChallenge) {
        SetShown(panelLocked, false);
        SetShown(panelLocked2, true);
        // A locked challenge ink takes no taps; an earned one gets its button back on the next
        // Init.
        interactable = false;
    }
    if (auto* b = button.Get()) b->interactable = interactable;
}

bool CosmeticVevedItem::CountsAsOwned() const {
    return Cosmetics::HasItem(Kind(), id) && !isUnclaimed;
}

void CosmeticVevedItem::Init(const std::string& itemId) {
    id = itemId;
    const CosmeticVeved& item = Cosmetics::GetVeved(id);
    if (auto* c = vevedColor.Get()) c->color = item.color;
    isVevedBottleReward = item.isVevedBottleReward;
    isUnclaimed = Cosmetics::IsUnclaimed(Kind(), id);
    // An unclaimed water is claimed by watching an advert.
    isRewardedVideo = isUnclaimed;
    InitCommon(item, CountsAsOwned(), &Cosmetics::GetUsedVeved() == &item);
}

}  // namespace veved
