/*
 * Runs the chest screen in rounds: a presentation offers a way to open the chest, an opening
 * grants a prize, and closing the prize moves on. The first round is paid with keys, a later one
 * with a rewarded advert, and both meet in Opening. openCounter is raised at the end of each
 * presentation and decides which buttons appear and whether closing a prize starts another round
 * or leaves. opening_ is set while the chest opens, blocking a second opening and the Back key
 * until the prize is granted.
 */
#include "economy/keys/unlock_chest_controller.h"

#include <algorithm>

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::SecurePrefs;

namespace {

void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}

// The scale is zeroed before the tween, so a control left over from an earlier round grows from
// nothing again.
void GrowIn(const engine::Ref<engine::GameObject>& ref, float seconds) {
    auto* o = ref.Get();
    if (!o) return;
    o->SetActive(true);
    o->SetLocalScale({0, 0});
    tw::Scale(o, 1.0f, seconds).SetEase(tw::Ease::OutBack);
}

void Punch(const engine::Ref<engine::GameObject>& ref) {
    if (auto* o = ref.Get())
        tw::PunchScale(o, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

int32_t HeldKeys() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetInt(AppController::NewMenuCollectedKeys)
                                        : 0;
}

// An empty id counts as owned, so only the parts a set really has are checked. A set stays
// available while a single part is missing, and a set with no parts is never offered.
bool FullyOwned(const Cosmetics::SpecialReward& r) {
    return (r.veved.empty() || Cosmetics::HasItem(CosmeticType::Veved, r.veved)) &&
           (r.glass.empty() || Cosmetics::HasItem(CosmeticType::Glass, r.glass)) &&
           (r.pencil.empty() || Cosmetics::HasItem(CosmeticType::Pencil, r.pencil));
}

}  // namespace

// Built afresh for each opening, so a set granted in the first round is no longer drawn in the
// second.
std::vector<Cosmetics::SpecialReward> UnlockChestController::Candidates() {
    std::vector<Cosmetics::SpecialReward> out;
    for (const auto& r : Cosmetics::allChestRewards())
        if (!FullyOwned(r)) out.push_back(r);
    return out;
}

void UnlockChestController::Start() { StartRoutine(Presentation()); }

void UnlockChestController::Update() {
    if (engine::Input::GetBackUp() && !opening_) Close();
}

// Runs once per round, so it must undo what the last opening left behind: the shrunken chest, the
// emptied key icons and the hidden panel.
engine::Routine UnlockChestController::Presentation() {
    Show(panelChest, true);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (auto* k = keys[i].Get()) {
            k->gameObject()->SetLocalScale({0, 0});
            k->sprite = keyCollected;
        }
        if (i < keyParticles.size()) Show(keyParticles[i], true);
    }
    for (auto* o : {textAsk.Get(), buttonClaim.Get(), buttonFree.Get(), buttonSkip.Get()})
        if (o) o->SetActive(false);
    if (openCounter > 0) GrowIn(textAsk, 0.2f);
    // Opening moves this pivot down to 0.2 to lift the lid; putting it back shuts the chest for
    // the new round.
    if (auto* top = chestTop.Get()) top->pivot = {0.5f, 0.5f};
    if (auto* c = chest.Get()) {
        c->SetLocalScale({0, 0});
        tw::Scale(c, 1.0f, 0.5f).SetEase(tw::Ease::OutBack);
    }
    if (auto* l = chestLight.Get()) {
        l->SetLocalScale({0, 0});
        tw::Scale(l, 1.0f, 2).SetEase(tw::Ease::OutBack);
    }
    // The chest has finished its 0.5 s growth by now, while the light, at 2 s, is still spreading
    // behind the keys.
    co_await engine::Wait::For(0.75f);
    for (auto& k : keys) {
        if (auto* img = k.Get())
            tw::Scale(img->gameObject(), 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
        // Key animations overlap, since each lasts 0.3 s but the next starts after 0.1 s. With
        // three keys, the first button appears about 1.05 s into the presentation.
        co_await engine::Wait::For(0.1f);
    }
    // A counter of 0 means the keys pay and only the claim button is offered. Any later round
    // offers the advert first and the skip button 1.5 s afterwards.
    if (openCounter == 0) {
        GrowIn(buttonClaim, 0.2f);
        openCounter = 1;
    } else {
        GrowIn(buttonFree, 0.2f);
        co_await engine::Wait::For(1.5f);
        GrowIn(buttonSkip, 0.2f);
        openCounter += 1;
    }
}

