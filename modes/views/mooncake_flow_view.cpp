/*
 * Runs the screen of an event played a day at a time: the ink gauge and stars during play, then
 * the result, the grand prize and the wait for the next day. BuildMooncakeView makes the screen in
 * code and hands its parts to the view. Completion starts ResultSequence, which stores the day
 * through RecordDay before it animates anything and then starts Countdown. The event's stored
 * timestamp links these steps: RecordDay sets it, Elapsed measures from it, and a watched advert
 * puts it back to zero so that the next day opens at once.
 */
#include "modes/views/mooncake_flow_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "events/event_item.h"
#include "events/events.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flow_table.h"
#include "modes/flows/mooncake_flow.h"
#include "modes/views/event_hint_panel.h"
#include "modes/views/event_view_kit.h"
#include "modes/views/main_flow_view.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "services/telemetry_extension.h"
#include "services/tracker.h"
#include "simulation/backdrop.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/ice.h"
#include "simulation/level_controller.h"
#include "simulation/veved_camera.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;

using namespace event_view;  // the steps every event screen takes alike

namespace {

constexpr const char* kBackground = "Art/Events/Mooncake_background.svg";

// A clip that did not load or a missing audio manager means silence, not an error.
void PlayClip(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

// The pair that UnlockItem needs for one cosmetic; the ids are string literals, so the pointers
// stay valid.
struct Prize {
    Cosmetics::Type type;
    const char* id;
};

// The grand prize, in the order it is paid.
constexpr Prize kGrandPrize[] = {
    {Cosmetics::Type::Pencil, "pencil-mooncake-boy"},
    {Cosmetics::Type::Veved, "veved-mooncake-boy"},
    {Cosmetics::Type::Glass, "glass-mooncake-boy"},
    {Cosmetics::Type::Pencil, "pencil-mooncake-girl"},
    {Cosmetics::Type::Veved, "veved-mooncake-girl"},
    {Cosmetics::Type::Glass, "glass-mooncake-girl"},
    {Cosmetics::Type::Pencil, "pencil-mooncake-goddess"},
    {Cosmetics::Type::Veved, "veved-mooncake-goddess"},
    {Cosmetics::Type::Glass, "glass-mooncake-goddess"},
};

}  // namespace

// ---- progress ----

int64_t MooncakeFlowView::Elapsed(const EventItem& event) {
    // Seconds since the stored start of the wait. With a timestamp of zero the whole clock reading
    // counts as elapsed, and that is how NextLevel ends the wait after an advert.
    return GameClock::TickSecondsNow() - event.GetProgressLong("timestamp");
}

int32_t MooncakeFlowView::RecordDay(const EventItem& event, int64_t day, int32_t stars,
                                    bool* paid) {
    // Cleared at the start, so a caller that keeps the flag between runs does not see an earlier
    // payment again.
    if (paid) *paid = false;
    const std::string dayKey = "level_" + std::to_string(day);
    // The day's old best has to be read before it is overwritten below, because the stamps are
    // worked out from the difference.
    const int64_t previous = event.GetProgressLong(dayKey);
    const int64_t best = std::max<int64_t>(previous, stars);
    // Only a day beyond the furthest one so far starts the wait and moves the progress. Replaying
    // a day that was already reached leaves the timestamp alone and does not make the player wait
    // longer.
    if (event.GetProgress("level") < float(day)) {
        event.SetProgressLong("timestamp", GameClock::TickSecondsNow(), false);
        event.SetProgress("level", float(day), false);
    }
    event.SetProgressLong(dayKey, best, false);
    // Only the improvement is added: going from 1 star to 3 gives 2 stamps, and a later replay
    // with 2 stars gives none. Playing one day over and over therefore cannot pile up stamps.
    const float stamps = event.IncrementProgress("stamp", float(best - previous), false);
    // The stamps stay above the threshold after the prize is paid, so the claimed mark is what
    // keeps later wins from paying it again.
    if (stamps >= float(kGrandPrizeStamps) && event.GetProgressLong("claimed") == 0) {
        event.SetProgressLong("claimed", 1, false);
        event.Complete();
        for (const Prize& p : kGrandPrize) Cosmetics::UnlockItem(p.type, p.id, "", true);
        // Nine items are unlocked but one of each type can be worn, so the goddess set is
        // equipped, after the loop has made it available.
        Cosmetics::UseItem(Cosmetics::Type::Pencil, "pencil-mooncake-goddess");
        Cosmetics::UseItem(Cosmetics::Type::Veved, "veved-mooncake-goddess");
        Cosmetics::UseItem(Cosmetics::Type::Glass, "glass-mooncake-goddess");
        if (paid) *paid = true;
    }
    // Saved at once: a day's stamps and a paid prize must not wait for some later save.
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    // Returns the best of the day and not the attempt, so a weaker replay still shows the stars
    // already earned.
    return int32_t(best);
}

std::string MooncakeFlowView::FormatCountdown(int64_t remaining) {
    // A wait that has already run over would give negative parts, so it is held at zero.
    remaining = std::max<int64_t>(remaining, 0);
    // For example 3725 seconds become 01:02:05. The hours are not cut at a day, so 90000 seconds
    // read 25:00:00.
    return fmt::format("{:02}:{:02}:{:02}", remaining / 3600, remaining % 3600 / 60,
                       remaining % 60);
}

// ---- the level screen ----

void MooncakeFlowView::Initialize() {
    Show(panelGame, true);
    Show(panelResult, false);
    // The event's level number is its day, and one title serves both the game and the result
    // panel.
    const int64_t day = PlayedLevel();
    const std::string title = Localization::GetText("day_level", {{"0", std::to_string(day)}});
    if (auto* t = resultLevelText.Get()) t->text = title;
    if (auto* t = levelText.Get()) t->text = title;
    // The hint panel gets the number of retries along with the day.
    if (auto* p = hintPanel.Get()) p->Setup(day, retryCount);

    // The event's sky in place of the level's backdrop; it goes with the level scene.
    if (auto* scene = gameObject()->scene())
        for (auto* root : scene->rootObjects())
            if (auto* backdrop = root->GetComponent<Backdrop>()) {
                backdrop->sprite = kBackground;
                background = root;
            }

    // The goddess colours and pencil are used whatever the player has equipped. They are looked up
    // once here, since UpdateTheme needs them on each frame.
    vevedColor = Cosmetics::GetVeved(kGoddessVeved).color;
    pencilSprite = Cosmetics::GetPencil(kGoddessPencil).LoadSprite();
    pencilInkColor = {0, 0, 0, 1};
    UpdateTheme();
}

// Runs from Initialize and again on each frame, so equipped colours or ink applied by other code
// in the meantime are replaced within a frame.
void MooncakeFlowView::UpdateTheme() {
    if (auto* cam = VevedCamera::Instance()) cam->SetColor(vevedColor);
    // The ice colour is a static, so this one write reaches the ice of the whole level.
    items::Ice::color = vevedColor;
    if (auto* home = MainController::Instance())
        if (auto* canvas = home->backgroundCanvas.Get()) canvas->SetActive(false);
    if (auto* dc = DrawController::Instance()) {
        if (auto* pencil = dc->pencil.Get()) pencil->sprite = pencilSprite;
        // Plain ink, whatever the equipped ink's effects.
        dc->isInkRainbow = false;
        dc->isInkShining = false;
        dc->SetInkColor(pencilInkColor);
    }
}

void MooncakeFlowView::Update() {
    // Placed before the check for completion, so the event's look also holds during the result.
    // The gauge and stars below stop changing once the level is completed.
    UpdateTheme();
    auto* gc = GameController::Instance();
    if (gc && gc->IsCompleted()) return;

    auto* level = LevelController::Instance();
    auto* meta = level ? level->Metadata() : nullptr;
    if (meta) {
        const float budget = meta->data.ink;
        auto* dc = DrawController::Instance();
        const float used = dc ? dc->InkUsed() : 0.0f;
        if (auto* slider = ink.Get()) {
            // A level without a finite budget gets an empty gauge instead of an infinite range.
            // The maximum is never below zero, which the clamp on the next line needs for its
            // bounds to be in order.
            slider->maxValue = std::isfinite(budget) ? std::max(budget, 0.0f) : 0.0f;
            // With a budget of 10 and 4 used the gauge stands at 6, and with 12 used it stops at
            // 0. It is set without notifying, as this is a display and not an input.
            slider->SetValueWithoutNotify(std::clamp(budget - used, 0.0f, slider->maxValue));
        }
        if (auto* t = inkText.Get()) t->text = MainFlowView::InkPercent(budget, used);
    }
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    // Stars light from the first on: with 2 received, indexes 0 and 1 are shown and index 2 is
    // hidden.
    for (size_t i = 0; i < inkStars.size(); ++i)
        if (auto* s = inkStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);
}

void MooncakeFlowView::OnDestroy() {
    // The equipped water's colour and the home screen's backdrop come back.
    AppController::ApplyVevedColor();
    if (auto* home = MainController::Instance())
        if (auto* canvas = home->backgroundCanvas.Get()) canvas->SetActive(true);
}

void MooncakeFlowView::Retry() {
    // Raised before the base class restarts the level. Initialize passes the count to the hint
    // panel, and ForceNextLevel sets it back to zero.
    retryCount += 1;
    BaseFlowView::Retry();
}

void MooncakeFlowView::Shop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void MooncakeFlowView::ShowHint() {
    if (auto* p = hintPanel.Get()) p->ShowHint();
}

void MooncakeFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

// Leaves one of three elements showing, the OK button, the next button or the waiting panel, and
// returns it so that the sequence can shrink it and bring it in later.
engine::GameObject* MooncakeFlowView::DetermineResultButtons() {
    const int64_t day = PlayedLevel();
    if (day >= kLastDay) {
        Show(buttonOk, true);
        Show(buttonNextLevel, false);
        Show(panelNextLevel, false);
        return buttonOk.Get();
    }
    Show(buttonOk, false);
    const EventItem& event = Events::GetEvent(eventId);
    const int64_t reached = int64_t(event.GetProgress("level"));
    // A day further on has been reached already, or the wait is over. Elapsed counts whole
    // seconds, so more than kDayWait - 1 is the same as the test for at least kDayWait in
    // Countdown and NextLevel.
    if (reached > day || Elapsed(event) > kDayWait - 1) {
        Show(panelNextLevel, false);
        Show(buttonNextLevel, true);
        return buttonNextLevel.Get();
    }
    Show(panelNextLevel, true);
    Show(buttonNextLevel, false);
    return panelNextLevel.Get();
}

engine::Routine MooncakeFlowView::ResultSequence() {
    moxo::MoxoController::DisableInput();
    // The mark is set only once the tracker was ready, so a later completion tries again.
    if (!isUserPropertiesInitialized && moxo::Tracker::IsReady()) {
        moxo::Tracker::UpdateUserProperties();
        isUserPropertiesInitialized = true;
    }
    auto* level = LevelController::Instance();
    // A finished day counts as one star when there is no flow to ask.
    const int32_t attempt = level && level->Flow() ? level->Flow()->GetStarReceived() : 1;
    // Stored before the first wait, so leaving during the animation loses neither the stars nor
    // the prize. The same call tells the sequence whether to open the prize window.
    resultStars = RecordDay(Events::GetEvent(eventId), PlayedLevel(), attempt, &grandPrizePaid);
    moxo::MoxoController::DisableInput();
    co_await engine::Wait::For(2);

    // Behind the cover the hints go; no picture is kept of an event day.
    auto covered = std::make_shared<bool>(false);
    PanelFade::Show([covered] {
        *covered = true;
        if (auto* dc = DrawController::Instance()) dc->ClearHints();
    });
    while (!*covered) co_await engine::Wait::NextFrame();
    // The cover is told to open before the panels are swapped, but there is no wait until the
    // buttons and stars are prepared, so the swap happens within the same frame.
    PanelFade::Hide();
    Show(panelGame, false);
    Show(panelResult, true);
    AppController::ClearSpawnedObjects();
    if (auto* dc = DrawController::Instance()) dc->ClearLines();
    if (auto* lc = LevelController::Instance()) lc->gameObject()->SetActive(false);
    engine::GameObject* element = DetermineResultButtons();
    // These are scaled to nothing now because PopIn brings them out later; left at full size they
    // would be seen before their turn.
    for (auto* o : {element, tapToClose.Get()})
        if (o) o->SetLocalScale({0, 0});
    for (auto& a : animatedTransforms)
        if (auto* o = a.Get()) o->SetLocalScale({0, 0});
    if (auto* r = ribbonCompleted.Get()) r->alpha = 0;
    co_await engine::Wait::For(0.3f);

    for (int32_t i = 0; i < resultStars && size_t(i) < stars.size(); ++i) {
        auto* star = stars[size_t(i)].Get();
        if (!star) continue;
        auto* o = star->gameObject();
        // The star shrinks from double size and its confetti follows on landing, while its glow
        // appears at once. The 0.2 s between stars is shorter than the 0.3 s shrink, so they
        // overlap.
        o->SetLocalScale({2, 2});
        star->alpha = 1;
        engine::Ref<engine::GameObject> burst =
            size_t(i) < confetti.size() ? confetti[size_t(i)] : engine::Ref<engine::GameObject>();
        tw::Scale(o, 1.0f, 0.3f).OnComplete([burst] {
            Show(burst, true);
            Haptic();
        });
        if (size_t(i) < starEffects.size()) Show(starEffects[size_t(i)], true);
        PlayClip(soundStar);
        co_await engine::Wait::For(0.2f);
    }

    if (auto* r = ribbonCompleted.Get()) {
        auto* o = r->gameObject();
        // The size to end at is read before the ribbon is enlarged to three times its scale.
        const engine::Vec2 end = o->localScale();
        o->SetLocalScale({3, 3});
        engine::Ref<engine::GameObject> last =
            confetti.empty() ? engine::Ref<engine::GameObject>() : confetti.back();
        tw::Scale(o, end, 0.3f).SetEase(tw::Ease::InQuad).OnComplete([last] {
            Show(last, true);
            Haptic();
        });
        engine::Ref<engine::ui::CanvasGroup> group = r;
        // The fade holds a reference to the group, since the tween may still run when the view is
        // gone. The getter then answers 1, the end value, and the setter does nothing.
        tw::To([group] { return group.Get() ? group.Get()->alpha : 1.0f; },
               [group](float a) {
                   if (auto* g = group.Get()) g->alpha = a;
               },
               1.0f, 0.2f);
    }
    co_await engine::Wait::For(0.1f);
    PlayClip(soundComplete);
    // Input has to be back before the prize window opens, because the sequence waits there until
    // the player presses its button.
    moxo::MoxoController::EnableInput();
    co_await engine::Wait::For(1);

    if (grandPrizePaid) {
        Show(windowCompleteCanvas, true);
        if (auto* w = windowComplete.Get()) {
            // The confetti and the clip are copied for the tween's callback, so it does not need
            // the view.
            engine::Ref<engine::GameObject> fx = windowCompleteConfetti;
            engine::AudioClipPtr clip = soundComplete;
            tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1)
                .SetEase(tw::Ease::OutBack)
                .OnComplete([fx, clip] {
                    PlayClip(clip);
                    Show(fx, true);
                });
        }
        while (Shown(windowCompleteCanvas)) co_await engine::Wait::NextFrame();
        co_await engine::Wait::For(0.5f);
    }

