/*
 * Drives the main level screen: it picks the controls when a level starts, keeps gauge, stars,
 * hints and countdown current frame by frame, and carries out the button presses. Initialize
 * chooses between two hint layouts by the skip mode and holds controls back while the overlay home
 * is up; Update refreshes them and lets RevealUnderOverlay bring them in. A hint request passes
 * from ShowHint, which settles the payment, to ShowHintInternal, which shows the hint or skips the
 * level. Callbacks that finish later hold a handle and check it. BuildMainView creates the objects
 * and fills the references, which the other methods test for null.
 */
#include "modes/views/main_flow_view.h"

#include <SDL2/SDL_keycode.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "economy/keys/panel_keys.h"
#include "economy/race/race_floating_button.h"
#include "economy/race/race_track_in_game.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_debug.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/widgets/button_watch_ads.h"
#include "menus/widgets/challenges_menu_badge.h"
#include "services/attribution_extension.h"
#include "services/moxo_controller.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "simulation/thumbnail_capturer.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

// Adds one to a stored tally; before the preferences are ready the event is dropped rather than
// queued.
void Count(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

// The overlay home screen exists and is up: the level plays behind its buttons.
bool OverlayActive() {
    auto* home = MainController::Instance();
    auto* overlay = home ? home->newMenu.Get() : nullptr;
    // Unlike the activeSelf test in Shown, this also turns false when a parent of the overlay is
    // hidden.
    return overlay && overlay->activeInHierarchy();
}

// Null both when the object is gone and when it has no CanvasGroup, so callers need one check.
engine::ui::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& o) {
    return o.Get() ? o.Get()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

// Read afresh on each call, so a changed remote value shows at the next refresh. In ShowHint, 0
// sells a hint for coins and other values offer an advert.
int32_t HintMode() { return RemoteVars::Get<int32_t>("hint", "mode"); }
int32_t HintPrice() { return RemoteVars::Get<int32_t>("hint", "price"); }

// The share of the budget left, 0 to 1; 0 for a budget of 0 or below and for any value that is
// not a number, so neither the gauge nor the label ever sees one.
double InkLeftShare(float budget, float used) {
    // Written as a negated comparison so that a NaN budget, which fails every ordering test, is
    // caught here too.
    if (!(budget > 0) || !std::isfinite(budget)) return 0;
    // A used amount that is not finite counts as the whole budget, leaving 0. With a budget of 8,
    // using 2 leaves 0.75, and using 10 gives -0.25, which the clamp turns into 0.
    const double left = double(budget) - (std::isfinite(used) ? double(used) : double(budget));
    return std::clamp(left / double(budget), 0.0, 1.0);
}

}  // namespace

std::string MainFlowView::InkPercent(float budget, float used) {
    // The default rounding mode sends a half to the even neighbour.
    return fmt::format("{}%", int(std::nearbyint(InkLeftShare(budget, used) * 100)));
}

int32_t MainFlowView::CountdownSeconds(float remaining) {
    // Rounds up, so 2.1 shows 3 and 0.4 still shows 1; times below zero show 0.
    return std::max(int32_t(std::ceil(remaining)), 0);
}

// Mode 1 shows hint and skip side by side. The other modes use the single button, which in mode 2
// skips the level instead of showing a hint.
int32_t MainFlowView::SkipMode() { return RemoteVars::Get<int32_t>("skip", "mode"); }

