/*
 * Drives the hint button of an event level screen: which price face it wears, what a tap costs,
 * when the countdown shows and when the button wiggles. BuildEventHintPanel creates the objects
 * and the component, Setup prepares them for a level, and Update keeps them current until the
 * level is completed. A tap enters ShowHint, which takes the hint from stock, from coins or from a
 * rewarded advert; these routes meet in ShowHintInternal. The objects' active flags double as
 * state, read back through Shown.
 */
#include "modes/views/event_hint_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "menus/widgets/button_watch_ads.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

void Count(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

int32_t HintMode() { return RemoteVars::Get<int32_t>("hint", "mode"); }

void OkAlert(const char* title, const char* message) {
    if (auto* box =
            PopupAlert::Create(Localization::GetText(title), Localization::GetText(message)))
        box->AddAction(Localization::GetText("ok"), nullptr)->Show();
}

}  // namespace

// The hand needs all three conditions. With a remote limit of 5, level 5 after two retries gets
// it, while level 6, or a first retry, does not.
bool EventHintPanel::ShowsHand(int64_t level, int32_t retryCount, bool showHintOnRetry) {
    return retryCount >= 2 && !showHintOnRetry && level <= RemoteVars::Get<int32_t>("hint", "hand");
}

// Rounding up keeps the reading at 1 until the time is fully gone: 2.1 gives 3 and 0.2 gives 1.
// Negative time gives 0.
int32_t EventHintPanel::CountdownSeconds(float remaining) {
    return std::max(int32_t(std::ceil(remaining)), 0);
}

// Hand and button are switched before UpdateButtonHint runs, because it returns at once for a
// hidden button and places the hand only if that is already showing.
void EventHintPanel::Setup(int64_t level, int32_t retryCount) {
    Show(tutorialHandHint, ShowsHand(level, retryCount, GameController::showHintOnRetry));
    Show(buttonHint, true);
    if (auto* t = buttonHintPriceText.Get())
        t->text = std::to_string(RemoteVars::Get<int32_t>("hint", "price"));
    UpdateButtonHint();
}

// Picks the face in order of preference: stock, then coins, then advert. The later tests read the
// flags set just before them, so the three calls can't be swapped. With no hints and mode 0 the
// coin face shows; with no hints and another mode, the advert face.
void EventHintPanel::UpdateButtonHint() {
    if (!Shown(buttonHint)) return;
    Show(buttonHintInventory, AppController::Hints() > 0);
    Show(buttonHintBuy, HintMode() == 0 && !Shown(buttonHintInventory));
    Show(buttonHintVideo, !Shown(buttonHintInventory) && !Shown(buttonHintBuy));
    // Only the advert face needs an advert ready; a coin purchase must not wait for one.
    if (auto* w = buttonHintWatchAds.Get(); w && w->forceEnabled != !Shown(buttonHintVideo)) {
        w->forceEnabled = !Shown(buttonHintVideo);
        w->Refresh();
    }
    if (Shown(tutorialHandHint))
        if (auto* hand = tutorialHandHint.Get(); hand && buttonHint.Get())
            hand->SetPosition(buttonHint.Get()->position());
}

void EventHintPanel::Update() {
    auto* gc = GameController::Instance();
    if (gc && gc->IsCompleted()) return;
    if (engine::Input::GetPointer()) {
        playerIdleDuration = 0;
        if (auto* b = buttonHint.Get()) engine::tween::Kill(b);
    }
    const int64_t hints = AppController::Hints();
    if (hints != lastHints) {
        if (auto* t = hintQuantityText.Get()) t->text = std::to_string(hints);
        lastHints = hints;
    }
    UpdateButtonHint();

    auto* level = LevelController::Instance();
    // Out of time the level is being replayed: no "0" in between, as on the main screen.
    const bool counting = gc && level && level->IsSimulated() && !level->IsFinished() &&
                          gc->TimeRemaining() <= gc->SimulationMinResetDuration() &&
                          gc->TimeRemaining() > 0;
    Show(panelTimer, counting);
    if (counting)
        if (auto* t = panelTimerText.Get())
            t->text = std::to_string(CountdownSeconds(gc->TimeRemaining()));

    auto* dc = DrawController::Instance();
    // While a hint is drawn or the hand points, idle time does not even accumulate, as the
    // counting is inside UpdateIdleWiggle.
    if ((dc && dc->IsHintShown()) || Shown(tutorialHandHint)) return;
    UpdateIdleWiggle();
}

void EventHintPanel::UpdateIdleWiggle() {
    playerIdleDuration += engine::Time::deltaTime();
    engine::GameObject* target = buttonHint.Get();
    if (playerIdleDuration <= kIdleWiggleAfter || !target || engine::tween::IsTweening(target))
        return;
    auto seq = engine::tween::NewSequence();
    seq.Append(engine::tween::PunchRotation(target, -10, 0.1f, 10, 1));
    seq.Append(engine::tween::PunchRotation(target, 10, 0.1f, 10, 1));
    // Ties the sequence to the button, so Kill in Update can stop it and IsTweening above can see
    // it.
    seq.SetTarget(target);
    // Taking off the repeat instead of clearing the counter shortens later waits: with the limits
    // at 10 and 3, a wiggle at 10.1 leaves 7.1, so the next follows after about 3 more seconds.
    playerIdleDuration -= kIdleWiggleRepeat;
}