    PopIn(element);
    // Runs beside this sequence and ends at its first check if the waiting panel is not showing.
    StartRoutine(Countdown());
    // On the last day the OK button is the way out, so the tap to close is left away. On other
    // days it comes 1.5 s later, after the way on has been seen.
    if (Shown(buttonOk)) {
        co_await engine::Wait::For(0.1f);
    } else {
        co_await engine::Wait::For(1.5f);
        Show(tapToClose, true);
        PopIn(tapToClose.Get());
        Show(tapToCloseOverlay, true);
        co_await engine::Wait::For(0.1f);
    }
    for (auto& a : animatedTransforms) {
        auto* o = a.Get();
        // Parts that are switched off are passed over without spending their tenth of a second.
        if (!o || !o->activeSelf()) continue;
        PopIn(o);
        co_await engine::Wait::For(0.1f);
    }
    resultDone = true;
}

// Counts down for as long as the waiting panel is visible. Since the panel is asked again on each
// frame, hiding it or leaving the screen ends the loop.
engine::Routine MooncakeFlowView::Countdown() {
    for (;;) {
        auto* panel = panelNextLevel.Get();
        if (!panel || !panel->activeInHierarchy()) co_return;
        const int64_t elapsed = Elapsed(Events::GetEvent(eventId));
        // The waiting panel gives way to the next button. The text is still written once more, as
        // 00:00:00, and the loop ends on the following frame when it finds the panel hidden.
        if (elapsed >= kDayWait) {
            Show(panelNextLevel, false);
            Show(buttonNextLevel, true);
            PopIn(buttonNextLevel.Get());
        }
        if (auto* t = panelNextLevelTimerText.Get()) t->text = FormatCountdown(kDayWait - elapsed);
        co_await engine::Wait::NextFrame();
    }
}