void MainFlowView::Initialize() {
    Show(panelGame, true);
    Show(panelResult, false);
    const int64_t level = Level();
    if (auto* t = levelText.Get()) t->text = std::to_string(level);
    if (auto* t = resultLevelText.Get())
        t->text = Localization::GetText("level_title", {{"0", std::to_string(level)}});
    const std::string price = std::to_string(HintPrice());
    if (auto* t = buttonHintPriceText.Get()) t->text = price;
    if (auto* t = panelHintPriceText.Get()) t->text = price;

    // A level that already has stars is being replayed, so its stored time starts over.
    if (AppController::GetLevelStars(level) > 0) AppController::ResetLevelPlaytime("main", level);
    if (SecurePrefs::IsInitialized()) {
        if (level == 4 && !SecurePrefs::GetBool("tutorial_stars")) {
            if (!AppController::IsNewMenuActive()) StartRoutine(StarsTutorial());
            // Set even when the new menu keeps the tutorial from starting, so it is not offered on
            // a later visit to the level either.
            SecurePrefs::SetBool("tutorial_stars", true);
        }
        // The one general flag stands for the three challenge flags; writing them again on later
        // levels changes nothing.
        if (SecurePrefs::GetBool("tutorial_challenges"))
            for (const char* key :
                 {"tutorial_challenge_dont_spill", "tutorial_challenge_flippy_glass",
                  "tutorial_challenge_precise"})
                SecurePrefs::SetBool(key, true);
    }
    // The hand needs two retries, no hint already requested for the retry, and a level within the
    // remote limit.
    Show(tutorialHandHint, retryCount >= 2 && !GameController::showHintOnRetry &&
                               level <= RemoteVars::Get<int32_t>("hint", "hand"));

    // Levels up to 5 give hints without taking one from the stock; ShowHint and both refresh
    // methods read this flag.
    freeHint = level < 6;
    // One layout is shown and the other hidden before the refresh call, because each refresh
    // returns at once while its own layout is hidden.
    if (SkipMode() == 1) {
        Show(buttonHint, false);
        Show(panelHintAndSkip, true);
        RefreshHintAndSkip();
    } else {
        Show(buttonHint, true);
        Show(panelHintAndSkip, false);
        RefreshHintButton();
    }
    Show(panelDebug, false);
    // The key strip comes in with the level's controls when the overlay gives way to them.
    Show(panelKeys, AppController::IsNewMenuActive() && !OverlayActive());

    if (OverlayActive()) {
        // The level sits behind the overlay home screen; the controls come in once play starts.
        Show(buttonHint, false);
        for (auto* o : {&buttonHome, &buttonRetry, &buttonShop, &buttonCosmetic, &buttonChallenge})
            Show(*o, false);
        // Hidden by alpha rather than by SetActive, because RevealUnderOverlay takes an alpha of 0
        // to mean that the controls have not come in yet.
        if (auto* g = GroupOf(panelInk)) g->alpha = 0;
        auto* parent = panelNewMenu.Get();
        for (auto* o : {buttonHint.Get(), panelCoins.Get()})
            if (o && parent) {
                // The position is kept across the change of parent, so the hint button and the
                // coin counter do not jump.
                const engine::Vec2 at = o->position();
                o->SetParent(parent);
                o->SetPosition(at);
            }
    }
}