// Changes the icons only; the stored count is cleared in Opening.
void UnlockChestController::EmptyKeyIcons() {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (auto* k = keys[i].Get()) k->sprite = keyEmpty;
        if (i < keyParticles.size()) Show(keyParticles[i], false);
    }
}

void UnlockChestController::ClaimChest() {
    if (opening_) return;
    // The first opening is paid with the keys; a screen opened without them pays nothing.
    const int32_t held = HeldKeys();
    if (held < kKeysNeeded) {
        engine::Log::Warning("The chest stays shut: " + std::to_string(held) + " of " +
                             std::to_string(kKeysNeeded) + " keys held.");
        return Close();
    }
    // Hidden at once so that a second tap cannot start another opening.
    Show(buttonClaim, false);
    EmptyKeyIcons();
    StartRoutine(Opening());
}

void UnlockChestController::ClaimChestRV() {
    if (opening_) return;
    Show(buttonFree, false);
    Show(buttonSkip, false);
    auto* app = AppController::Instance();
    // The advert's callback can run after this method has returned, so the flag is shared on the
    // heap between that callback and AdvertOutcome.
    auto rewarded = std::make_shared<bool>(false);
    if (app) {
        // The screen may be destroyed while the advert plays. The handle is resolved inside the
        // callback, and the opening starts only if the controller still exists.
        engine::Ref<UnlockChestController> self = this;
        app->ShowRewardedAd("UnlockChestController.ClaimChestRV",
                            [self, rewarded]() -> std::optional<platform::sdk::RewardRecord> {
                                *rewarded = true;
                                if (auto* c = self.Get()) {
                                    c->EmptyKeyIcons();
                                    c->StartRoutine(c->Opening());
                                }
                                return std::nullopt;
                            });
    }
    // Started even without an app controller; the flag then stays false and the buttons come back.
    StartRoutine(AdvertOutcome(rewarded));
}

// No advert, or one cut short, pays nothing: the player gets both buttons back.
engine::Routine UnlockChestController::AdvertOutcome(std::shared_ptr<bool> rewarded) {
    // One frame passes first so that the advert can begin to count as being watched; otherwise the
    // loop could end before it starts.
    co_await engine::Wait::NextFrame();
    while (moxo::AdvertFacade::IsWatchingAd() && !*rewarded) co_await engine::Wait::NextFrame();
    // A further frame lets a reward reported just as the advert closes arrive before the buttons
    // are restored.
    co_await engine::Wait::NextFrame();
    if (*rewarded || opening_) co_return;
    Show(buttonFree, true);
    Show(buttonSkip, true);
}

