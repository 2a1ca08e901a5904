// The classic home screen's operations on MainController: its buttons, the member panel and free
// spin refresh, the level label, the event banners and their automatic popup, the equipped
// looks, and the entry points that start a challenge level.
#include <fmt/format.h>

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/gdpr_controller.h"
#include "menus/widgets/panel_event_promo.h"
#include "modes/flows/precise_flow.h"
#include "services/camera_ex.h"
#include "services/tracker_clock.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"

namespace veved {

using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (auto* go = o.Get()) go->SetActive(shown);
}
// Switches the label's whole object, not just its text component.
void Show(const engine::Ref<engine::ui::Text>& t, bool shown) {
    if (auto* text = t.Get()) text->gameObject()->SetActive(shown);
}
bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

// Both arguments are ids in the language table, not finished text.
void Alert(const char* title, const char* message) {
    auto* alert = PopupAlert::Create(Localization::GetText(title), Localization::GetText(message));
    if (!alert) return;
    alert->AddAction(Localization::GetText("ok"), nullptr);
    alert->Show();
}

}  // namespace

void MainController::Update() {
    if (auto* g = glass.Get(); g && glassAnchor) {
        auto* cam = moxo::CameraEx::Instance();
        // Opposite corners are averaged to get the anchor's centre on screen. Doing this every
        // frame keeps the glass, which lives in world space, on the anchor when the layout or the
        // camera changes.
        auto corners = glassAnchor->ScreenCorners();
        const engine::Vec2 screen = (corners[0] + corners[2]) * 0.5f;
        g->gameObject()->SetPosition(cam->ScreenToWorld(screen));
    }
    UpdateUI(false);
}

void MainController::GotoShop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void MainController::GotoCosmetic() {
    if (auto* app = AppController::Instance()) app->OpenCosmetic();
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(AppController::TkCollectionPush, 1);
}

void MainController::ShowSettings() {
    if (auto* app = AppController::Instance()) app->OpenSettings();
}

void MainController::ShowRateUs() {
    if (auto* app = AppController::Instance()) app->ShowRateUs([](bool) {});
}

engine::Routine MainController::OpenConsent(bool settings) {
    // The load does not promise a controller at once, so the routine checks frame by frame until
    // the instance exists before it picks the page.
    Steps().load(scenes::kGDPR);
    while (!GDPRController::Instance()) co_await engine::Wait::NextFrame();
    if (settings) GDPRController::Instance()->ShowSettings();
    else GDPRController::Instance()->ShowIntro();
}

void MainController::ShowGDPR() { StartRoutine(OpenConsent(false)); }
void MainController::FixGDPRSettings() { StartRoutine(OpenConsent(true)); }

bool MainController::FreeSpinAvailable() {
    auto* app = AppController::Instance();
    if (!app || !SecurePrefs::IsInitialized()) return false;
    // The stored index is that of the last claimed day. With 11 stored and 12 current the spin is
    // free; claiming stores 12, and 12 < 12 stays false until the index moves on.
    return SecurePrefs::GetLong(PrefsFreeSpinDay) < app->SubscriptionRedeemDayIndex();
}

std::string MainController::CountdownText(int64_t ticks) {
    // A negative duration is clamped and reads 00:00:00. 3,725 seconds read 01:02:05, and hours
    // are not wrapped at a day, so 90,000 seconds read 25:00:00.
    const int64_t s = std::max<int64_t>(ticks / moxo::TrackerClock::kTicksPerSecond, 0);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s % 3600 / 60, s % 60);
}