void MainFlowView::Update() {
#if VEVED_DEV_PANEL
    if (engine::Input::GetKeyDown(PanelDebug::kOpenKey))
        if (auto* p = panelDebug.Get()) p->SetActive(!p->activeSelf());
#endif
    const bool overlay = OverlayActive();
    // Under the overlay home its own buttons lead home and out; the level's would double them.
    for (auto* o : {&buttonHome, &buttonShop, &buttonCosmetic, &buttonChallenge})
        if (overlay) Show(*o, false);
    auto* gc = GameController::Instance();
    // Nothing below runs after the win, so playtime stops growing and the gauge keeps its last
    // reading.
    if (gc && gc->IsCompleted()) return;

    // A touch restarts the idle wait and stops a nudge under way in either layout.
    if (engine::Input::GetPointer()) {
        playerIdleDuration = 0;
        for (auto* target : {buttonHint.Get(), panelHintButtonHint.Get()})
            if (target) engine::tween::Kill(target);
    }

    auto* level = LevelController::Instance();
    auto* meta = level ? level->Metadata() : nullptr;
    auto* dc = DrawController::Instance();
    if (meta) {
        const float budget = meta->data.ink;
        // Without a draw controller no ink counts as used, so the gauge reads full.
        const float used = dc ? dc->InkUsed() : 0.0f;
        if (auto* i = ink.Get()) i->fillAmount = float(InkLeftShare(budget, used));
        if (auto* t = inkText.Get()) t->text = InkPercent(budget, used);
    }
    // The marks light from the left: with 2 stars still held, indexes 0 and 1 are on and 2 is off.
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    for (size_t i = 0; i < inkStars.size(); ++i)
        if (auto* s = inkStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);

    const int64_t hints = AppController::Hints();
    // The labels are rewritten when the stock changes, not in every frame.
    if (hints != lastHints) {
        for (auto* t : {hintQuantityText.Get(), panelHintQuantityText.Get()})
            if (t) t->text = std::to_string(hints);
        lastHints = hints;
    }
    RefreshHintButton();
    RefreshHintAndSkip();

    // With a minimum reset duration of 3, a time left of 3.2 shows nothing and 2.4 shows 3. The
    // test above zero hides the panel at the end instead of leaving a 0 on screen.
    const bool counting = gc && level && level->IsSimulated() &&
                          gc->TimeRemaining() <= gc->SimulationMinResetDuration() &&
                          gc->TimeRemaining() > 0;
    Show(panelTimer, counting);
    if (counting)
        if (auto* t = panelTimerText.Get())
            t->text = std::to_string(CountdownSeconds(gc->TimeRemaining()));

    // While a hint or the pointing hand is up, the idle time stands still and no nudge starts.
    if (!(dc && dc->IsHintShown()) && !Shown(tutorialHandHint)) UpdateIdleNudge();
    // Time of the current attempt alone; Retry adds it to the level's stored total and clears it.
    playtime += engine::Time::deltaTime();
    if (overlay) RevealUnderOverlay();
}

