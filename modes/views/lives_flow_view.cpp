/*
 * Supplies the behaviour and layout that two heart-based level screens have in common. The counts
 * sit in a LivesState held by reference, so what SpendHeart changes here outlives the view. The
 * two builders fill the references first; DrawHearts, UpdateCountdown and RevealGiveUp then work
 * on them and skip whatever is null. Giving up leaves through SkipRevive and Home, while a win's
 * coins go through PayCoins, which ends in the AfterPayment hook for the derived screen.
 */
#include "modes/views/lives_flow_view.h"

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/views/main_flow_view.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace tw = engine::tween;
namespace style = brisvel::style;
using brisvel::Localization;

void LivesFlowView::PunchWindow(const engine::Ref<engine::GameObject>& window) {
    if (auto* w = window.Get())
        tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

void LivesFlowView::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own flag, not that of its parents; a null reference counts as hidden.
bool LivesFlowView::IsShown(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->activeSelf();
}

int64_t LivesFlowView::Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

// With maxLives 3 and life 2, hearts 0 and 1 are filled and heart 2 shows its empty picture.
// Hearts are added without clearing earlier ones, so call this once per panel.
void LivesFlowView::DrawHearts() {
    auto* parent = panelLives.Get();
    if (!parent) return;
    firstHeartIcon = {};
    for (int32_t i = 0; i < lives.maxLives; ++i) {
        auto* heart = kit::Place("Heart", parent, {52, 52});
        kit::Picture(heart, "Art/UI/Heart_empty.svg");
        auto* filled = kit::Fill("Filled", heart);
        kit::Picture(filled, "Art/UI/Heart_full.svg");
        filled->gameObject()->SetActive(i < lives.life);
        // Hearts empty from the right, so the first one is the last still filled when life is 1;
        // HideFirstHeart then blanks it.
        if (i == 0) firstHeartIcon = filled->gameObject();
    }
}

// Expects a heart to be left, as there is no lower bound here. From 2 hearts it returns true with
// 1 left; from 1 it returns false with none.
bool LivesFlowView::SpendHeart() {
    lives.life -= 1;
    lives.retryCount += 1;
    return lives.life > 0;
}

void LivesFlowView::HideFirstHeart() { SetShown(firstHeartIcon, false); }

void LivesFlowView::UpdateCountdown() {
    auto* gc = GameController::Instance();
    auto* level = LevelController::Instance();
    // Stays false until the time left falls to the minimum reset duration, so the earlier part of
    // a long simulation shows no number.
    const bool counting = gc && level && !forceHideTimer && level->IsSimulated() &&
                          !level->IsFinished() &&
                          gc->TimeRemaining() <= gc->SimulationMinResetDuration();
    SetShown(panelTimer, counting);
    if (counting)
        if (auto* t = panelTimerText.Get())
            t->text = std::to_string(MainFlowView::CountdownSeconds(gc->TimeRemaining()));
}

engine::Routine LivesFlowView::RevealGiveUp() {
    if (auto* b = panelRetryRVGiveUp.Get()) {
        // Hidden as well as shrunk, so it cannot be tapped during the wait; the zero scale is
        // where the later tween starts from.
        b->SetActive(false);
        b->SetLocalScale({0, 0});
    }
    co_await engine::Wait::For(kGiveUpDelay);
    // Looked up again after the wait, since the button may have been destroyed while the routine
    // was suspended.
    if (auto* b = panelRetryRVGiveUp.Get()) {
        b->SetActive(true);
        tw::Scale(b, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    }
}

void LivesFlowView::SkipRevive() {
    // Saved before the fade, so the progress does not depend on the cover callback running.
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    Steps().disableInput();
    engine::Ref<LivesFlowView> self(this);
    PanelFade::Show([self] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        // Home is virtual, so the derived screen's way out is taken.
        if (auto* v = self.Get()) v->Home();
    });
}

void LivesFlowView::Shop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void LivesFlowView::Cosmetic() {
    if (auto* app = AppController::Instance()) app->OpenCosmetic();
}

engine::Routine LivesFlowView::PayCoins(int64_t amount, std::string reason) {
    Steps().disableInput();
    // The balance changes before the coins fly: if the routine is dropped during the wait, the
    // animation is lost but not the money.
    if (auto* app = AppController::Instance()) app->AddCoins(amount, reason);
    if (auto* fx = CurrencyEffectController::Instance())
        fx->SpawnCoins(int32_t(amount), engine::Input::pointerPosition(), PanelCoins::Instance());
    co_await engine::Wait::For(kPayWait);
    // Input is back before the hook runs, so an AfterPayment that starts its own fade can lock it
    // afresh.
    Steps().enableInput();
    AfterPayment();
}

// ---- the parts of the templates both screens share ----

// The parts both heart screens lay out alike: the bar with home, retry, level and hearts, the
// countdown, the shop and cosmetics buttons and the coin counter. Shared with the challenge
// screen through this builder.
engine::ui::RectTransform* BuildLivesGame(engine::GameObject& root, LivesFlowView* view,
                                          void (*retry)(LivesFlowView&)) {
    // The retry action is passed in because the screens differ in it, while the home lambda
    // reaches the derived version through the virtual call.
    auto* game = kit::Fill("PanelGame", root);
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, [](LivesFlowView& v) { v.Home(); });
    kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_retry.svg"), view, retry);
    auto* level = kit::Label(kit::Place("LevelText", game, kit::anchor::kTop, {0, -68}, {200, 60}),
                             style::kHeadline);
    // Lets the label take touches, so a stroke does not start on it.
    level->raycastTarget = true;
    view->levelText = level;
    auto* hearts = kit::Place("PanelLives", game, kit::anchor::kTop, {0, -128}, {300, 56});
    auto* row = hearts->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    view->panelLives = hearts->gameObject();
    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -215}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    // Hidden until UpdateCountdown finds the last seconds running.
    timer->gameObject()->SetActive(false);
    kit::Button("ButtonShop", game, kit::anchor::kBottomLeft, {55, 75},
                style::Icon("Art/UI/Button_shop.svg"), view, &LivesFlowView::Shop);
    kit::Button("ButtonCosmetic", game, kit::anchor::kBottomLeft, {140, 75},
                style::Icon("Art/UI/Button_cosmetic.svg"), view, &LivesFlowView::Cosmetic);
    // Hangs from the root rather than the game panel, so hiding that panel leaves the counter in
    // view.
    counters::BuildCoinCounter(&root, kit::anchor::kTopLeft, {66, -158});
    return game;
}

