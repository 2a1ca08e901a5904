/*
 * Decides which home buttons the player has earned, slides them in and out, and feeds due popups
 * to a queue that opens one at a time. Show sets the buttons by unlocked level, replays the slide
 * and queues what is owed; Hide plays the opposite slide. While the overlay is visible, LateUpdate
 * holds drawing off, refreshes the VIP and spin buttons, makes the daily reward check and drives
 * the queue, so queued popups wait while it is hidden. The static flags carry requests from one
 * show to the next and outlive the controller.
 */
#include "menus/overlay_home/new_menu_controller.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/app_controller.h"
#include "economy/daily_reward/daily_reward_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::SecurePrefs;

namespace {

// The day index of the last free spin taken, or -1 before the first one.
constexpr const char* kFreeSpinDay = "nm_free_spin_day";
constexpr const char* kCollectedKeys = "nm_collected_keys";
constexpr const char* kDailyRewardDay = "nm_daily_reward_day";

bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

bool StoreReady() { return SecurePrefs::IsInitialized(); }

// One axis of a rectangle's pivot, eased out past its end and back, bound to the rectangle.
tw::Tween PivotTo(engine::ui::RectTransform* rt, bool yAxis, float end, float duration) {
    // The closures hold a Ref and not the raw pointer: once the rectangle is deleted, a tween
    // still running reads 0 and writes nothing.
    engine::Ref<engine::ui::RectTransform> ref(rt);
    return tw::To(
               [ref, yAxis] {
                   auto* r = ref.Get();
                   return r ? (yAxis ? r->pivot.y : r->pivot.x) : 0.f;
               },
               [ref, yAxis](float v) {
                   if (auto* r = ref.Get()) (yAxis ? r->pivot.y : r->pivot.x) = v;
               },
               end, duration)
        .SetTarget(rt)
        .SetEase(tw::Ease::OutBack);
}

// A scene later work brings: until it is registered, opening it only says so.
bool SceneExists(const std::string& name) {
    if (engine::SceneManager::IsRegistered(name)) return true;
    engine::Log::Info(fmt::format("The screen \"{}\" is not in the game yet.", name));
    return false;
}

void LoadOnTop(const std::string& name) {
    if (SceneExists(name)) Steps().load(name);
}

}  // namespace

void NewMenuController::ResetRunState() {
    ShouldOfferBonusLevel = false;
    ShouldShowDailyReward = false;
    HasShownDailyReward = false;
}

