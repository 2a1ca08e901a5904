/*
 * Runs the screen of a boss level from its first heart to the way out, and builds the template
 * behind it. A failure or a retry goes to Retry, which spends a heart and restarts, offers the
 * revive, or shows the game-over panel. A win goes through ResultSequence to the roulette, whose
 * lit index sets the multiplier, then to PayCoins and back to the main levels. The hearts and the
 * revive flag are static and outlive the view, so ResetLives has to run before a new boss level
 * starts.
 */
#include "modes/views/boss_flow_view.h"

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flows/boss_flow.h"
#include "modes/views/roulette_controller.h"
#include "simulation/game_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;

namespace {

// Asks Has first, so a key without a remote value gives the fallback. Nothing is cached: two calls
// can differ if the remote values change between them.
int32_t RemoteInt(const char* key, int32_t fallback) {
    return brisvel::RemoteVars::Has(key) ? brisvel::RemoteVars::Get<int32_t>(key) : fallback;
}
// Counts the tries after the first one, not the hearts: ResetLives adds one, so the fallback of 1
// means 2 hearts.
int32_t FreeRetry() { return RemoteInt("BossLevel_FreeRetry", 1); }
int32_t ReviveAmount() { return RemoteInt("BossLevel_RVRetry_Amount", 3); }

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

}  // namespace

// Start must not call this: it also runs after the reload that a retry makes, and would hand the
// spent hearts back.
void BossFlowView::ResetLives() {
    lives.maxLives = lives.life = FreeRetry() + 1;
    hasBeenRetriedRV = false;
    lives.retryCount = 0;
}

// The sector labels and the payout both read this table, so they cannot disagree. Index 2 gives 4,
// while -1 or 5 falls outside and gives 1, which leaves the reward as it is.
int32_t BossFlowView::MultiplierAt(int32_t index) {
    constexpr int32_t kMultipliers[] = {2, 3, 4, 3, 2};
    return index >= 0 && index < 5 ? kMultipliers[index] : 1;
}

void BossFlowView::Start() {
    bossReward = RemoteInt("BossLevel_reward_coins", 250);
    SetShown(panelRetryRV, false);
    SetText(panelResultRewardText, brisvel::Extensions::Format(bossReward));
    SetText(levelText, std::to_string(Level()));
    // The callbacks below are stored in other objects and may run after this view is gone, so they
    // hold a Ref and look the view up on each call instead of capturing this.
    engine::Ref<BossFlowView> self(this);
    if (auto* gc = GameController::Instance())
        gc->customFailedRetry = [self] {
            if (auto* v = self.Get()) v->Retry();
        };
    // Until the roulette reports its first index, the reward label keeps the plain reward set
    // above.
    if (auto* roulette = panelResultRoulette.Get())
        roulette->onIndexChanged.Add([self](int32_t index) {
            if (auto* v = self.Get()) v->OnRouletteIndexChanged(index);
        });
    // Draws the static lives as they stand, so after a reload the player sees the hearts that are
    // left.
    DrawHearts();
}

void BossFlowView::Update() { UpdateCountdown(); }

// The level restarts only if SpendHeart succeeds. Otherwise it stays as it is and one of two
// panels takes over.
void BossFlowView::Retry() {
    if (SpendHeart()) return BaseFlowView::Retry();
    // The flag is set when the offer is made, not when the advert is watched, so a declined revive
    // is used up too. Running out of hearts again after a revive leads here.
    if (hasBeenRetriedRV) {
        forceHideTimer = true;
        SetShown(panelGameOver, true);
        PunchWindow(panelGameOverWindow);
    } else {
        hasBeenRetriedRV = true;
        StartRoutine(ReviveOffer());
    }
    // Reached with either panel, but not after a restart, which has already returned.
    HideFirstHeart();
}

engine::Routine BossFlowView::ReviveOffer() {
    forceHideTimer = true;
    // Set before the panel is shown, so the offer appears with the current amount.
    SetText(panelRetryRVText, "Get " + std::to_string(ReviveAmount()) + " more tries!");
    SetShown(panelRetryRV, true);
    PunchWindow(panelRetryRVWindow);
    co_await RevealGiveUp();
}

void BossFlowView::WatchRetryRewardedVideo() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<BossFlowView> self(this);
    app->ShowRewardedAd("BossFlowView.WatchRetryRewardedVideo",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            lives.maxLives = ReviveAmount();
                            // One above the maximum, because the Retry that follows goes through
                            // SpendHeart. With an amount of 3, life becomes 4 and the restarted
                            // level begins with 3 of 3. The hearts are static, so they are
                            // refilled even if the view has gone.
                            lives.life = lives.maxLives + 1;
                            if (auto* v = self.Get()) v->Retry();
                            return std::nullopt;
                        });
}

void BossFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

// Input stays off from the win until the delay is over, so nothing can be pressed between the two.
engine::Routine BossFlowView::ResultSequence() {
    Steps().disableInput();
    // Sent before the wait, so leaving during the delay does not lose it. The attempt number is
    // retryCount + 1, so a win without retries is attempt 1. The reward is the plain one, as no
    // multiplier has been chosen yet.
    ReportMission(platform::sdk::MissionStep::Completed, "Boss", std::nullopt, lives.retryCount + 1,
                  1, LevelCompleteReward(bossReward));
    co_await engine::Wait::For(kResultDelay);
    Steps().enableInput();
    if (auto* b = panelResultNoThanks.Get()) {
        b->SetActive(false);
        // Scale 0 is the starting point of the tween below, which grows the button to 1.
        b->SetLocalScale({0, 0});
    }
    SetShown(panelGame, false);
    SetShown(panelResult, true);  // the roulette starts with it
    PunchWindow(panelResultWindow);
    co_await engine::Wait::For(kGiveUpDelay);
    // Looked up again rather than kept from above, since the object may have gone during the
    // waits.
    if (auto* b = panelResultNoThanks.Get()) {
        b->SetActive(true);
        tw::Scale(b, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    }
}

void BossFlowView::OnRouletteIndexChanged(int32_t index) {
    // Kept for ClaimRewardMultiplier, so the label and the payment use the same number. A reward
    // of 250 at index 2 shows "GET x4" and 1000.
    currentMultiplier = MultiplierAt(index);
    SetText(panelResultGetText, "GET x" + std::to_string(currentMultiplier));
    SetText(panelResultRewardText, brisvel::Extensions::Format(bossReward * currentMultiplier));
}

void BossFlowView::ClaimRewardMultiplier() {
    // Must come before the advert: the callback reads currentMultiplier when the reward is
    // granted, so a wheel still turning could change what the player gets.
    if (auto* roulette = panelResultRoulette.Get()) roulette->Stop();
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<BossFlowView> self(this);
    app->ShowRewardedAd(
        "BossFlowView.ClaimRewardMultiplier",
        [self]() -> std::optional<platform::sdk::RewardRecord> {
            auto* v = self.Get();
            if (!v) return std::nullopt;
            v->watchedMultiplierRV = true;
            const int32_t paid = v->bossReward * v->currentMultiplier;
            v->StartRoutine(v->PayCoins(paid, "boss_reward"));
            // Records just the share that the advert added. With 250 at x3, 750 is paid and 500
            // goes into the record.
            return platform::sdk::RewardRecord{"", {{"coin", "coin", paid - v->bossReward}}};
        });
}

void BossFlowView::RejectRewardMultiplier() { StartRoutine(PayCoins(bossReward, "boss_reward")); }

void BossFlowView::BackToClassic() {
    Steps().disableInput();
    // Captures nothing of the view, because the callback clears the spawned objects and loads
    // another level, which the view need not survive.
    PanelFade::Show([] {
        // Outside the check for the controller, so input comes back even when there is no
        // controller to load the level.
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (auto* home = MainController::Instance())
            home->ReloadGameScene("main", AppController::CurrentLevel());
    });
}

// ---- the template ----

namespace {

// A dimmed cover over the whole screen with a window in the middle.
engine::ui::RectTransform* Popup(const std::string& name, engine::GameObject& root,
                                 engine::Vec2 size, engine::Ref<engine::GameObject>* panel,
                                 engine::Ref<engine::GameObject>* window) {
    auto* cover = kit::Fill(name, root);
    kit::Panel(cover, "", style::palette::kDim);
    *panel = cover->gameObject();
    auto* w = kit::Place("Window", cover, size);
    kit::Panel(w, style::art::kPanel);
    *window = w->gameObject();
    // Hidden from the start. The caller still fills the returned window, and Retry or
    // ResultSequence shows the panel through the Ref stored above.
    cover->gameObject()->SetActive(false);
    return w;
}

// The cast to BossFlowView is unchecked, so view must really be one. BuildBossView passes the
// component it has just added.
engine::ui::Button* Action(const std::string& name, engine::ui::RectTransform* window,
                           engine::Vec2 at, const style::ButtonLook& look, const std::string& text,
                           LivesFlowView* view, void (BossFlowView::*fn)()) {
    auto* b = kit::Button(name, window, kit::anchor::kBottom, at, look,
                          static_cast<BossFlowView*>(view), fn);
    if (auto* caption = kit::CaptionOf(b)) caption->text = text;
    return b;
}

}  // namespace

namespace {

void BuildBossView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    // Added before the panels, since the shared builders and the buttons below bind to it.
    auto* view = root.AddComponent<BossFlowView>();
    view->panelGame =
        BuildLivesGame(root, view, [](LivesFlowView& v) { v.ButtonRetry_OnClick(); })->gameObject();
    kit::Label(
        kit::Place("BossTitle", view->panelGame.Get(), kit::anchor::kTop, {0, -24}, {300, 34}),
        style::kCaption, Localization::GetText("boss_level_title"));
    BuildReviveOffer(root, view, [](LivesFlowView& v) {
        static_cast<BossFlowView&>(v).WatchRetryRewardedVideo();
    });

    // The result: the roulette of five sectors, what the multiplier pays, claim and no thanks.
    auto* w = Popup("PanelResult", root, {470, 520}, &view->panelResult, &view->panelResultWindow);
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {420, 50}), style::kPopupTitle,
               Localization::GetText("level_complete"));
    auto* wheel = kit::Place("Roulette", w, kit::anchor::kTop, {0, -140}, {440, 90});
    auto* roulette = wheel->gameObject()->AddComponent<RouletteController>();
    const char* faces[] = {"low", "mid", "high", "mid", "low"};
    // Five steps of 88 fill the wheel's 440, and a width of 82 leaves 6 between neighbours. The
    // faces follow the multipliers: low for 2, mid for 3, high for 4.
    for (int i = 0; i < 5; ++i) {
        auto* sector =
            kit::Place("Sector", wheel, kit::anchor::kLeft, {44 + 88 * float(i), 0}, {82, 80});
        kit::Picture(sector, std::string("Art/UI/Roulette_") + faces[i] + ".svg",
                     kit::Fit::Stretch);
        kit::Label(kit::Fill("Text", sector), style::kCaption,
                   "x" + std::to_string(BossFlowView::MultiplierAt(i)));
        auto* overlay = kit::Fill("Overlay", sector, 3);
        kit::Panel(overlay, "", style::palette::kDim)->raycastTarget = false;
        // Added in sector order, so an index means the same sector here and in MultiplierAt. A
        // different order would light one multiplier and pay another.
        roulette->overlays.emplace_back(overlay->gameObject());
    }
    view->panelResultRoulette = roulette;
    view->panelResultGetText = kit::Label(
        kit::Place("GetText", w, kit::anchor::kTop, {0, -215}, {300, 44}), style::kTitle);
    kit::Picture(kit::Place("Coin", w, kit::anchor::kTop, {-80, -275}, {48, 48}),
                 "Art/UI/Coin.svg");
    view->panelResultRewardText = kit::Label(
        kit::Place("RewardText", w, kit::anchor::kTop, {20, -275}, {160, 48}), style::kTitle);
    Action("ButtonClaim", w, {0, 130}, style::kConfirmButton, Localization::GetText("watch_ad"),
           view, &BossFlowView::ClaimRewardMultiplier);
    // Kept as an object because ResultSequence hides it and later lets it grow in.
    view->panelResultNoThanks =
        Action("ButtonNoThanks", w, {0, 55}, style::kCancelButton,
               Localization::GetText("no_thanks"), view, &BossFlowView::RejectRewardMultiplier)
            ->gameObject();

    // No hearts and no revive left: home, or on to the main levels.
    w = Popup("PanelGameOver", root, {430, 300}, &view->panelGameOver, &view->panelGameOverWindow);
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -60}, {380, 60}), style::kPopupTitle,
               Localization::GetText("game_over"));
    // Goes straight to BackToClassic without PayCoins, so a lost boss level pays nothing.
    Action("ButtonContinue", w, {0, 120}, style::kConfirmButton, Localization::GetText("next"),
           view, &BossFlowView::BackToClassic);
    auto* home = kit::Button("ButtonHome", w, kit::anchor::kBottom, {0, 50}, style::kCancelButton,
                             view, [](BossFlowView& v) { v.Home(); });
    if (auto* c = kit::CaptionOf(home)) c->text = Localization::GetText("home");
}

}  // namespace

// Has to run before a view is created under kTemplate.
void RegisterBossViewTemplate() {
    counters::RegisterTemplates();
    engine::Templates::Register(BossFlowView::kTemplate, BuildBossView);
}

}  // namespace veved::flows
