/*
 * Takes a won event level from its completion to the next level or home, and builds the screen
 * both twins use. OnCompleted starts ResultSequence, which records the win, swaps the level for
 * the result panel behind a fade, pays the reward and then starts Countdown. The event's stored
 * "level" and "timestamp" tie the steps together: RecordProgress writes them, Elapsed turns the
 * timestamp into a wait, and the result control, the countdown and NextLevel all decide by that
 * wait. RecordProgress must therefore run before DetermineResultButtons. The template has to set
 * eventId before anything calls Event().
 */
#include "modes/views/event_day_flow_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/counters/panel_hints.h"
#include "economy/game_clock.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "events/events.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flow_table.h"
#include "modes/views/event_hint_panel.h"
#include "modes/views/event_view_kit.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;

using namespace event_view;  // the steps every event screen takes alike

namespace {

std::string LevelID() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevelID() : "";
}

// Averages corners 0 and 2, taken as diagonal, to get the centre: (10, 20) and (110, 60) give (60,
// 40). An object without a rect gives its own position, and null gives the zero vector.
engine::Vec2 ScreenPointOf(const engine::GameObject* go) {
    if (auto* rt = engine::ui::RectOf(go)) {
        auto c = rt->ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    return go ? go->position() : engine::Vec2{};
}

}  // namespace

// The grand prize carries no amount because its items come from the twin. A level outside 1 to 14
// keeps the coin kind with amount 0, so the result would show the coin picture next to a 0.
EventDayFlowView::Reward EventDayFlowView::RewardFor(int64_t level) {
    if (level >= 1 && level <= 13) return {Coins, kLevelReward};
    if (level == 14) return {GrandPrize, 0};
    return {Coins, 0};
}

std::string EventDayFlowView::CountdownText(int64_t elapsed) {
    // Clamped at both ends: a negative elapsed, as after a clock set back, still reads as one full
    // day, and anything past the day reads as zero. For example, 82,739 seconds elapsed leave
    // 3,661, which prints as 01:01:01.
    const int64_t left = std::clamp<int64_t>(kDaySeconds - elapsed, 0, kDaySeconds);
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left % 3600 / 60, left % 60);
}

const EventItem& EventDayFlowView::Event() const { return Events::GetEvent(eventId); }

int64_t EventDayFlowView::Elapsed() const {
    // The timestamp has to come from this same tick clock, as it does in RecordProgress; a stored
    // time from another clock would make the difference meaningless.
    return GameClock::TickSecondsNow() - Event().GetProgressLong("timestamp");
}

// Fixes the reward from the played level before play starts; ResultSequence and ClaimReward later
// read only rewardType and reward. The retry count goes to the hint panel here, so a retry shows
// its effect when the next view is initialized.
void EventDayFlowView::Initialize() {
    Show(panelGame, true);
    Show(panelResult, false);
    const int64_t level = PlayedLevel();
    const std::string title = Localization::GetText("level_title", {{"0", std::to_string(level)}});
    if (auto* t = levelText.Get()) t->text = title;
    if (auto* t = resultLevelText.Get()) t->text = title;
    if (auto* p = hintPanel.Get()) p->Setup(level, RetryCount());
    const Reward r = RewardFor(level);
    rewardType = r.type;
    reward = r.amount;
}

void EventDayFlowView::Retry() {
    // Raised before the base class retries. The counter sits behind the twin's pointer and not in
    // this object, so a view set up afterwards reads the new number.
    RetryCount() += 1;
    BaseFlowView::Retry();
}

void EventDayFlowView::ShowHint() {
    if (auto* p = hintPanel.Get()) p->ShowHint();
}

void EventDayFlowView::Shop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void EventDayFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

// Compares the played level with the stored one. With 4 stored, winning level 5 stores 5 and
// stamps the time; winning level 5 or 3 again changes neither, so a replay does not restart a wait
// that is already running.
void EventDayFlowView::RecordProgress() {
    const EventItem& event = Event();
    const int64_t level = PlayedLevel();
    // Only a first completion moves the event on and starts the day's wait.
    if (event.GetProgress("level") < float(level)) {
        event.IncrementProgress("level", 1, true);
        event.SetProgressLong("timestamp", GameClock::TickSecondsNow(), false);
    }
}