// The revive offer: its text, the advert button and the give-up button.
void BuildReviveOffer(engine::GameObject& root, LivesFlowView* view,
                      void (*watch)(LivesFlowView&)) {
    auto* cover = kit::Fill("PanelRetryRV", root);
    kit::Panel(cover, "", style::palette::kDim);
    view->panelRetryRV = cover->gameObject();
    auto* w = kit::Place("Window", cover, {430, 340});
    kit::Panel(w, style::art::kPanel);
    view->panelRetryRVWindow = w->gameObject();
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {380, 50}), style::kPopupTitle,
               Localization::GetText("level_failed"));
    view->panelRetryRVText =
        kit::Label(kit::Place("Text", w, kit::anchor::kTop, {0, -125}, {380, 90}), style::kBody);
    auto* b = kit::Button("ButtonWatch", w, kit::anchor::kBottom, {0, 115}, style::kConfirmButton,
                          view, watch);
    if (auto* c = kit::CaptionOf(b)) c->text = Localization::GetText("watch_ad");
    // SkipRevive is virtual, so a pointer to it still calls an override in the derived screen.
    auto* giveUp = kit::Button("ButtonGiveUp", w, kit::anchor::kBottom, {0, 45},
                               style::kCancelButton, view, &LivesFlowView::SkipRevive);
    if (auto* c = kit::CaptionOf(giveUp)) c->text = Localization::GetText("no_thanks");
    view->panelRetryRVGiveUp = giveUp->gameObject();
    // Starts hidden; the derived screen shows it and starts RevealGiveUp.
    cover->gameObject()->SetActive(false);
}

}  // namespace veved::flows
