/*
 * Runs the daily reward window, where a claim pays coins or brings a gift box, depending on the
 * current step. The step, the day of the last claim and a pending-gift flag live in the secure
 * prefs, so the state outlasts the window. A box goes from Claim through GiftRoutine to a tap on
 * ClaimGift, then OpenGift, GrantGift and RevealSkin, and Use equips what was won. The pending
 * flag is set at the claim and deleted only when the contents are granted, so an interrupted
 * opening starts again the next time the window does.
 */
#include "economy/daily_reward/daily_reward_controller.h"

#include <cstdio>

#include "app/app_controller.h"
#include "economy/cosmetics_screen/cosmetic_controller.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "framework/wait.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::SecurePrefs;
using Type = CosmeticType;

namespace {

constexpr engine::Color kClaimed{0.3f, 0.3f, 0.3f, 1};

void PunchOpen(engine::GameObject* window) {
    if (window) tw::PunchScale(window, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

// Scaled to zero first, so the object is not seen at its old size before the tween takes hold.
void GrowFromZero(engine::GameObject* obj, float duration) {
    if (!obj) return;
    obj->SetLocalScale({0, 0});
    tw::Scale(obj, 1.0f, duration).SetEase(tw::Ease::OutBack);
}

void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& ref) {
    auto* o = ref.Get();
    return o && o->activeSelf();
}

// Every grant is written through at once, so a crash right after it loses nothing.
void Save() {
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

// An empty id counts as owned: a set with only a glass is used up once that glass is owned.
bool Owned(Type type, const std::string& id) { return id.empty() || Cosmetics::HasItem(type, id); }

}  // namespace

// An index outside the steps gives zero, and Claim reads zero as a gift box.
int32_t DailyRewardController::CoinsOf(int32_t index) {
    return index >= 0 && index < kSteps ? kCoins[size_t(index)] : 0;
}

// Parts of a second are dropped and a negative rest shows as zero. 3725 seconds give 01:02:05;
// hours do not roll over into days, so 90000 seconds give 25:00:00.
std::string DailyRewardController::CountdownText(int64_t ticksLeft) {
    int64_t seconds = ticksLeft / moxo::TrackerClock::kTicksPerSecond;
    if (seconds < 0) seconds = 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// A set stays in the draw while at least one of its items is missing, so the one drawn may contain
// items the player already has.
std::vector<Cosmetics::SpecialReward> DailyRewardController::CandidateSets() {
    std::vector<Cosmetics::SpecialReward> out;
    for (const auto& set : Cosmetics::allDailyRewards())
        if (!(Owned(Type::Glass, set.glass) && Owned(Type::Veved, set.veved) &&
              Owned(Type::Pencil, set.pencil)))
            out.push_back(set);
    return out;
}

// Compares day indexes, not hours: after a claim on day 20 it is false for the rest of that index
// and true from 21. A lower index, as after a clock set back, opens nothing.
bool DailyRewardController::CanClaim() {
    auto* app = AppController::Instance();
    if (!app || !SecurePrefs::IsInitialized()) return false;
    return SecurePrefs::GetLong(PrefsDay) < app->SubscriptionRedeemDayIndex();
}

// Seeded once, on first use, and shared by all later draws.
std::mt19937& DailyRewardController::Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

void DailyRewardController::Start() {
    PunchOpen(window.Get());
    Show(panelGift, false);
    Show(panelRewardSkin, false);
    Show(panelRewardCoins, false);
    UpdateUI();
    // A box claimed earlier and never opened comes back first.
    if (SecurePrefs::IsInitialized() && SecurePrefs::GetBool(PrefsPendingGift)) {
        // Only the box is shown again. The step and the day moved on when it was claimed, so they
        // are left alone here.
        Show(panelDailyReward, false);
        StartRoutine(GiftRoutine());
    }
}

// Steps before the stored index are darkened: index 3 darkens days 0, 1 and 2. When the index
// wraps to 0 they all turn white again.
void DailyRewardController::UpdateUI() {
    const bool claim = CanClaim();
    Show(buttonClaimText, claim);
    Show(buttonClaimTimerText, !claim);
    const int32_t index = SecurePrefs::IsInitialized() ? SecurePrefs::GetInt(PrefsIndex) : 0;
    for (size_t i = 0; i < days.size(); ++i)
        if (auto* image = days[i].Get())
            image->color = int32_t(i) < index ? kClaimed : engine::Color::White();
}

void DailyRewardController::Update() {
    if (Shown(buttonClaimTimerText)) {
        auto* app = AppController::Instance();
        auto* label = buttonClaimTimerText->GetComponent<engine::ui::Text>();
        if (app && label) label->text = CountdownText(app->SubscriptionNextRedeemDuration());
    }
    // Back does nothing while the box is opening, so it cannot close the window between the tap
    // and the grant.
    if (engine::Input::GetBackUp() && !opening_) Close();
}

// The claim is checked again here, not just in the button's look, and a claim that comes too early
// gets an alert and changes nothing.
void DailyRewardController::Claim() {
    auto* app = AppController::Instance();
    if (!app || !SecurePrefs::IsInitialized()) return;
    if (!CanClaim()) {
        if (auto* alert = PopupAlert::Create(Localization::GetText("whoops"),
                                             Localization::GetText("vip_not_ready")))
            alert->AddAction(Localization::GetText("ok"), nullptr)->Show();
        return;
    }
    // Read before the step is raised below, since it decides what this claim pays.
    const int32_t index = SecurePrefs::GetInt(PrefsIndex);
    if (const int32_t coins = CoinsOf(index); coins > 0) {
        // The wallet is paid before the effect starts, because the counter subtracts the coins in
        // flight from the balance it reads.
        app->AddCoins(coins, "daily_reward");
        if (auto* fx = CurrencyEffectController::Instance())
            fx->SpawnCoins(coins, engine::Input::pointerPosition(), PanelCoins::Instance());
        app->UpdateOAPlayerData();
    } else {
        // Set before the box is shown and written out by the Save below, so closing the game
        // without opening the box does not lose it.
        SecurePrefs::SetBool(PrefsPendingGift, true);
        Show(panelDailyReward, false);
        StartRoutine(GiftRoutine());
    }
    // Past the last step the index returns to 0 and the row starts over.
    if (SecurePrefs::AddInt(PrefsIndex, 1) >= kSteps) SecurePrefs::SetInt(PrefsIndex, 0);
    // Stored for coins and box alike, and before UpdateUI, which then finds the claim closed and
    // shows the countdown.
    SecurePrefs::SetLong(PrefsDay, app->SubscriptionRedeemDayIndex());
    Save();
    UpdateUI();
}

// The claim button stays hidden for 0.75 s while the box, done after 0.5 s, grows in. The rotation
// is reset first because OpenGift leaves the box turned.
engine::Routine DailyRewardController::GiftRoutine() {
    Show(panelGiftButtonClaim, false);
    Show(panelGift, true);
    if (auto* box = panelGiftGift.Get()) {
        box->SetLocalRotation(0);
        GrowFromZero(box, 0.5f);
    }
    GrowFromZero(panelGiftLight.Get(), 2.0f);
    co_await brisvel::Wait::For(0.75f);
    Show(panelGiftButtonClaim, true);
    GrowFromZero(panelGiftButtonClaim.Get(), 0.2f);
}

// The flag is raised before the routine starts, so a second tap on the box is dropped instead of
// opening it twice.
void DailyRewardController::ClaimGift() {
    if (opening_) return;
    opening_ = true;
    StartRoutine(OpenGift());
}

// Spins and shrinks the box over half a second, one step per frame, then grants what is inside.
// Input is off meanwhile, and inputLocked_ records that this window took the lock, so OnDestroy
// can lift it if the routine never gets there.
engine::Routine DailyRewardController::OpenGift() {
    moxo::MoxoController::DisableInput();
    inputLocked_ = true;
    constexpr float duration = 0.5f;
    float t = duration, speed = 0;
    while (t > 0) {
        const float dt = engine::Time::deltaTime();
        if (auto* box = panelGiftGift.Get()) {
            box->SetLocalRotation(box->localRotation() + speed * dt);
            // Goes from 1 down to about 0.1 rather than to nothing: with 0.25 s left it is 0.5 *
            // 0.9 + 0.1 = 0.55.
            const float s = t / duration * 0.9f + 0.1f;
            box->SetLocalScale({s, s});
        }
        t -= dt;
        // The spin speeds up evenly, from 0 to about 1500 after the half second.
        speed += 3000 * dt;
        co_await engine::Wait::NextFrame();
    }
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(sfxReward);
    inputLocked_ = false;
    moxo::MoxoController::EnableInput();
    Show(panelGift, false);
    GrantGift();
    opening_ = false;
}

// Without the app or the prefs it leaves with the pending flag untouched, so the box can still be
// opened later.
void DailyRewardController::GrantGift() {
    auto* app = AppController::Instance();
    if (!app || !SecurePrefs::IsInitialized()) return;
    const auto candidates = CandidateSets();
    // With every set complete there is nothing left to draw, so the box holds coins instead.
    if (candidates.empty()) {
        Show(panelRewardCoins, true);
        PunchOpen(panelRewardCoinsWindow.Get());
        if (auto* label = panelRewardCoinsText.Get())
            label->text = brisvel::Extensions::Format(kGiftFallbackCoins);
        app->AddCoins(kGiftFallbackCoins, "daily_reward");
        // Deleted after the coins are added and ahead of the Save, so that one write holds both
        // and the box is not paid again.
        SecurePrefs::DeleteKey(PrefsPendingGift);
        Save();
        app->UpdateOAPlayerData();
        return;
    }
    // Both bounds are included, hence size - 1. The empty list has to be dealt with above, or this
    // would wrap round to a huge number.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    // Kept in the member because Use needs it later, when the player taps the button.
    granted = candidates[pick(Rng())];
    const bool glass = !granted.glass.empty(), veved = !granted.veved.empty(),
               pencil = !granted.pencil.empty();
    for (auto* o : {panelRewardSkinItemGlassParent.Get(), panelRewardSkinItemPlusVeved.Get(),
                    panelRewardSkinItemPlusPencil.Get()})
        if (o) o->SetActive(true);
    if (auto* i = panelRewardSkinItemGlass.Get()) i->gameObject()->SetActive(glass);
    if (auto* i = panelRewardSkinItemFace.Get()) i->gameObject()->SetActive(glass);
    if (auto* i = panelRewardSkinItemVeved.Get()) i->gameObject()->SetActive(veved);
    if (auto* i = panelRewardSkinItemPencil.Get()) i->gameObject()->SetActive(pencil);
    Show(panelRewardSkinItemGlassParent, glass);
    // A Plus object shows only when an item comes before it: glass and veved show the first, while
    // veved and pencil without a glass show just the second.
    Show(panelRewardSkinItemPlusVeved, glass && veved);
    Show(panelRewardSkinItemPlusPencil, pencil && (glass || veved));
    if (glass) {
        Cosmetics::UnlockItem(Type::Glass, granted.glass, "daily_reward", true);
        const auto& item = Cosmetics::GetGlass(granted.glass);
        if (auto* i = panelRewardSkinItemGlass.Get()) i->sprite = item.LoadGlassSprite();
        if (auto* i = panelRewardSkinItemFace.Get()) i->sprite = item.LoadFaceHappySprite();
    }
    if (veved) {
        Cosmetics::UnlockItem(Type::Veved, granted.veved, "daily_reward", true);
        if (auto* i = panelRewardSkinItemVeved.Get())
            i->color = Cosmetics::GetVeved(granted.veved).color;
    }
    if (pencil) {
        Cosmetics::UnlockItem(Type::Pencil, granted.pencil, "daily_reward", true);
        if (auto* i = panelRewardSkinItemPencil.Get())
            i->sprite = Cosmetics::GetPencil(granted.pencil).LoadSprite();
    }
    // As with the coins, the flag goes once the items are unlocked and before the Save.
    SecurePrefs::DeleteKey(PrefsPendingGift);
    Save();
    StartRoutine(RevealSkin());
}

// The use button comes 0.25 s after the window, so the prize is seen before it can be tapped.
engine::Routine DailyRewardController::RevealSkin() {
    Show(panelRewardSkinButtonUse, false);
    Show(panelRewardSkin, true);
    PunchOpen(panelRewardSkinWindow.Get());
    co_await brisvel::Wait::For(0.25f);
    Show(panelRewardSkinButtonUse, true);
    GrowFromZero(panelRewardSkinButtonUse.Get(), 0.2f);
}

// Equips just the parts the set has; for an empty id the item in use stays. The choice is saved
// before the window closes.
void DailyRewardController::Use() {
    if (!granted.glass.empty()) Cosmetics::UseItem(Type::Glass, granted.glass);
    if (!granted.veved.empty()) Cosmetics::UseItem(Type::Veved, granted.veved);
    if (!granted.pencil.empty()) Cosmetics::UseItem(Type::Pencil, granted.pencil);
    ApplyEquippedCosmetics();
    Save();
    Close();
}

// Does nothing once the scene is no longer loaded, so a repeated call does no harm.
void DailyRewardController::Close() {
    if (Steps().isLoaded(scenes::kDailyReward)) Steps().unload(scenes::kDailyReward);
}

void DailyRewardController::OnDestroy() {
    // Gone while the box was spinning: lift the lock it took. The gift stays pending.
    if (inputLocked_) moxo::MoxoController::EnableInput();
    inputLocked_ = false;
    SceneSingleton::OnDestroy();
}

}  // namespace veved