// Leaves one of three controls visible and returns it, so ResultSequence can shrink it and pop it
// in later. With a target of 14, level 14 gets OK. Below the target, a fresh win has just stamped
// the time and gets the countdown, while replaying an old level after the day has passed gets the
// next-level button at once.
engine::GameObject* EventDayFlowView::DetermineResultButtons() {
    if (Event().targetValue <= float(PlayedLevel())) {
        Show(buttonOk, true);
        Show(buttonNextLevel, false);
        Show(panelNextLevel, false);
        return buttonOk.Get();
    }
    Show(buttonOk, false);
    const bool waiting = Elapsed() < kDaySeconds;
    Show(panelNextLevel, waiting);
    Show(buttonNextLevel, !waiting);
    return waiting ? panelNextLevel.Get() : buttonNextLevel.Get();
}

// Input stays off from here until the reward has been claimed, so the player cannot leave between
// the win and the payment. The waits between steps set the rhythm of the animation.
engine::Routine EventDayFlowView::ResultSequence() {
    moxo::MoxoController::DisableInput();
    // The flag is static per twin class, so the update happens at most once per run of the program
    // for each event. If the tracker is not ready yet, the flag stays unset and a later win tries
    // again.
    if (!UserPropertiesInitialized() && moxo::Tracker::IsReady()) {
        moxo::Tracker::UpdateUserProperties();
        UserPropertiesInitialized() = true;
    }
    // Comes before the first wait, so the win is recorded even if the screen goes away during the
    // animation.
    RecordProgress();
    moxo::MoxoController::DisableInput();
    co_await engine::Wait::For(2);

    // Behind the cover the hint lines go; these modes keep no level picture.
    auto covered = std::make_shared<bool>(false);
    PanelFade::Show([covered] {
        if (auto* dc = DrawController::Instance()) dc->ClearHints();
        *covered = true;
    });
    // The wait looks at the flag through a raw pointer. This routine's own shared pointer keeps
    // the flag alive while it is suspended, and the fade's copy keeps it alive should the routine
    // end first.
    const bool* done = covered.get();
    co_await engine::Wait::Until([done] { return *done; });

    // No wait stands between this and the panel swap below, so the swap is made in the same step
    // in which the cover starts to lift.
    PanelFade::Hide();
    Show(panelGame, false);
    Show(panelResult, true);
    AppController::ClearSpawnedObjects();
    if (auto* dc = DrawController::Instance()) dc->ClearLines();
    if (auto* level = LevelController::Instance()) level->gameObject()->SetActive(false);
    // Must follow RecordProgress, whose timestamp decides the choice, and precede the shrinking,
    // so the chosen control is not seen at full size before its turn.
    engine::GameObject* control = DetermineResultButtons();
    for (auto* go : {control, panelRewardTitle.Get(), panelReward.Get(), tapToClose.Get()})
        Shrink(go);
    for (auto& o : animatedTransforms) Shrink(o.Get());
    Show(rewardCoin, rewardType == Coins);
    Show(rewardHint, rewardType == Hints);
    Show(rewardGrandPrize, rewardType == GrandPrize);
    if (auto* t = rewardText.Get()) {
        // The grand prize has amount 0, so its number is hidden instead of showing "0".
        t->gameObject()->SetActive(rewardType != GrandPrize);
        t->text = std::to_string(reward);
    }
    Show(confetti, false);
    if (auto* g = ribbonCompleted.Get()) g->alpha = 0;
    co_await engine::Wait::For(0.3f);

    if (auto* g = ribbonCompleted.Get()) {
        auto* ribbon = g->gameObject();
        // Read before the scale is set to 3, since this is the size the ribbon must come back to.
        // It shrinks to it in 0.3 s while fading in over 0.2 s, so it is fully opaque 0.1 s before
        // it lands and sets off the confetti.
        const engine::Vec2 end = ribbon->localScale();
        ribbon->SetLocalScale({3, 3});
        engine::Ref<engine::GameObject> burst = confetti;
        tw::Scale(ribbon, end, 0.3f).SetEase(tw::Ease::InQuad).OnComplete([burst] {
            if (auto* c = burst.Get()) {
                c->SetActive(true);
                tw::PunchScale(c, {0.4f, 0.4f}, 0.4f, 10, 1);
            }
            Haptic();
        });
        // The tween can outlive the screen, so it holds a reference that is looked up again on
        // each use. If the group is gone, the getter answers 1, the end value, and the setter does
        // nothing.
        engine::Ref<engine::ui::CanvasGroup> group(g);
        tw::To([group] { return group.Get() ? group.Get()->alpha : 1.0f; },
               [group](float a) {
                   if (auto* cg = group.Get()) cg->alpha = a;
               },
               1.0f, 0.2f)
            .SetTarget(ribbon);
    }
    co_await engine::Wait::For(0.1f);

    if (auto* audio = brisvel::AudioManager::Instance(); audio && soundComplete)
        audio->Play(soundComplete);
    // Together with the 0.1 s before the sound, this brings the reward title in one second after
    // the ribbon starts, about 0.7 s after it lands.
    co_await engine::Wait::For(0.9f);

    if (auto* t = panelRewardTitle.Get()) PopIn(t);
    co_await engine::Wait::For(0.1f);

    engine::Ref<EventDayFlowView> self(this);
    if (auto* r = panelReward.Get()) {
        // The reward is paid when the panel has finished popping in, so the coins start from a
        // panel already in view, and input comes back only after that. The other branch does the
        // same without a panel, so a missing one neither costs the reward nor leaves input off.
        PopIn(r).OnComplete([self] {
            if (auto* v = self.Get()) v->ClaimReward();
            moxo::MoxoController::EnableInput();
        });
    } else {
        ClaimReward();
        moxo::MoxoController::EnableInput();
    }
    co_await engine::Wait::For(0.5f);

    if (control) PopIn(control);
    StartRoutine(Countdown());
    // After the last level OK is the only way on, so the tap-to-close text stays shrunk and its
    // overlay stays off. Otherwise both appear 1.5 s after the control, which gives the player
    // time to notice it first.
    if (control && control == buttonOk.Get()) {
        co_await engine::Wait::For(0.1f);
    } else {
        co_await engine::Wait::For(1.5f);
        if (auto* t = tapToClose.Get()) PopIn(t);
        Show(tapToCloseOverlay, true);
        co_await engine::Wait::For(0.1f);
    }

    for (auto& o : animatedTransforms) {
        auto* go = o.Get();
        if (!go || !go->activeInHierarchy()) continue;
        PopIn(go);
        co_await engine::Wait::For(0.1f);
    }
    resultDone = true;
}