void MainController::UpdateUI(bool force) {
    const double now = engine::Time::unscaledTime();
    // Update calls this every frame, but the work is done at most once a second unless forced.
    // Unscaled time keeps the refresh going when game time is slowed or stopped.
    if (now - lastUpdateUI < 1 && !force) return;
    auto* app = AppController::Instance();
    using State = AppController::SubscriptionInfoState;
    // Without an app controller the state counts as still updating, so the loading panel shows.
    const State state = app ? app->subscriptionInfoState : State::Update;

    if (auto* panel = panelVIP.Get()) {
        // The panel pops in once: later passes find it active and do not restart the tween.
        if (!panel->activeSelf()) {
            panel->SetActive(true);
            panel->SetLocalScale({0, 0});
            engine::tween::Scale(panel, 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
        }
        Show(buttonVIPIcon, AppController::GetUnredeemedSubscriptionRewardCoins() > 0 ||
                                AppController::GetUnredeemedSubscriptionRewardHints() > 0);
    }
    // AccessVIP reads these two panels to decide what a tap does, so they are part of the logic
    // and not just decoration.
    Show(panelVIPLoading, state == State::Update);
    Show(panelVIPRetry, state == State::Error);

    // Kept in a field because ClaimFreeSpin goes by it, so a claim sees the value of the last
    // refresh.
    isFreeSpinAvailable = FreeSpinAvailable();
    if (isFreeSpinAvailable) {
        Show(buttonFreeSpinFreeText, true);
        Show(buttonFreeSpinTimerText, false);
    } else {
        Show(buttonFreeSpinFreeText, false);
        Show(buttonFreeSpinTimerText, true);
        if (auto* t = buttonFreeSpinTimerText.Get())
            t->text = state == State::Update
                          ? Localization::GetText("loading_ellipsis")
                          : CountdownText(app ? app->SubscriptionNextRedeemDuration() : 0);
    }
    lastUpdateUI = now;
}

void MainController::ClaimFreeSpin() {
    auto* app = AppController::Instance();
    if (!isFreeSpinAvailable || !app) {
        Alert("whoops", "vip_not_ready");
        return;
    }
    // The flag and the stored day are both set before the gacha opens, so a second tap gets the
    // alert and not another spin.
    isFreeSpinAvailable = false;
    SecurePrefs::SetLong(PrefsFreeSpinDay, app->SubscriptionRedeemDayIndex());
    app->NewGacha();
    // Forced, as the one-second limit could otherwise leave the free label up after the claim.
    UpdateUI(true);
}

void MainController::AccessVIP() {
    // The panels stand for the subscription state as last drawn: loading ignores the tap, no error
    // opens the subscription screen, and an error starts a new update.
    if (Shown(panelVIPLoading)) return;
    if (!Shown(panelVIPRetry)) {
        if (engine::SceneManager::IsRegistered(scenes::kSubscription))
            Steps().load(scenes::kSubscription);
        else
            engine::Log::Info(std::string("The screen \"") + scenes::kSubscription +
                              "\" is not in the game yet.");
        return;
    }
    if (auto* app = AppController::Instance()) app->UpdateSubscription(true);
    // Redraws right away so that the state after the retry request shows without waiting for the
    // next second.
    UpdateUI(true);
}

void MainController::UpdateLevelText() {
    auto* app = AppController::Instance();
    auto* label = levelText.Get();
    if (!app || !label || !SecurePrefs::IsInitialized()) return;
    label->text = fmt::format("{}/{}", AppController::CurrentLevel(), app->LevelCount());
}

void MainController::UpdatePromoVisibility() {
    for (auto& b : eventPromo)
        if (auto* banner = b.Get()) banner->UpdateVisibility();
}

void MainController::ShowPromoPopupIfAvailable() {
    const double now = engine::Time::time();
    if (now - lastPromoShown < RemoteVars::Get<int32_t>("promo", "interval")) return;
    // Both values must be below their minimum to hold the popup back; reaching either one is
    // enough. With minimums of 3 sessions and level 10, a player in session 5 at level 2 passes.
    if (AppController::SessionOrder() < RemoteVars::Get<int32_t>("promo", "min_session") &&
        AppController::CurrentLevel() < RemoteVars::Get<int32_t>("promo", "min_level"))
        return;
    for (auto& b : eventPromo) {
        auto* banner = b.Get();
        // Relies on each banner's active flag, which has to be up to date before this runs.
        if (!banner || !banner->gameObject()->activeSelf()) continue;
        // Only the first shown banner counts, once for its event.
        if (banner->id != SecurePrefs::GetString(PrefsEventIdPopupShown)) {
            banner->OnClick();
            SecurePrefs::SetString(PrefsEventIdPopupShown, banner->id);
            lastPromoShown = now;
        }
        // Stops at the first active banner even if its popup was shown before, so a banner further
        // down gets no turn while this one is up.
        return;
    }
    // Reached when no banner is active. Forgetting the id lets the same event pop up again if its
    // banner comes back.
    SecurePrefs::DeleteKey(PrefsEventIdPopupShown);
}

void MainController::UpdateObjects() {
    AppController::ApplyVevedColor();
    auto* home = Instance();
    // The home glass is refreshed whatever its disableTheme says, while the loop below, run when a
    // game controller exists, skips glasses that opt out.
    if (items::Glass* g = home ? home->glass.Get() : nullptr) g->UpdateTheme();
    if (GameController::Instance())
        for (auto* g : engine::FindAll<items::Glass>())
            if (!g->data.disableTheme) g->UpdateTheme();
    if (auto* draw = DrawController::Instance()) draw->UpdatePencil();
}

// ---- the challenge entry points ----

void MainController::InitChallengeLevel(const std::string& levelClass) {
    auto* app = AppController::Instance();
    if (!app) return;
    const int64_t n = AppController::GetLevelCurrent(levelClass);
    // A current level past the end starts over: with 20 levels, 21 goes back to 1 while 20 stays.
    if (app->GetLevelCount(levelClass) < n) AppController::ChooseLevel(levelClass, 1);
    // The level is read again because the line above may have changed it, which would leave n out
    // of date.
    GameController::SetGameInfo(levelClass, AppController::GetLevelCurrent(levelClass));
}

// The level to play must have been set through InitChallengeLevel first, as each entry point below
// does; this only brings up the game scene.
void MainController::CoverAndPlay() {
    // Under the overlay a level is loaded already: the reload unloads it before the next one
    // comes, so two level controllers never overlap.
    if (Steps().isLoaded(scenes::kGame)) {
        ReloadGameScene();
        return;
    }
    LoadScene(scenes::kGame, true);  // covers the screen on its own
}

void MainController::PlayChallengeDontSpill() {
    auto* app = AppController::Instance();
    if (!app) return;
    // The next level after the latest completed one, so 4 completed gives 5.
    const int64_t l = app->GetLatestCompletedLevel("dont_drop") + 1;
    if (!AppController::IsChallengeDontSpillLevelUnlocked(l) ||
        app->IsChallengeCompleted("dont_drop")) {
        // The target tab is set before the challenges screen is opened. A locked next level or a
        // finished challenge ends here, with the badges left as they are.
        ChallengesController::tabTarget = 1;
        ChooseChallenges();
        return;
    }
    AppController::RemoveDontSpillBadge(2);
    AppController::RemoveDontSpillBadge(3);
    // Must come before InitChallengeLevel, which takes the level to play from the current one.
    AppController::ChooseLevel("dont_drop", l);
    InitChallengeLevel("dont_drop");
    CoverAndPlay();
}

void MainController::PlayChallengeFlippyGlass() {
    // Continues at the stored current level, with no check for a lock or for completion as in the
    // challenge above.
    InitChallengeLevel("flip");
    CoverAndPlay();
}

void MainController::PlayChallengePrecise() {
    auto* app = AppController::Instance();
    if (!app) return;
    // A run starts over from its first stage with every life.
    if (!app->IsChallengeCompleted("precise")) {
        flows::PreciseFlow::ResetProgress();
        AppController::ChooseLevel("precise", 1);
        InitChallengeLevel("precise");
        CoverAndPlay();
        return;
    }
    // A completed challenge is reset only after the player confirms, while an unfinished one has
    // restarted above without asking.
    auto* alert = PopupAlert::Create(Localization::GetText("precise_title"),
                                     Localization::GetText("challenge_reset_confirm"));
    if (!alert) return;
    alert->AddAction(Localization::GetText("cancel"), nullptr);
    // The alert can outlive this controller, so the action holds a handle and not a bare pointer,
    // and does nothing once the controller is gone.
    engine::Ref<MainController> self(this);
    alert->AddAction(Localization::GetText("ok"), [self] {
        auto* home = self.Get();
        if (!home) return;
        // The extra step compared with an unfinished run; the rest repeats the same order, with
        // the level chosen before it is initialized and played.
        AppController::ResetLevel("precise", 1);
        flows::PreciseFlow::ResetProgress();
        AppController::ChooseLevel("precise", 1);
        home->InitChallengeLevel("precise");
        home->CoverAndPlay();
    });
    alert->Show();
}

}  // namespace veved