void MainFlowView::RevealUnderOverlay() {
    auto* dc = DrawController::Instance();
    // Waits until the overlay no longer reports itself visible, drawing is enabled and level 2 is
    // unlocked; until then the frame changes nothing.
    if ((overlayVisible && overlayVisible()) || !dc ||
        dc->CurrentDrawMode() != DrawController::DrawMode::Enabled ||
        !AppController::IsLevelUnlocked(2))
        return;
    auto* group = GroupOf(panelInk);
    if (!group) return;
    // An alpha of 0 marks the first frame of the reveal. The increase at the end moves it off 0,
    // so the key strip and the buttons are not started again.
    if (group->alpha == 0) {
        if (auto* keys = panelKeys.Get(); keys && AppController::IsNewMenuActive()) {
            keys->SetActive(true);
            if (auto* strip = keys->GetComponent<PanelKeys>()) strip->PlayIntroAnimation();
        }
        for (auto* o : {buttonRetry.Get(), buttonHint.Get()}) {
            if (!o) continue;
            o->SetActive(true);
            // Shrunk to nothing first, so the tween has something to grow from.
            o->SetLocalScale({0, 0});
            engine::tween::Scale(o, 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
        }
    }
    // Grows by the frame time, so the gauge takes one second to fade in: 0.25 after a quarter of a
    // second, then held at 1.
    group->alpha = std::min(group->alpha + engine::Time::deltaTime(), 1.0f);
}

void MainFlowView::UpdateIdleNudge() {
    playerIdleDuration += engine::Time::deltaTime();
    if (playerIdleDuration <= kIdleNudgeAfter) return;
    engine::GameObject* target =
        Shown(panelHintAndSkip) ? panelHintButtonHint.Get() : buttonHint.Get();
    // A target that is already moving is left alone. Its idle time is not reduced, so the nudge
    // follows once that tween ends.
    if (!target || engine::tween::IsTweening(target)) return;
    auto seq = engine::tween::NewSequence();
    seq.Append(engine::tween::PunchRotation(target, -10, 0.1f, 10, 1));
    seq.Append(engine::tween::PunchRotation(target, 10, 0.1f, 10, 1));
    // Ties the sequence to the button, so the Kill on touch and the IsTweening test above can find
    // it.
    seq.SetTarget(target);
    // Takes off the repeat interval instead of clearing to 0, so the next nudge comes after
    // kIdleNudgeRepeat seconds more, not after the full first wait.
    playerIdleDuration -= kIdleNudgeRepeat;
}

// Shows one of four faces, in the order free, inventory, buy, video. The order of the lines
// matters, since later ones read what earlier ones have just shown. With no hints in stock and
// none free, mode 0 gives the coin price and mode 1 the advert.
void MainFlowView::RefreshHintButton() {
    if (!Shown(buttonHint)) return;
    Show(buttonHintFree, freeHint);
    Show(buttonHintInventory, AppController::Hints() > 0 && !freeHint);
    Show(buttonHintBuy, HintMode() == 0 && !Shown(buttonHintInventory) && !freeHint);
    Show(buttonHintVideo, !Shown(buttonHintBuy) && !Shown(buttonHintInventory) && !freeHint);
    // Only the advert face needs an advert ready; a coin purchase must not wait for one.
    if (auto* w = buttonHintWatchAds.Get(); w && w->forceEnabled != !Shown(buttonHintVideo)) {
        // Reached when the wanted value differs from the stored one, so Refresh runs on a change
        // of face and not in every frame.
        w->forceEnabled = !Shown(buttonHintVideo);
        w->Refresh();
    }
    if (Shown(tutorialHandHint))
        if (auto* hand = tutorialHandHint.Get(); hand && buttonHint.Get())
            hand->SetPosition(buttonHint.Get()->position());
}

// Shows the stock while there is one, else the price, and neither when hints are free. The price
// line reads the quantity's new state, so it must come second.
void MainFlowView::RefreshHintAndSkip() {
    if (!Shown(panelHintAndSkip)) return;
    Show(panelHintQuantity, AppController::Hints() > 0 && !freeHint);
    Show(panelHintPrice, !Shown(panelHintQuantity) && !freeHint);
    if (Shown(tutorialHandHint))
        if (auto* hand = tutorialHandHint.Get(); hand && panelHintButtonHint.Get())
            hand->SetPosition(panelHintButtonHint.Get()->position());
}

// Tries the ways to pay in a fixed order: free, a hint from the stock, an advert, then coins. The
// checks come first, so nothing is charged when the level cannot show a hint.
void MainFlowView::ShowHint() {
    auto* dc = DrawController::Instance();
    auto okAlert = [](const char* title, const char* message) {
        if (auto* box =
                PopupAlert::Create(Localization::GetText(title), Localization::GetText(message)))
            box->AddAction(Localization::GetText("ok"), nullptr)->Show();
    };
    // In skip mode 2 the button skips the level, so a hint already on screen does not stop it.
    if (dc && dc->IsHintShown() && SkipMode() != 2) return okAlert("hint", "no_hint");
    auto* level = LevelController::Instance();
    if (!level || !level->Metadata()) return okAlert("error", "unknown_error");
    auto* app = AppController::Instance();

    if (freeHint) return ShowHintInternal(0);
    if (app && AppController::Hints() > 0) {
        // The hint is taken from the stock before it is shown, and a price of 0 is passed on
        // because no coins were paid.
        app->AddHints(-1, "main", "Hint",
                      {{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", Level()}});
        return ShowHintInternal(0);
    }
    if (HintMode() != 0) {
        // Counts the request; the matching watch tally rises in the reward callback, so the two
        // can differ when an advert is not finished.
        Count("tracker_hint_push");
        if (!app) return;
        engine::Ref<MainFlowView> self(this);
        app->ShowRewardedAd("MainFlowView.ShowHint",
                            [self]() -> std::optional<platform::sdk::RewardRecord> {
                                // The view may have gone while the advert played; the tally and
                                // the returned product do not depend on it.
                                if (auto* v = self.Get()) v->ShowHintInternal(0);
                                Count("tracker_hint_watch");
                                return SpentHintProduct();
                            });
        return;
    }
    const int32_t price = HintPrice();
    if (!app) return;
    // At a price of 50, 49 coins open the shop and show no hint, while 50 are enough and leave 0.
    // After the shop the player has to ask again.
    if (app->Coins() < price) return app->OpenShop();
    app->AddCoins(-price, "hint");
    ShowHintInternal(price);
}

// The use is logged before acting, because skipping moves on from the level that the log entry is
// about.
void MainFlowView::ShowHintInternal(int32_t price) {
    moxo::Tracker::Log("player.useHint",
                       {moxo::Tracker::PayloadBasic(), AppController::PayloadHint(price)});
    moxo::AttributionExtension::TrackHintUsage();
    if (SkipMode() == 2) return SkipLevelInternal();
    if (auto* dc = DrawController::Instance()) dc->Hint();
    Show(tutorialHandHint, false);
}

void MainFlowView::SkipLevel() {
    Count("tracker_skip_level_push");
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<MainFlowView> self(this);
    app->ShowRewardedAd("MainFlowView.SkipLevel",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            if (auto* v = self.Get()) v->SkipLevelInternal();
                            // Counted even if the view has gone, as the advert was still watched.
                            Count("tracker_skip_level_watch");
                            return std::nullopt;
                        });
}

void MainFlowView::SkipLevelInternal() {
    // A skipped level gets the full 3 stars. Level and playtime are read here, before NextLevel
    // moves on.
    ApplyStarsToLevel(3, AppController::IncrementLevelPlaytime("main", Level(), playtime));
    NextLevel();
}

void MainFlowView::Home() {
    // While the rating prompt is due, the tap opens it instead of going home; Retry does the same.
    if (showRateUs) return ShowRateUs();
    BaseFlowView::Home();
}

void MainFlowView::Retry() {
    if (showRateUs) return ShowRateUs();
    // With 20 seconds stored and 15 played, the total becomes 35. playtime is cleared right after,
    // so the same seconds are not added twice.
    const float total = AppController::IncrementLevelPlaytime("main", Level(), playtime);
    playtime = 0;
    moxo::Tracker::Log("player.retryLevel",
                       {moxo::Tracker::PayloadBasic(), AppController::PayloadLevel(0, total),
                        AppController::PayloadRetryLevel()});
    // Raised before the base class takes over, since Initialize compares it with 2 to decide on
    // the hand.
    retryCount += 1;
    moxo::AttributionExtension::TrackLevelAttempt();
    BaseFlowView::Retry();
}

void MainFlowView::Shop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void MainFlowView::Cosmetic() {
    if (auto* app = AppController::Instance()) app->OpenCosmetic();
    Count("tracker_collection_push");
}

void MainFlowView::Challenge() {
    AppController::RemoveChallengeLevelMenuBadge();
    ChallengesMenuBadge::RefreshBadges();
    // Checked before input is disabled, so this early return cannot leave the screen locked.
    if (!engine::SceneManager::IsRegistered(scenes::kChallenges)) {
        engine::Log::Info("The challenges menu is not in the game yet.");
        return;
    }
    Steps().disableInput();
    PanelFade::Show([] {
        SceneSteps& steps = Steps();
        steps.unload(scenes::kGame);
        steps.unloadUnusedAssets();
        steps.enableInput();
        steps.clearSpawnedObjects();
        // Set before the load, so the challenges menu can know where it was opened from.
        ChallengesController::previousScene = scenes::kGame;
        steps.load(scenes::kChallenges);
    });
}

engine::Routine MainFlowView::StarsTutorial() {
    auto* dc = DrawController::Instance();
    if (!engine::SceneManager::IsRegistered(scenes::kTutorialStars)) {
        engine::Log::Info("The stars tutorial is not in the game yet.");
        co_return;
    }
    // Keeps strokes from being drawn on the level while the tutorial scene lies over it.
    if (dc) dc->SetDrawMode(DrawController::DrawMode::Disabled);
    Steps().load(scenes::kTutorialStars);
    // Gives the load a frame to register. If isLoaded were still false at the first check, the
    // loop would end at once and drawing would come back under the tutorial.
    co_await engine::Wait::NextFrame();
    while (Steps().isLoaded(scenes::kTutorialStars)) co_await engine::Wait::NextFrame();
    // Fetched again instead of reusing dc, which may have been destroyed during the wait.
    if (auto* d = DrawController::Instance()) d->SetDrawMode(DrawController::DrawMode::Enabled);
}

void MainFlowView::ForceNewUX() {
    Show(panelDebug, false);
    if (auto* app = AppController::Instance()) app->ForceNewUX();
    if (auto* services = moxo::MoxoController::Instance()) services->TriggerTaptic(3);
}

void MainFlowView::ForceLevelVariant(const char* variant) {
    Show(panelDebug, false);
    RemoteVars::ForceSet("levelVariant", variant);
    // Raised before the retry, so listeners have the new variant when the level starts over.
    if (auto* services = moxo::MoxoController::Instance()) services->onRemoteVarsUpdated.Raise();
    engine::Ref<MainFlowView> self(this);
    Retry();
    // Retry may take this view down, so the handle is tested before any member is used again.
    if (!self.Get()) return;
    const std::string current = AppController::LevelVariant();
    // Variant b selects button 1 and c button 2; other values fall back to button 0. The chosen
    // button turns grey and stops taking taps.
    const size_t chosen = current == "b" ? 1 : current == "c" ? 2 : 0;
    for (size_t i = 0; i < panelDebugButtons.size(); ++i) {
        auto* img = panelDebugButtons[i].Get();
        if (!img) continue;
        img->color = i == chosen ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
        if (auto* b = img->gameObject()->GetComponent<engine::ui::Button>())
            b->interactable = i != chosen;
    }
}

// Finds the image on first use and keeps it. A mode outside 0 to 2 leaves the picture as it was,
// and modes 0 and 1 share the hint picture.
void HintSkipIcon::Refresh() {
    if (!SecurePrefs::IsInitialized()) return;
    if (!image) image = gameObject()->GetComponent<engine::ui::Image>();
    auto* img = image.Get();
    const int32_t mode = MainFlowView::SkipMode();
    if (!img || mode < 0 || mode > 2) return;
    img->sprite = mode == 2 ? skip : hint;
}

// Follows the same rules as the icon, so picture and caption agree on the mode.
void HintSkipText::Refresh() {
    if (!SecurePrefs::IsInitialized()) return;
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();
    auto* t = text.Get();
    const int32_t mode = MainFlowView::SkipMode();
    if (!t || mode < 0 || mode > 2) return;
    t->text = mode == 2 ? "SKIP" : "HINT";
}

// The result sequence and what follows it are in main_result_sequence.cpp.

// ---- the template ----

namespace {

constexpr float kInkBarWidth = 280;
// Used both to inset the fill and to place the star marks; were the two to differ, the marks would
// no longer line up with the fill.
constexpr float kInkFillMargin = 7.5f;
// Where a star goes: the share of ink left at which it is lost (the first one never is).
constexpr float kInkStarThresholds[3] = {0, 0.33f, 0.66f};

// A small badge in a button's top right corner, with a label.
engine::ui::Text* Badge(const std::string& name, engine::ui::Button* button,
                        engine::GameObject** object, engine::Color color) {
    auto* rt = kit::Place(name, button, kit::anchor::kTopRight, {-18, -6}, {62, 32});
    // Lets taps pass through the badge to the button beneath it.
    kit::Panel(rt, style::art::kPanel, color)->raycastTarget = false;
    *object = rt->gameObject();
    // The label is returned and the badge object goes out through the pointer, because the refresh
    // methods toggle the object while the text is set separately.
    return kit::Label(kit::Fill("Text", rt, 3), style::kCaption);
}

engine::ui::Button* HintButton(const std::string& name, kit::Parent parent, engine::Vec2 at,
                               MainFlowView* view) {
    // Both layouts use the same handler, so a hint costs the same from either.
    auto* b = kit::Button(name, parent, kit::anchor::kBottomRight, at,
                          style::Icon("Art/UI/Button_hint.svg"), view, &MainFlowView::ShowHint);
    b->gameObject()->AddComponent<HintSkipIcon>();
    auto* caption = kit::Place("Caption", b, kit::anchor::kBottom, {0, -14}, {110, 28});
    kit::Label(caption, style::kCaption)->gameObject()->AddComponent<HintSkipText>();
    return b;
}

void BuildMainView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    // Created before the widgets, which bind its methods and are stored in its references as they
    // are made.
    auto* view = root.AddComponent<MainFlowView>();

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    view->buttonHome = kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                                   style::Icon("Art/UI/Button_home.svg"), view, &MainFlowView::Home)
                           ->gameObject();
    view->buttonRetry =
        kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                    style::Icon("Art/UI/Button_retry.svg"), view, &MainFlowView::Retry)
            ->gameObject();
    // The labels over the level take the touches meant for them, so no stroke starts there.
    auto* levelText = kit::Label(
        kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {200, 65}), style::kHeadline);
    levelText->raycastTarget = true;
    view->levelText = levelText;

    // The ink gauge: a frame, its fill, the percentage and a star mark where each star is lost.
    auto* panelInk =
        kit::Place("PanelInk", game, kit::anchor::kTop, {-20, -117.5f}, {kInkBarWidth, 34});
    // GroupOf looks for this component; without it RevealUnderOverlay returns early and the
    // controls stay hidden.
    panelInk->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    view->panelInk = panelInk->gameObject();
    kit::Picture(panelInk, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
    view->ink = kit::Gauge(kit::Fill("Fill", panelInk, kInkFillMargin), "Art/UI/InkBar_fill.svg");
    auto* inkText = kit::Label(
        kit::Place("InkText", panelInk, kit::anchor::kRight, {45, 0}, {80, 35}), style::kReading);
    inkText->raycastTarget = true;
    view->inkText = inkText;
    for (float share : kInkStarThresholds) {
        // The usable width is 280 - 2 * 7.5 = 265, so the marks stand at 7.5, 94.95 and 182.4 from
        // the left edge.
        const engine::Vec2 at{kInkFillMargin + (kInkBarWidth - 2 * kInkFillMargin) * share, 24};
        auto* star = kit::Place("InkStar", panelInk, kit::anchor::kLeft, at, {28, 28});
        // Update lights the marks by index, so they must be added from the lowest threshold to the
        // highest.
        view->inkStars.emplace_back(kit::Picture(star, "Art/UI/Star_filled.svg"));
    }

    // The countdown of the simulation clock.
    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -200}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);

    // The single hint button and its faces (skip modes 0 and 2).
    auto* hint = HintButton("ButtonHint", game, {-65, 75}, view);
    view->buttonHint = hint->gameObject();
    auto* watch = hint->gameObject()->AddComponent<ButtonWatchAds>();
    watch->button = hint;
    view->buttonHintWatchAds = watch;
    // Reused as the output of each Badge call, so it has to be stored in the view before the next
    // call overwrites it.
    engine::GameObject* face = nullptr;
    Badge("Free", hint, &face, style::palette::kConfirm)->text = Localization::GetText("free");
    view->buttonHintFree = face;
    view->hintQuantityText = Badge("Inventory", hint, &face, style::palette::kPlain);
    view->buttonHintInventory = face;
    view->buttonHintPriceText = Badge("Buy", hint, &face, style::palette::kCancel);
    view->buttonHintBuy = face;
    Badge("Video", hint, &face, style::palette::kCancel)->text = "AD";
    view->buttonHintVideo = face;

    // The hint-and-skip layout (skip mode 1).
    auto* both =
        kit::Place("PanelHintAndSkip", game, kit::anchor::kBottomRight, {-110, 75}, {200, 100});
    view->panelHintAndSkip = both->gameObject();
    auto* layoutHint = HintButton("ButtonHint", both, {-145, 50}, view);
    view->panelHintButtonHint = layoutHint->gameObject();
    view->panelHintQuantityText = Badge("Quantity", layoutHint, &face, style::palette::kPlain);
    view->panelHintQuantity = face;
    view->panelHintPriceText = Badge("Price", layoutHint, &face, style::palette::kCancel);
    view->panelHintPrice = face;
    kit::Button("ButtonSkip", both, kit::anchor::kBottomRight, {-45, 50},
                style::Icon("Art/UI/Button_skip.svg"), view, &MainFlowView::SkipLevel);
    // Hidden until Initialize finds skip mode 1.
    both->gameObject()->SetActive(false);

    // The way out to the other screens.
    view->buttonShop = kit::Button("ButtonShop", game, kit::anchor::kBottomLeft, {55, 75},
                                   style::Icon("Art/UI/Button_shop.svg"), view, &MainFlowView::Shop)
                           ->gameObject();
    view->buttonCosmetic =
        kit::Button("ButtonCosmetic", game, kit::anchor::kBottomLeft, {140, 75},
                    style::Icon("Art/UI/Button_cosmetic.svg"), view, &MainFlowView::Cosmetic)
            ->gameObject();
    view->buttonChallenge =
        kit::Button("ButtonChallenge", game, kit::anchor::kBottomLeft, {225, 75},
                    style::Icon("Art/UI/Button_challenge.svg"), view, &MainFlowView::Challenge)
            ->gameObject();

    // The hand that points at the hint button after a few retries; moved onto it each frame.
    auto* hand = kit::Place("TutorialHandHint", game, kit::anchor::kBottomRight, {-65, 75}, {1, 1});
    // The picture sits 80 above a 1 by 1 holder, so moving the holder onto the button leaves the
    // button itself uncovered.
    kit::Picture(kit::Place("Hand", hand, kit::anchor::kCenter, {0, 80}, {70, 70}),
                 "Art/UI/Hand.svg");
    view->tutorialHandHint = hand->gameObject();
    hand->gameObject()->SetActive(false);

    // Where the hint button and the coin counter move while the overlay home screen is up.
    view->panelNewMenu = kit::Fill("PanelNewMenu", root)->gameObject();

    // The coin counter under the home button, kept through the result so paid coins fly to it.
    view->panelCoins =
        counters::BuildCoinCounter(&root, kit::anchor::kTopLeft, {66, -158})->gameObject();
    view->panelKeys = BuildPanelKeys(game, kit::anchor::kTopLeft, {88, -210})->gameObject();
    // The race while the player is in it: the strip, or the button when the strip would cover
    // the level.
    auto* raceButton = BuildRaceFloatingButton(game, kit::anchor::kTopRight, {-60, -250});
    view->raceFloatingButton = raceButton->gameObject();
    auto* raceStrip = BuildRaceTrackInGame(game, kit::anchor::kTop, {40, -215}, true);
    // The strip needs the button to be able to hand over to it, so the button is built first.
    raceStrip->floatingButton = raceButton;
    view->raceTrackInGame = raceStrip->gameObject();
    raceButton->gameObject()->SetActive(false);