// Ends at once unless the waiting panel is visible, so ResultSequence can start it whichever
// control was chosen. Otherwise it refreshes the text each frame until the day is over.
engine::Routine EventDayFlowView::Countdown() {
    auto* panel = panelNextLevel.Get();
    if (!panel || !panel->activeInHierarchy()) co_return;
    for (;;) {
        // Read once per pass, so the swap of controls and the exit after the wait use the same
        // value. A fresh reading after the wait could pass the limit and end the routine before
        // the button had been shown.
        const int64_t elapsed = Elapsed();
        if (elapsed >= kDaySeconds) {
            Show(panelNextLevel, false);
            if (auto* b = buttonNextLevel.Get()) {
                b->SetActive(true);
                // This button was not the control that ResultSequence popped in, so it is put
                // straight to full size.
                b->SetLocalScale({1, 1});
            }
        }
        if (auto* t = panelNextLevelTimerText.Get()) t->text = CountdownText(elapsed);
        co_await engine::Wait::NextFrame();
        if (elapsed >= kDaySeconds) co_return;
    }
}

// Serves both the skip button and the next-level button. The time is checked at the tap, so a skip
// tapped just after the day has run out goes on without an advert.
void EventDayFlowView::NextLevel() {
    if (Elapsed() >= kDaySeconds) return ForceNextLevel();
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<EventDayFlowView> self(this);
    AdvertPlacementArgs args;
    args.eventId = Event().id;
    app->ShowRewardedAd(
        std::string(Twin().viewName) + ".NextLevel",
        [self]() -> std::optional<platform::sdk::RewardRecord> {
            auto* v = self.Get();
            if (!v) return std::nullopt;
            // Moves the start of the wait back to tick zero, so the stored wait is changed as well
            // as this one tap being let through. The view is looked up again first because the
            // advert may finish after it is gone.
            v->Event().SetProgressLong("timestamp", 0, false);
            v->ForceNextLevel();
            return std::nullopt;
        },
        args);
}