void NewMenuController::Show() {
    // The overlay hook both activates the object, which runs Show through OnEnable, and calls Show
    // itself; this return keeps the second call from restarting the slide.
    if (isVisible_) return;
    SetShown(buttonSettings, true);
    // All of these start hidden, so a button appears only if a step of the ladder below turns it
    // on.
    for (auto* o : {&buttonShop, &buttonCosmetic, &buttonChallenge, &buttonVIP, &buttonLevels,
                    &buttonFreeSpin, &tapToPlay})
        SetShown(*o, false);
    // A new player sees only the settings button over level 1, and may draw at once.
    if (!AppController::IsLevelUnlocked(2)) {
        // Staying not visible makes LateUpdate return before it disables drawing, and TapToPlay is
        // not needed to start.
        isVisible_ = false;
        return;
    }

    // The ladder: each level brings its buttons in.
    for (auto* o : {&tapToPlay, &buttonCosmetic, &buttonShop, &buttonLevels}) SetShown(*o, true);
    // Asked at each show from level 3 on until the rating flag is stored. StoreReady comes first
    // because the flag is read only from an initialized store.
    if (AppController::IsLevelUnlocked(3) && StoreReady() &&
        !SecurePrefs::GetBool(AppController::PrefsRate))
        OpenReview();
    // Set again at every such show; HasShownDailyReward is what holds the check to once a run.
    if (AppController::IsLevelUnlocked(4)) ShouldShowDailyReward = true;
    if (AppController::IsLevelUnlocked(6)) {
        // Day -1 lies below day 0, so a first spin is available even when the server day index is
        // 0.
        if (StoreReady() && !SecurePrefs::HasKey(kFreeSpinDay))
            SecurePrefs::SetLong(kFreeSpinDay, -1);
        // Must come before the refresh, which returns at once while the button is hidden.
        SetShown(buttonFreeSpin, true);
        RefreshFreeSpin();
    }
    if (AppController::IsLevelUnlocked(8)) {
        SetShown(buttonVIP, true);
        // The remote minimum can only delay this button beyond level 8: a value of 5 changes
        // nothing here, while 12 keeps it hidden until level 12 is unlocked.
        SetShown(buttonChallenge,
                 AppController::IsChallengeEnabled() &&
                     AppController::IsLevelUnlocked(
                         brisvel::RemoteVars::Get<int32_t>("ui", "challenge_min_level")));
    }

    BuildSlideIn();
    // Both sequences move the same pivots, so a slide out still running is finished first.
    // Otherwise it would go on pushing the buttons away during the slide in. On the first show
    // there is none yet.
    if (slideOut_) slideOut_.Complete();
    slideIn_.Complete();
    slideIn_.Restart();

    if (Shown(tapToPlay))
        if (auto* rt = engine::ui::RectOf(tapToPlayText.Get())) {
            // A prompt tween left from the last Hide would fight the new one over the same pivot.
            // The text then travels from 4 to 0.5 in 0.6 seconds.
            tw::Kill(rt);
            rt->pivot.y = kPromptOut;
            PivotTo(rt, true, kRest, kPromptDuration).SetUpdate(true);
        }

    RefreshVIP();
    // The third key is the one that makes the chest due: 2 keys queue nothing, 3 do.
    if (StoreReady() && SecurePrefs::GetInt(kCollectedKeys) > 2)
        RequestLoadScene(scenes::kUnlockChest);
    if (ShouldOfferBonusLevel) {
        // Cleared as it is used, so one result leads to one offer. The offer also takes back the
        // daily reward flag set above; the next show sets it again, so the reward check is put off
        // to a later show.
        ShouldOfferBonusLevel = false;
        RequestLoadScene(scenes::kBonusLevelOffer);
        ShouldShowDailyReward = false;
    }
    isVisible_ = true;
}

void NewMenuController::Hide() {
    if (!isVisible_) return;
    isVisible_ = false;
    BuildSlideOut();
    // Finishing the slide in puts the buttons at rest, so a Hide in the middle of it still starts
    // the slide out from their proper places.
    slideIn_.Complete();
    slideOut_.Complete();
    slideOut_.Restart();
    if (auto* rt = engine::ui::RectOf(tapToPlayText.Get())) {
        tw::Kill(rt);
        rt->pivot.y = kRest;
        PivotTo(rt, true, kPromptOut, kPromptDuration).SetUpdate(true);
    }
    SetShown(tapToPlay, false);
}

void NewMenuController::TapToPlay() {
    // Without the hide, the next LateUpdate would find the prompt shown and disable drawing again.
    Hide();
    if (auto* dc = DrawController::Instance()) dc->SetDrawMode(DrawController::DrawMode::Enabled);
}

// Built once and kept: every show rewinds and replays the same sequence.
void NewMenuController::BuildSlideIn() {
    if (slideIn_) return;
    slideIn_ = tw::NewSequence();
    // Auto-kill is off so that the finished sequence survives to be restarted.
    slideIn_.SetAutoKill(false).SetUpdate(true).SetTarget(gameObject());
    auto add = [this](const std::vector<engine::Ref<engine::GameObject>>& column, float from) {
        for (size_t i = 0; i < column.size(); ++i) {
            auto* rt = engine::ui::RectOf(column[i].Get());
            if (!rt) continue;
            // Moved out before the tween is made, since the tween takes its start from the current
            // pivot.
            rt->pivot.x = from;
            // The third button starts at 0.2 seconds and rests at 0.5. A column entry without a
            // rectangle is skipped but still uses up its 0.1 second step.
            slideIn_.Insert(float(i) * kSlideStagger, PivotTo(rt, false, kRest, kSlideInDuration));
        }
    };
    add(buttonsRight, kRightOut);
    add(buttonsLeft, kLeftOut);
}