#if VEVED_DEV_PANEL
    BuildPanelDebug(root, view);
#endif

    // Shown when the level is won, before the next one.
    auto* result = kit::Place("PanelResult", root, kit::anchor::kCenter, {0, 60}, {410, 240});
    kit::Panel(result, style::art::kPanel);
    view->panelResult = result->gameObject();
    auto* title = kit::Place("ResultTitle", result, kit::anchor::kTop, {0, -47.5f}, {350, 60});
    view->resultLevelText = kit::Label(title, style::kTitle);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -110, 0 and 110, with the middle one 15 higher than its neighbours.
        const engine::Vec2 at{-110 + 110 * float(i), -20 + (i == 1 ? 15.f : 0.f)};
        auto* slot = kit::Place("Star", result, kit::anchor::kCenter, at, {85, 85});
        kit::Picture(slot, "Art/UI/Star_empty.svg");
        auto* filled = kit::Picture(kit::Fill("Filled", slot), "Art/UI/Star_filled.svg");
        // Keeps the filled picture and not the slot, so hiding it uncovers the empty star behind.
        view->resultStars.emplace_back(filled);
    }
    result->gameObject()->SetActive(false);
}

}  // namespace

void RegisterMainViewTemplate() {
    counters::RegisterTemplates();  // the effect that pays into the counter
    engine::Templates::Register(MainFlowView::kTemplate, BuildMainView);
}

}  // namespace veved::flows