void EventDayFlowView::ForceNextLevel() {
    // A second tap, or a tap along with the advert's callback, must not ask for another
    // interstitial and another reload.
    if (leaving_) return;
    moxo::MoxoController::DisableInput();
    RetryCount() = 0;
    const int64_t level = PlayedLevel();
    // There is no level after the target, so nothing is loaded and the player goes home.
    if (Event().targetValue <= float(level)) return Home();
    leaving_ = true;
    moxo::AdvertFacade::ShowInterstitialAd(nullptr, {LevelID(), "complete_level"}, Event().id,
                                           Twin().interstitialMediation, Event().id);
    // The fade's callback runs later, when the view may already be gone, so it captures copies of
    // the class name and level number instead of this. It also turns back on the input that was
    // disabled above.
    const std::string levelClass = Twin().levelClass;
    // Both twins go through the home screen's reload, which waits for the old level to be
    // gone before the new one loads, so two levels' controllers never run side by side.
    PanelFade::Show([levelClass, level] {
        moxo::MoxoController::EnableInput();
        AppController::ClearSpawnedObjects();
        GameController::showHintOnRetry = false;
        if (auto* home = MainController::Instance()) home->ReloadGameScene(levelClass, level + 1);
    });
}

// Keeps no record of having paid, so each call pays again; ResultSequence calls it once, from one
// of two branches. The grand prize unlocks three items and puts them in use at once, while coins
// and hints go through the app's balance.
void EventDayFlowView::ClaimReward() {
    const EventDayTwin& twin = Twin();
    auto* app = AppController::Instance();
    if (rewardType == GrandPrize) {
        // The order must match the twin's grandPrize array: entry 0 is used as the glass, 1 as the
        // Veved item and 2 as the pencil.
        const Cosmetics::Type kinds[3] = {Cosmetics::Type::Glass, Cosmetics::Type::Veved,
                                          Cosmetics::Type::Pencil};
        for (int i = 0; i < 3; ++i) {
            Cosmetics::UnlockItem(kinds[i], twin.grandPrize[size_t(i)], twin.rewardName, true);
            Cosmetics::UseItem(kinds[i], twin.grandPrize[size_t(i)]);
        }
    } else if (app && (rewardType == Coins || rewardType == Hints)) {
        const engine::Vec2 from = ScreenPointOf(panelReward.Get());
        platform::sdk::Product product;
        if (rewardType == Coins) {
            // The balance changes before the flying coins are started, so the payment does not
            // depend on the effect being there.
            app->AddCoins(reward, eventId);
            if (auto* fx = CurrencyEffectController::Instance())
                fx->SpawnCoins(reward, from, PanelCoins::Instance());
            product = {"coin", "coin", reward};
        } else {
            app->AddHints(reward, eventId);
            if (auto* fx = CurrencyEffectController::Instance())
                fx->SpawnHints(reward, from, PanelHints::Instance());
            product = {"hint", "booster", reward};
        }
        app->UpdateOAPlayerData();
        // Only the received side is filled in, since the player gives nothing for a level reward.
        platform::sdk::VirtualPurchase collected;
        collected.name = twin.rewardName;
        collected.received = {twin.rewardName, {product}};
        collected.location = eventId;
        platform::sdk::Publisher().Purchase(collected);
    }
    // Stands outside the branches so that the unlocked grand prize is saved as well as coins and
    // hints.
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

// ---- the templates ----

namespace {

// What sets the twins' looks apart; texts, sizes and positions are shared. The accent colours the
// level title and the ribbon, and the decoration is used again for the confetti pieces.
struct Look {
    const char* decoration;  // the picture either side of the level title
    engine::Color accent;
};

// Builds the whole object tree in code and stores references to the parts that the view changes
// later. The level part and the result part are siblings under the root, so one can be hidden
// without the other.
void BuildEventDayView(engine::GameObject& root, EventDayFlowView* view, const Look& look) {
    using V = EventDayFlowView;
    kit::ScreenCanvas(root, kit::order::kScreen);
    const EventDayTwin& twin = view->Twin();
    // Event() looks the event up by this id, so progress, the wait and the reward record all
    // depend on it being set here.
    view->eventId = twin.eventId;

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, &V::Home);
    kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_retry.svg"), view, &V::Retry);
    kit::Button("ButtonShop", game, kit::anchor::kBottomLeft, {55, 75},
                style::Icon("Art/UI/Button_shop.svg"), view, &V::Shop);
    // The labels over the level take the touches meant for them, so no stroke starts there.
    auto* levelText = kit::Label(
        kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {240, 65}), style::kHeadline);
    levelText->raycastTarget = true;
    levelText->color = look.accent;
    view->levelText = levelText;
    for (float x : {-150.f, 150.f})
        kit::Picture(kit::Place("Decoration", game, kit::anchor::kTop, {x, -50}, {48, 48}),
                     look.decoration);
    EventHintPanel::Spend spend{twin.levelClass, twin.hintPurchaseName, twin.missionName,
                                twin.eventId, std::string(twin.viewName) + ".ShowHint"};
    view->hintPanel = BuildEventHintPanel(root, *game->gameObject(), spend);
    if (auto* b = view->hintPanel->buttonHint.Get())
        if (auto* button = b->GetComponent<engine::ui::Button>()) {
            // Removes the handlers the hint panel put on its button before adding the view's own,
            // which passes the tap on to the panel. Without the clearing, one tap could run both.
            button->onClick.Clear();
            kit::OnClick(button, view, &V::ShowHint);
        }

    // The coin counter stays through the result, so the paid coins fly to it.
    counters::BuildCoinCounter(&root, kit::anchor::kTopLeft, {66, -158});

    // The result.
    auto* result = kit::Fill("PanelResult", root);
    view->panelResult = result->gameObject();
    auto* window = kit::Place("Window", result, kit::anchor::kCenter, {0, -10}, {430, 520});
    kit::Panel(window, style::art::kPanel);
    auto* ribbon = kit::Place("RibbonCompleted", window, kit::anchor::kTop, {0, 10}, {320, 60});
    kit::Panel(ribbon, style::art::kPanel, look.accent);
    kit::Label(kit::Fill("Text", ribbon, 4), style::kCaption,
               Localization::GetText("level_complete"));
    view->ribbonCompleted = ribbon->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* burst = kit::Place("Confetti", ribbon, kit::anchor::kCenter, {0, 0}, {10, 10});
    for (int i = 0; i < 6; ++i) {
        // The six pieces stand at x = -150, -90, -30, 30, 90 and 150, with y switching between 55
        // and 65. They share one parent, so showing and punching that parent moves them as a
        // single burst.
        const float x = -150 + 60 * float(i);
        kit::Picture(
            kit::Place("Piece", burst, kit::anchor::kCenter, {x, 55 + 10 * float(i % 2)}, {26, 26}),
            look.decoration);
    }
    view->confetti = burst->gameObject();
    view->resultLevelText =
        kit::Label(kit::Place("ResultLevelText", window, kit::anchor::kTop, {0, -80}, {380, 55}),
                   style::kTitle);

    auto* rewardTitle =
        kit::Place("PanelRewardTitle", window, kit::anchor::kTop, {0, -140}, {300, 40});
    kit::Label(kit::Fill("Text", rewardTitle), style::kCaption, Localization::GetText("reward"));
    view->panelRewardTitle = rewardTitle->gameObject();
    auto* rewardPanel = kit::Place("PanelReward", window, kit::anchor::kTop, {0, -215}, {220, 100});
    kit::Panel(rewardPanel, style::art::kPanel, {1, 0.95f, 0.85f, 1});
    view->panelReward = rewardPanel->gameObject();
    // The coin and the hint picture share one spot; ResultSequence shows the one that fits the
    // reward type, or neither for the grand prize.
    view->rewardCoin =
        kit::Picture(kit::Place("RewardCoin", rewardPanel, kit::anchor::kLeft, {55, 0}, {60, 60}),
                     "Art/UI/Coin.svg")
            ->gameObject();
    view->rewardHint =
        kit::Picture(kit::Place("RewardHint", rewardPanel, kit::anchor::kLeft, {55, 0}, {60, 60}),
                     "Art/UI/Button_hint.svg")
            ->gameObject();
    auto* grand =
        kit::Place("RewardGrandPrize", rewardPanel, kit::anchor::kCenter, {0, 0}, {200, 90});
    kit::Picture(kit::Place("Gift", grand, kit::anchor::kLeft, {40, 0}, {70, 70}),
                 "Art/UI/Rewards/GiftBox.svg");
    kit::Label(kit::Place("Text", grand, kit::anchor::kRight, {-60, 0}, {110, 80}), style::kCaption,
               Localization::GetText("event_grand_prize"));
    view->rewardGrandPrize = grand->gameObject();
    view->rewardText =
        kit::Label(kit::Place("RewardText", rewardPanel, kit::anchor::kRight, {-65, 0}, {110, 60}),
                   style::kHeadline);

    // The way on: the countdown with its skip offer, the next level, or OK after the last.
    auto* next = kit::Place("PanelNextLevel", window, kit::anchor::kBottom, {0, 140}, {380, 160});
    view->panelNextLevel = next->gameObject();
    kit::Label(kit::Place("Caption", next, kit::anchor::kTop, {0, -20}, {360, 36}), style::kBody,
               Localization::GetText("event_next_level_in"));
    view->panelNextLevelTimerText = kit::Label(
        kit::Place("TimerText", next, kit::anchor::kTop, {0, -58}, {300, 46}), style::kHeadline);
    // A child of the countdown panel, so it disappears with it when the wait ends and the plain
    // next-level button takes over.
    auto* skip = kit::Button(
        kit::Place("ButtonSkip", next, kit::anchor::kBottom, {0, 30}, style::kCancelButton.size),
        style::kCancelButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(skip)) t->text = Localization::GetText("skip") + " (AD)";
    auto* nextButton = kit::Button(kit::Place("ButtonNextLevel", window, kit::anchor::kBottom,
                                              {0, 110}, style::kConfirmButton.size),
                                   style::kConfirmButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(nextButton)) t->text = Localization::GetText("next");
    view->buttonNextLevel = nextButton->gameObject();
    // Sits exactly where the next-level button does, which works because DetermineResultButtons
    // hides one whenever it shows the other.
    auto* ok = kit::Button(
        kit::Place("ButtonOk", window, kit::anchor::kBottom, {0, 110}, style::kConfirmButton.size),
        style::kConfirmButton, view, &V::Home);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("ok");
    view->buttonOk = ok->gameObject();

    // Under everything else of the result, so its buttons still take their taps.
    auto* overlay = kit::Fill("TapToCloseOverlay", result);
    overlay->gameObject()->SetSiblingIndex(0);
    // The button has alpha 0 and fills the result panel, so a tap beside the other buttons goes
    // home. It is switched off below until ResultSequence has brought in the control, so an early
    // tap cannot close the result.
    kit::OnClick(kit::Button(overlay, {{0, 0}, nullptr, {1, 1, 1, 0}}), view, &V::Home);
    view->tapToCloseOverlay = overlay->gameObject();
    overlay->gameObject()->SetActive(false);
    auto* tap = kit::Place("TapToClose", result, kit::anchor::kBottom, {0, 70}, {400, 40});
    kit::Label(kit::Fill("Text", tap), style::kBody, Localization::GetText("tap_to_close"));
    view->tapToClose = tap->gameObject();
    result->gameObject()->SetActive(false);
}