// Sets no pivots beforehand, unlike the slide in: the buttons leave from where they stand. With
// three in a column, the last is out at 0.2 + 0.6 = 0.8 seconds.
void NewMenuController::BuildSlideOut() {
    if (slideOut_) return;
    slideOut_ = tw::NewSequence();
    slideOut_.SetAutoKill(false).SetUpdate(true).SetTarget(gameObject());
    auto add = [this](const std::vector<engine::Ref<engine::GameObject>>& column, float to) {
        for (size_t i = 0; i < column.size(); ++i)
            if (auto* rt = engine::ui::RectOf(column[i].Get()))
                slideOut_.Insert(float(i) * kSlideStagger,
                                 PivotTo(rt, false, to, kSlideOutDuration));
    };
    add(buttonsRight, kRightOut);
    add(buttonsLeft, kLeftOut);
}

void NewMenuController::LateUpdate() {
    // Placed before the visibility test because the settings button stays up while the player
    // draws, as long as the selected game is "main".
    if (GameController::Instance())
        SetShown(buttonSettings, GameController::selectedGameClass == "main");
    if (!isVisible_) return;
    // Repeated every frame while the prompt is up, so a draw mode set elsewhere in the meantime
    // does not last.
    if (auto* dc = DrawController::Instance(); dc && Shown(tapToPlay))
        dc->SetDrawMode(DrawController::DrawMode::Disabled);
    RefreshVIP();
    RefreshFreeSpin();

    // The daily reward, once a run, once the server day is known.
    auto* app = AppController::Instance();
    if (!HasShownDailyReward && ShouldShowDailyReward && app &&
        app->subscriptionInfoState == AppController::SubscriptionInfoState::Ready) {
        // The check counts as made whether or not a reward is due. With day 5 stored and today 6
        // the reward is queued; with 6 stored it is queued only for a pending gift.
        HasShownDailyReward = true;
        // A gift box claimed in an earlier run and never opened comes back too.
        if (StoreReady() &&
            (SecurePrefs::GetLong(kDailyRewardDay) < app->SubscriptionRedeemDayIndex() ||
             SecurePrefs::GetBool(DailyRewardController::PrefsPendingGift)))
            ShowDailyReward();
    }
    actionQueue.Update();
}

// Without an AppController the state counts as Update and the loading marker shows. AccessVIP
// reads these markers to choose what a press does, so they are more than decoration.
void NewMenuController::RefreshVIP() {
    if (!Shown(buttonVIP)) return;
    SetShown(buttonVIPIcon, AppController::GetUnredeemedSubscriptionRewardCoins() > 0 ||
                                AppController::GetUnredeemedSubscriptionRewardHints() > 0);
    auto* app = AppController::Instance();
    const auto state =
        app ? app->subscriptionInfoState : AppController::SubscriptionInfoState::Update;
    SetShown(buttonVIPLoading, state == AppController::SubscriptionInfoState::Update);
    SetShown(buttonVIPRetry, state == AppController::SubscriptionInfoState::Error);
}

void NewMenuController::RefreshFreeSpin() {
    if (!Shown(buttonFreeSpin)) return;
    auto* app = AppController::Instance();
    // Only a known server day counts: before it the day index is 0 and a spin taken then would
    // be stored on day 0 and earn a second one once the real day arrives.
    const bool ready =
        app && app->subscriptionInfoState == AppController::SubscriptionInfoState::Ready;
    // Since day indices are compared and not times, a spin taken on day 8 stays spent until the
    // index reaches 9, however late in the day it was taken.
    isFreeSpinAvailable = ready && StoreReady() &&
                          SecurePrefs::GetLong(kFreeSpinDay) < app->SubscriptionRedeemDayIndex();
    if (auto* t = buttonFreeSpinFreeText.Get()) t->gameObject()->SetActive(isFreeSpinAvailable);
    if (auto* t = buttonFreeSpinTimerText.Get()) {
        t->gameObject()->SetActive(!isFreeSpinAvailable);
        if (!isFreeSpinAvailable) {
            t->text =
                MainController::CountdownText(app ? app->SubscriptionNextRedeemDuration() : 0);
        }
    }
}