engine::Routine UnlockChestController::Opening() {
    // Set before input is locked, because OnDestroy relies on this flag to release the lock if the
    // routine is cut short.
    opening_ = true;
    moxo::MoxoController::DisableInput();
    if (auto* top = chestTop.Get()) {
        engine::ui::RectTransform* rt = top;
        // Lowering the pivot from 0.5 to 0.2 shifts the lid up by 0.3 of its height. The 0.7 s
        // wait below outlasts this 0.5 s move.
        tw::To([rt] { return rt->pivot.y; }, [rt](float y) { rt->pivot.y = y; }, 0.2f, 0.5f)
            .SetEase(tw::Ease::OutBack)
            .SetTarget(rt);
    }
    co_await engine::Wait::For(0.7f);
    for (float t = 0.2f; t > 0; t -= engine::Time::deltaTime()) {
        // The scale falls in a straight line from 1 at t = 0.2 to nearly 0.1 as t reaches 0;
        // halfway, at t = 0.1, it is 0.55.
        const float s = 0.1f + 0.9f * t / 0.2f;
        if (auto* c = chest.Get()) c->SetLocalScale({s, s});
        co_await engine::Wait::NextFrame();
    }
    if (sfxReward)
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(sfxReward);
    moxo::MoxoController::EnableInput();
    Show(panelChest, false);
    // The keys are spent only after the animation, just before the prize is chosen, so leaving the
    // screen earlier keeps them.
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetInt(AppController::NewMenuCollectedKeys, 0);

    const auto candidates = Candidates();
    auto* app = AppController::Instance();
    if (candidates.empty()) {
        // Forgets the set of an earlier round, so that UseReward cannot equip it after a coin
        // prize.
        lastPrize.reset();
        Show(panelRewardCoins, true);
        Punch(panelRewardCoinsWindow);
        if (auto* t = panelRewardCoinsText.Get()) t->text = brisvel::Extensions::Format(kCoinPrize);
        if (app) {
            app->AddCoins(kCoinPrize, "unlock_chest");
            app->UpdateOAPlayerData();
        }
        opening_ = false;
        co_return;
    }
    const size_t n = candidates.size();
    // A supplied chooser replaces the random draw, and its answer is clamped: 9 out of 4
    // candidates gives index 3. The list is not empty here, so n - 1 cannot wrap round.
    size_t pick = pickCandidate ? std::min(pickCandidate(n), n - 1)
                                : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    const Cosmetics::SpecialReward prize = candidates[pick];
    lastPrize = prize;
    // Everything is switched on first because an earlier prize may have hidden some items; the
    // branches below then hide what this set lacks.
    for (auto* o : {panelRewardSkinItemGlassParent.Get(), panelRewardSkinItemPlusVeved.Get(),
                    panelRewardSkinItemPlusPencil.Get()})
        if (o) o->SetActive(true);
    for (auto* img : {panelRewardSkinItemGlass.Get(), panelRewardSkinItemFace.Get(),
                      panelRewardSkinItemVeved.Get(), panelRewardSkinItemPencil.Get()})
        if (img) img->gameObject()->SetActive(true);
    auto hideImage = [](const engine::Ref<engine::ui::Image>& ref) {
        if (auto* i = ref.Get()) i->gameObject()->SetActive(false);
    };
    if (prize.glass.empty()) {
        Show(panelRewardSkinItemGlassParent, false);
    } else {
        Cosmetics::UnlockItem(CosmeticType::Glass, prize.glass, "unlock_chest", true);
        const CosmeticGlass& g = Cosmetics::GetGlass(prize.glass);
        if (auto* i = panelRewardSkinItemGlass.Get()) {
            i->sprite = g.LoadGlassSprite();
            i->color = g.color;
        }
        if (auto* i = panelRewardSkinItemFace.Get()) i->sprite = g.LoadFaceHappySprite();
    }
    if (prize.veved.empty()) {
        hideImage(panelRewardSkinItemVeved);
        Show(panelRewardSkinItemPlusVeved, false);
    } else {
        Cosmetics::UnlockItem(CosmeticType::Veved, prize.veved, "unlock_chest", true);
        if (auto* i = panelRewardSkinItemVeved.Get()) {
            i->sprite = VevedSwatchArt(prize.veved);
            i->color = engine::Color::White();
        }
    }
    if (prize.pencil.empty()) {
        Show(panelRewardSkinItemPlusPencil, false);
        hideImage(panelRewardSkinItemPencil);
    } else {
        Cosmetics::UnlockItem(CosmeticType::Pencil, prize.pencil, "unlock_chest", true);
        if (auto* i = panelRewardSkinItemPencil.Get()) {
            i->sprite = Cosmetics::GetPencil(prize.pencil).LoadSprite();
            i->gameObject()->SetLocalScale({0.75f, 0.75f});
        }
        // A pencil alone loses both pluses. With a glass and a pencil, the drop's plus goes but
        // the pencil's stays, giving glass, plus, pencil.
        if (prize.glass.empty() && prize.veved.empty()) Show(panelRewardSkinItemPlusPencil, false);
    }
    // A single item needs no plus before it.
    if (prize.glass.empty()) Show(panelRewardSkinItemPlusVeved, false);
    // Must follow the hiding and the pencil's scaling, since both affect the width it measures.
    CentrePrize();
    Show(panelRewardSkinButtonUse, false);
    Show(panelRewardSkin, true);
    Punch(panelRewardSkinWindow);
    // Cleared once the prize is granted, before the button's delay, so Back works again from here
    // without losing anything.
    opening_ = false;
    co_await engine::Wait::For(0.25f);
    GrowIn(panelRewardSkinButtonUse, 0.2f);
}