void EventHintPanel::ShowHint() {
    auto* dc = DrawController::Instance();
    // A tap while a hint is on screen ends here and costs nothing, unless the remote skip mode is
    // 2.
    if (dc && dc->IsHintShown() && RemoteVars::Get<int32_t>("skip", "mode") != 2)
        return OkAlert("hint", "no_hint");
    auto* level = LevelController::Instance();
    if (!level || !level->Metadata()) return OkAlert("error", "unknown_error");
    auto* app = AppController::Instance();
    if (!app) return;

    // Stock is used before coins or adverts, matching the face UpdateButtonHint shows. The hint
    // then reports a coin price of 0.
    if (AppController::Hints() > 0) {
        app->TrySpendHints(1, spend.levelClass, spend.purchaseName,
                           {{"mission_type", "Event"},
                            {"mission_name", spend.missionName},
                            {"level_num", Level()}});
        return ShowHintInternal(0);
    }
    if (HintMode() == 0) {
        const int32_t price = RemoteVars::Get<int32_t>("hint", "price");
        if (app->Coins() < price) return app->OpenShop();
        if (app->TrySpendCoins(price, "hint")) ShowHintInternal(price);
        return;
    }
    Count("tracker_hint_push");
    // The advert can outlast the screen, so the callback holds a Ref and draws the hint only if
    // the panel still exists. The watch is counted and the product returned either way.
    engine::Ref<EventHintPanel> self(this);
    AdvertPlacementArgs args;
    args.eventId = spend.eventId;
    app->ShowRewardedAd(
        spend.advertCaller,
        [self]() -> std::optional<platform::sdk::RewardRecord> {
            if (auto* p = self.Get()) p->ShowHintInternal(0);
            Count("tracker_hint_watch");
            return SpentHintProduct();
        },
        args);
}

// Common end of the three routes; price is the coins paid, 0 for stock or advert. Hiding the hand
// also lets the idle wiggle start again once the hint is gone.
void EventHintPanel::ShowHintInternal(int32_t price) {
    moxo::Tracker::Log("player.useHint",
                       {moxo::Tracker::PayloadBasic(), AppController::PayloadHint(price)});
    if (onHintUsed) onHintUsed(price);
    if (auto* dc = DrawController::Instance()) dc->Hint();
    Show(tutorialHandHint, false);
}

// ---- the template ----

namespace {

// A small badge in the button's top right corner, with a label.
engine::ui::Text* Badge(const std::string& name, engine::ui::Button* button,
                        engine::GameObject** object, engine::Color color) {
    auto* rt = kit::Place(name, button, kit::anchor::kTopRight, {-18, -6}, {62, 32});
    // The badge must not catch touches, or taps on it would miss the hint button beneath.
    kit::Panel(rt, style::art::kPanel, color)->raycastTarget = false;
    *object = rt->gameObject();
    return kit::Label(kit::Fill("Text", rt, 3), style::kCaption);
}

}  // namespace

EventHintPanel* BuildEventHintPanel(engine::GameObject& host, engine::GameObject& panel,
                                    EventHintPanel::Spend spend) {
    auto* p = host.AddComponent<EventHintPanel>();
    p->spend = std::move(spend);

    auto* timer = kit::Place("PanelTimer", &panel, kit::anchor::kTop, {0, -200}, {120, 90});
    p->panelTimer = timer->gameObject();
    p->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);

    auto* hint = kit::Button("ButtonHint", &panel, kit::anchor::kBottomRight, {-65, 75},
                             style::Icon("Art/UI/Button_hint.svg"), p, &EventHintPanel::ShowHint);
    kit::Label(kit::Place("Caption", hint, kit::anchor::kBottom, {0, -14}, {110, 28}),
               style::kCaption, Localization::GetText("hint"));
    p->buttonHint = hint->gameObject();
    auto* watch = hint->gameObject()->AddComponent<ButtonWatchAds>();
    watch->button = hint;
    p->buttonHintWatchAds = watch;
    // One variable receives each badge's object in turn, so it has to be stored in the panel
    // before the next Badge call.
    engine::GameObject* face = nullptr;
    p->hintQuantityText = Badge("Inventory", hint, &face, style::palette::kPlain);
    p->buttonHintInventory = face;
    p->buttonHintPriceText = Badge("Buy", hint, &face, style::palette::kCancel);
    p->buttonHintBuy = face;
    Badge("Video", hint, &face, style::palette::kCancel)->text = "AD";
    p->buttonHintVideo = face;

    // Moved onto the hint button each frame while shown.
    auto* hand =
        kit::Place("TutorialHandHint", &panel, kit::anchor::kBottomRight, {-65, 75}, {1, 1});
    // The picture hangs 80 above a tiny holder. UpdateButtonHint moves the holder onto the button,
    // which leaves the hand above it.
    kit::Picture(kit::Place("Hand", hand, kit::anchor::kCenter, {0, 80}, {70, 70}),
                 "Art/UI/Hand.svg");
    p->tutorialHandHint = hand->gameObject();
    hand->gameObject()->SetActive(false);
    return p;
}

}  // namespace veved::flows