void NewMenuController::ClaimFreeSpin() {
    // Checked afresh at the press, because the flag dates from the last refresh and the day or the
    // state may have changed since.
    RefreshFreeSpin();
    auto* app = AppController::Instance();
    if (!isFreeSpinAvailable || !app) {
        if (auto* alert = PopupAlert::Create(Localization::GetText("whoops"),
                                             Localization::GetText("vip_not_ready")))
            alert->AddAction(Localization::GetText("ok"), nullptr)->Show();
        return;
    }
    isFreeSpinAvailable = false;
    // Stored before the gacha opens, so leaving it early does not give the day's spin back. The
    // refresh below then brings in the countdown at once.
    SecurePrefs::SetLong(kFreeSpinDay, app->SubscriptionRedeemDayIndex());
    app->NewGacha();
    RefreshFreeSpin();
}

// A press does nothing while the state loads, asks for the state again after an error, and
// otherwise opens the subscription screen.
void NewMenuController::AccessVIP() {
    if (Shown(buttonVIPLoading)) return;
    if (!Shown(buttonVIPRetry)) {
        LoadOnTop(scenes::kSubscription);
        return;
    }
    if (auto* app = AppController::Instance()) app->UpdateSubscription(true);
    RefreshVIP();
}

void NewMenuController::ShowDailyReward() { RequestLoadScene(scenes::kDailyReward); }

bool NewMenuController::IsQueuedOrOpen(const std::string& sceneName) const {
    // Both tests are needed: a waiting popup is not loaded yet, and a scene opened outside the
    // queue is not in the list.
    return Steps().isLoaded(sceneName) ||
           std::find(queuedScenes_.begin(), queuedScenes_.end(), sceneName) != queuedScenes_.end();
}

// Outside the queue, as the rating popup is, yet never a second one over the first.
void NewMenuController::OpenReview() {
    if (IsQueuedOrOpen(scenes::kReview)) return;
    LoadOnTop(scenes::kReview);
}

bool NewMenuController::RequestLoadScene(const std::string& sceneName) {
    if (IsQueuedOrOpen(sceneName)) {
        engine::Log::Info(fmt::format(
            "The popup \"{}\" is already queued or open; not queued again.", sceneName));
        return false;
    }
    // The name stays listed from here until the completed step returns true, which is what blocks
    // duplicates in between.
    queuedScenes_.push_back(sceneName);
    struct State {
        bool hasBeenLoadedForFirstTime = false;
        bool isLoaded = false;
        bool missing = false;  // not in the game: nothing to wait for
        int waited = 0;        // frames spent waiting for the first load
    };
    // Shared by the three closures below, which have no other way to pass on what they saw.
    auto state = std::make_shared<State>();
    engine::Ref<NewMenuController> self(this);
    brisvel::ActionQueue::Action action;
    action.start = [state, sceneName] {
        if (!SceneExists(sceneName)) {
            state->missing = true;
            return;
        }
        Steps().load(sceneName);
    };
    action.update = [state, sceneName] {
        // Being unloaded means closed only after the scene was once seen loaded. Before that it
        // means still loading, and the frames are counted.
        if (!state->hasBeenLoadedForFirstTime) {
            if (Steps().isLoaded(sceneName))
                state->hasBeenLoadedForFirstTime = state->isLoaded = true;
            else ++state->waited;
        } else if (!Steps().isLoaded(sceneName)) {
            state->isLoaded = false;
        }
    };
    action.completed = [state, sceneName, self] {
        // The queue moves on in three cases: the popup was opened and closed, it failed to load
        // within 300 frames, or its scene is not registered.
        const bool closed = state->hasBeenLoadedForFirstTime && !state->isLoaded;
        const bool givenUp =
            !state->hasBeenLoadedForFirstTime && state->waited >= kPopupLoadWaitFrames;
        if (!closed && !givenUp && !state->missing) return false;
        if (givenUp)
            engine::Log::Warning(fmt::format(
                "Dropped the popup \"{}\" from the queue: it had not loaded after {} frames.",
                sceneName, kPopupLoadWaitFrames));
        // From now on the same popup may be requested again. If the controller is already gone, so
        // is its list.
        if (auto* c = self.Get()) std::erase(c->queuedScenes_, sceneName);
        return true;
    };
    actionQueue.Enqueue(std::move(action));
    return true;
}

}  // namespace veved