void UnlockChestController::CentrePrize() {
    std::vector<engine::ui::RectTransform*> row;
    auto add = [&row](engine::GameObject* o) {
        // Tests the object's own switch, because the panel around it may still be hidden when this
        // runs.
        if (auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
            rt && o->activeSelf())
            row.push_back(rt);
    };
    add(panelRewardSkinItemGlassParent.Get());
    add(panelRewardSkinItemPlusVeved.Get());
    if (auto* i = panelRewardSkinItemVeved.Get()) add(i->gameObject());
    add(panelRewardSkinItemPlusPencil.Get());
    if (auto* i = panelRewardSkinItemPencil.Get()) add(i->gameObject());
    constexpr float kGap = 12;
    // Starting at minus one gap cancels the extra gap added after the last item. Items 120 and 80
    // wide give 212, so x starts at -106 and the centres fall at -46 and 66.
    float width = -kGap;
    for (auto* rt : row) width += rt->sizeDelta.x * rt->gameObject()->localScale().x + kGap;
    float x = -width / 2;
    for (auto* rt : row) {
        const float w = rt->sizeDelta.x * rt->gameObject()->localScale().x;
        rt->anchoredPosition.x = x + w / 2;
        x += w + kGap;
    }
}

// Equips only the parts the prize has; after coins there is no prize and this just closes the
// panel.
void UnlockChestController::UseReward() {
    if (lastPrize) {
        if (!lastPrize->glass.empty()) Cosmetics::UseItem(CosmeticType::Glass, lastPrize->glass);
        if (!lastPrize->veved.empty()) Cosmetics::UseItem(CosmeticType::Veved, lastPrize->veved);
        if (!lastPrize->pencil.empty()) Cosmetics::UseItem(CosmeticType::Pencil, lastPrize->pencil);
        AppController::ApplyVevedColor();
    }
    CloseReward();
}

void UnlockChestController::CloseReward() {
    // The counter is 1 after the first round, so closing that prize leads to the advert round;
    // from 2 on, it leaves the screen.
    if (openCounter > 1) return Close();
    Show(panelRewardCoins, false);
    Show(panelRewardSkin, false);
    StartRoutine(Presentation());
}

void UnlockChestController::Close() {
    // Several buttons and Back can lead here, so only the first call may unload the scene.
    if (closed_) return;
    closed_ = true;
    if (Steps().isLoaded(scenes::kUnlockChest)) Steps().unload(scenes::kUnlockChest);
}

void UnlockChestController::OnDestroy() {
    // Input locked by an opening cut short must not stay locked.
    if (opening_) moxo::MoxoController::EnableInput();
    SceneSingleton::OnDestroy();
}

}  // namespace veved