// Hiding the window is the signal ResultSequence waits for; nothing else has to be told.
void MooncakeFlowView::CloseGrandPrize() { Show(windowCompleteCanvas, false); }

// Used by the next button and by the skip button in the waiting panel. The time decides what
// happens: after the wait the next day starts, before it an advert is offered.
void MooncakeFlowView::NextLevel() {
    if (leaving_) return;
    const EventItem& event = Events::GetEvent(eventId);
    if (Elapsed(event) >= kDayWait) return ForceNextLevel();
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<MooncakeFlowView> self(this);
    AdvertPlacementArgs args;
    args.eventId = eventId;
    // Copied because the view may be gone when the advert ends; the reward is written to the event
    // itself and holds either way.
    const std::string id = eventId;
    app->ShowRewardedAd(
        "MooncakeFlowView.NextLevel",
        [self, id]() -> std::optional<platform::sdk::RewardRecord> {
            // Zero makes the wait count as over, so the player who watched the advert is not held
            // up again if the screen closes before the next day loads.
            Events::GetEvent(id).SetProgressLong("timestamp", 0, false);
            if (auto* v = self.Get()) v->ForceNextLevel();
            return std::nullopt;
        },
        args);
}

// Goes on without looking at the wait, so callers must have settled that. The leaving mark stops a
// second press from starting a second change.
void MooncakeFlowView::ForceNextLevel() {
    if (leaving_) return;
    leaving_ = true;
    moxo::MoxoController::DisableInput();
    retryCount = 0;
    const int64_t day = PlayedLevel();
    // After the last day there is no further one to load, so the way leads home and the
    // interstitial is passed over.
    if (day >= kLastDay) return Home();
    auto* gc = GameController::Instance();
    moxo::AdvertFacade::ShowInterstitialAd(
        nullptr, {gc ? gc->CurrentLevelID() : std::string(), "complete_level"}, eventId, "mooncake",
        eventId);
    const std::string levelClass = GameController::selectedGameClass;
    // The level class and day are taken by value, so the callback does not read a view that the
    // reload may destroy.
    PanelFade::Show([levelClass, day] {
        moxo::MoxoController::EnableInput();
        AppController::ClearSpawnedObjects();
        GameController::showHintOnRetry = false;
        if (auto* home = MainController::Instance()) home->ReloadGameScene(levelClass, day + 1);
    });
}