// Adds the concrete view, so the shared builder gets that twin's event, prize and names through
// the virtual Twin() while working on the base class.
template <class View>
void BuildTwin(engine::GameObject& root, const Look& look) {
    BuildEventDayView(root, root.AddComponent<View>(), look);
}

}  // namespace

// Needs to run before either template or level class is asked for. The template functions build a
// screen only when called, and the flow factories return a new rules object on each call, so no
// state passes from one level's rules to the next through them.
void RegisterEventDayViews() {
    counters::RegisterTemplates();  // the effect that pays into the counter
    engine::Templates::Register(ValentineFlowView::kTemplate, [](engine::GameObject& root) {
        BuildTwin<ValentineFlowView>(root, {"Art/UI/Heart_full.svg", {0.93f, 0.33f, 0.47f, 1}});
    });
    engine::Templates::Register(EasterFlowView::kTemplate, [](engine::GameObject& root) {
        BuildTwin<EasterFlowView>(root, {"Art/Items/EasterEgg1.svg", {0.36f, 0.62f, 0.30f, 1}});
    });
    FlowTable::RegisterFlow(ValentineFlow::kLevelClass,
                            [] { return std::make_unique<ValentineFlow>(); });
    FlowTable::RegisterFlow(EasterFlow::kLevelClass, [] { return std::make_unique<EasterFlow>(); });
}

}  // namespace veved::flows