// ---- the template ----

namespace {

constexpr float kInkBarWidth = 280;
constexpr float kInkFillMargin = 7.5f;
// Shares of the ink gauge, measured from its left end, at which the three stars are placed.
constexpr float kInkStarThresholds[3] = {0, 0.33f, 0.66f};

// Builds the screen and stores in the view the parts it changes later. The lists of stars, glows
// and confetti are filled in the same order, because the sequence reads them by one common index.
void BuildMooncakeView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<MooncakeFlowView>();
    using V = MooncakeFlowView;

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, &V::Home);
    kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_retry.svg"), view, &V::Retry);
    kit::Button("ButtonShop", game, kit::anchor::kBottomLeft, {55, 75},
                style::Icon("Art/UI/Button_shop.svg"), view, &V::Shop);
    // The day on a plate, readable over the event's sky; it takes the touches meant for it.
    auto* plate = kit::Place("PanelDay", game, kit::anchor::kTop, {0, -50}, {230, 66});
    kit::Panel(plate, style::art::kPanel);
    auto* levelText = kit::Label(kit::Fill("LevelText", plate, 4), style::kReading);
    levelText->raycastTarget = true;
    view->levelText = levelText;

    // The ink gauge: a frame, a slider's fill, the percentage and a star where each is lost.
    auto* panelInk =
        kit::Place("PanelInk", game, kit::anchor::kTop, {-20, -117.5f}, {kInkBarWidth, 34});
    kit::Picture(panelInk, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
    auto* fill = kit::Fill("Fill", panelInk, kInkFillMargin);
    kit::Picture(fill, "Art/UI/InkBar_fill.svg", kit::Fit::Stretch);
    // The slider serves as a gauge: Update sets its value, it moves the fill, and the player
    // cannot drag it.
    auto* slider = panelInk->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    view->ink = slider;
    auto* inkText = kit::Label(
        kit::Place("InkText", panelInk, kit::anchor::kRight, {45, 0}, {80, 35}), style::kReading);
    inkText->raycastTarget = true;
    view->inkText = inkText;
    for (float share : kInkStarThresholds) {
        // The fill is 280 - 2 * 7.5 = 265 wide, so the stars stand at 7.5, about 95 and about 182
        // from the left edge of the frame. Margin and width are used so that they follow the fill
        // and not the frame.
        const engine::Vec2 at{kInkFillMargin + (kInkBarWidth - 2 * kInkFillMargin) * share, 24};
        auto* star = kit::Place("InkStar", panelInk, kit::anchor::kLeft, at, {28, 28});
        view->inkStars.emplace_back(kit::Picture(star, "Art/UI/Star_filled.svg"));
    }

    auto* hints = BuildEventHintPanel(root, *game->gameObject(),
                                      {MooncakeFlow::kLevelClass, "Hint_Mooncake_Event", "Mooncake",
                                       MooncakeFlowView::kEventId, "MooncakeFlowView.ShowHint"});
    // The level id is asked for when the hint is used, not when the screen is built.
    hints->onHintUsed = [](int32_t) {
        auto* gc = GameController::Instance();
        const std::string id = gc ? gc->LevelID() : std::string();
        TelemetryExtension::TrackHintUsed(id, id, MooncakeFlow::kLevelClass);
    };
    view->hintPanel = hints;

    // Past the result: a tap anywhere goes home (the day's way on stays on the panel).
    auto* tap = kit::Place("TapToClose", root, kit::anchor::kBottom, {0, 120}, {400, 50});
    kit::Label(tap, style::kCaption, Localization::GetText("close"));
    view->tapToClose = tap->gameObject();
    tap->gameObject()->SetActive(false);
    // A button over the full screen with a fully transparent colour. It is made before the result
    // panel and so lies beneath it, which leaves the panel's own buttons their touches.
    auto* overlay = kit::Button(kit::Fill("TapToCloseOverlay", root),
                                {{0, 0}, nullptr, {1, 1, 1, 0}}, view, &V::Home);
    overlay->gameObject()->SetActive(false);
    view->tapToCloseOverlay = overlay->gameObject();

    // The result: the day, its stars, the ribbon and the way on.
    auto* result = kit::Place("PanelResult", root, kit::anchor::kCenter, {0, 60}, {430, 420});
    kit::Panel(result, style::art::kPanel);
    view->panelResult = result->gameObject();
    view->resultTitleText =
        kit::Label(kit::Place("ResultTitle", result, kit::anchor::kTop, {0, -50}, {380, 56}),
                   style::kTitle, Localization::GetText("event_popup_mooncake"));
    view->resultLevelText = kit::Label(
        kit::Place("ResultLevel", result, kit::anchor::kTop, {0, -100}, {300, 40}), style::kBody);
    for (int i = 0; i < 3; ++i) {
        // Gives (-110, 10), (0, 25) and (110, 10), a row with the middle star raised.
        const engine::Vec2 at{-110 + 110 * float(i), 10 + (i == 1 ? 15.f : 0.f)};
        auto* slot = kit::Place("Star", result, kit::anchor::kCenter, at, {85, 85});
        kit::Picture(slot, "Art/UI/Star_empty.svg");
        // The glow goes under the star it lights.
        auto* shine = kit::Place("StarEffect", slot, kit::anchor::kCenter, {0, 0}, {120, 120});
        kit::Picture(shine, "Art/Events/Mooncake_shine.svg");
        shine->gameObject()->SetActive(false);
        view->starEffects.emplace_back(shine->gameObject());
        auto* filled = kit::Fill("Filled", slot);
        kit::Picture(filled, "Art/UI/Star_filled.svg");
        // The filled star stays active and is hidden by its opacity alone; ResultSequence sets it
        // to 1 when the star's turn comes.
        auto* group = filled->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = 0;
        view->stars.emplace_back(group);
        auto* burst = kit::Place("Confetti", slot, kit::anchor::kTop, {0, 30}, {60, 30});
        kit::Picture(burst, "Art/Events/Mooncake_confetti.svg");
        burst->gameObject()->SetActive(false);
        view->confetti.emplace_back(burst->gameObject());
    }
    auto* ribbon = kit::Place("RibbonCompleted", result, kit::anchor::kTop, {0, 10}, {300, 56});
    kit::Panel(ribbon, style::art::kPanel, style::palette::kConfirm);
    kit::Label(kit::Fill("Text", ribbon, 4), style::kCaption,
               Localization::GetText("level_complete"));
    // A group on the ribbon lets its plate and its text fade in together.
    view->ribbonCompleted = ribbon->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* ribbonBurst = kit::Place("Confetti", ribbon, kit::anchor::kTop, {0, 20}, {120, 40});
    kit::Picture(ribbonBurst, "Art/Events/Mooncake_confetti.svg");
    ribbonBurst->gameObject()->SetActive(false);
    // Added after the three stars' confetti, since the sequence takes the last entry for the
    // ribbon.
    view->confetti.emplace_back(ribbonBurst->gameObject());

    // This button, the OK button and the waiting panel share one place at the bottom, as
    // DetermineResultButtons shows one of them at a time.
    auto* next =
        kit::Button(kit::Place("ButtonNextLevel", result, kit::anchor::kBottom, {0, 70}, {190, 70}),
                    style::kConfirmButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(next)) t->text = Localization::GetText("next");
    view->buttonNextLevel = next->gameObject();
    // Goes straight to ForceNextLevel, because on the last day there is no wait to check and no
    // advert to offer.
    auto* ok = kit::Button(kit::Place("ButtonOk", result, kit::anchor::kBottom, {0, 70}, {190, 70}),
                           style::kConfirmButton, view, &V::ForceNextLevel);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("ok");
    view->buttonOk = ok->gameObject();
    // The wait for the next day, and the advert that skips it.
    auto* wait = kit::Place("PanelNextLevel", result, kit::anchor::kBottom, {0, 70}, {400, 80});
    view->panelNextLevel = wait->gameObject();
    view->panelNextLevelTimerText = kit::Label(
        kit::Place("TimerText", wait, kit::anchor::kLeft, {100, 0}, {190, 60}), style::kTitle);
    auto* skip = kit::Button(
        kit::Place("ButtonSkip", wait, kit::anchor::kRight, {-95, 0}, style::kCancelButton.size),
        style::kCancelButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(skip)) t->text = "AD  " + Localization::GetText("next");
    // The three start hidden, so nothing shows until the result has decided between them.
    for (auto* o : {next->gameObject(), ok->gameObject(), wait->gameObject()}) o->SetActive(false);

    result->gameObject()->SetActive(false);

    // The grand prize: a window over everything until it is closed.
    auto* window = kit::Fill("WindowCompleteCanvas", root);
    // The dimmed panel fills the screen and is made after the other parts, so it lies over the
    // result until it is closed.
    kit::Panel(window, "", style::palette::kDim);
    view->windowCompleteCanvas = window->gameObject();
    auto* frame = kit::Place("WindowComplete", window, kit::anchor::kCenter, {0, 40}, {440, 460});
    kit::Panel(frame, style::art::kPanel);
    view->windowComplete = frame->gameObject();
    kit::Picture(kit::Place("Moon", frame, kit::anchor::kCenter, {0, 50}, {200, 200}),
                 "Art/Events/Mooncake_prize.svg");
    kit::Label(kit::Place("Title", frame, kit::anchor::kTop, {0, -50}, {400, 60}),
               style::kPopupTitle, Localization::GetText("mooncake2019_grand_prize"));
    auto* close = kit::Button(
        kit::Place("ButtonClose", frame, kit::anchor::kBottom, {0, 65}, style::kConfirmButton.size),
        style::kConfirmButton, view, &V::CloseGrandPrize);
    if (auto* t = kit::CaptionOf(close)) t->text = Localization::GetText("ok");
    auto* prizeBurst = kit::Place("Confetti", frame, kit::anchor::kTop, {0, 0}, {300, 80});
    kit::Picture(prizeBurst, "Art/Events/Mooncake_confetti.svg");
    prizeBurst->gameObject()->SetActive(false);
    // Kept by the view because the sequence shows it only when the window's opening punch has
    // ended.
    view->windowCompleteConfetti = prizeBurst->gameObject();
    window->gameObject()->SetActive(false);

    view->soundStar = engine::Audio::LoadClip("star");
    view->soundComplete = engine::Audio::LoadClip("complete");
}

}  // namespace

// Hands over the builder under the template's name; this has to happen before the screen is first
// asked for.
void RegisterMooncakeView() {
    engine::Templates::Register(MooncakeFlowView::kTemplate, BuildMooncakeView);
}

}  // namespace veved::flows
