/*
 * Runs an event level screen from its title and hint button to the payment of a fixed reward.
 * Initialize picks the reward for the played level and keeps it in the view, where both the result
 * animation and the payment read it. A win starts ResultSequence, which records progress, swaps
 * the panels behind a fade and brings in the result piece by piece. Its Next Level and OK buttons
 * both call NextLevel, which pays once and then loads the following level or returns home. The
 * retry count is static, so it carries over from one screen to the next until a reward is paid or
 * it is reset.
 */
#include "modes/views/winter_flow_view.h"

#include <memory>

#include "app/app_controller.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "events/events.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flow_table.h"
#include "modes/flows/winter_flow.h"
#include "modes/views/event_hint_panel.h"
#include "modes/views/event_view_kit.h"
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

// Null for an empty reference, so callers test the result before touching alpha.
engine::ui::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& o) {
    return o.Get() ? o.Get()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

}  // namespace

// Odd levels up to 5 give 1, 2 and 3 hints, levels 2 and 4 give 20 and 30 coins, and 6 to 10 give
// 40 coins each. Over all ten levels that makes 6 hints and 250 coins.
WinterFlowView::Reward WinterFlowView::RewardFor(int64_t level) {
    switch (level) {
        case 1:
            return {kRewardHints, 1};
        case 2:
            return {kRewardCoins, 20};
        case 3:
            return {kRewardHints, 2};
        case 4:
            return {kRewardCoins, 30};
        case 5:
            return {kRewardHints, 3};
        default:
            return level >= 6 && level <= 10 ? Reward{kRewardCoins, 40} : Reward{};
    }
}

// The event's target value is the number of its last level. With a target of 10, level 9 is not
// the last, while 10 and anything above it are.
bool WinterFlowView::LastLevel(int64_t level) const {
    return Events::GetEvent(eventId).targetValue <= float(level);
}

// Runs before play, so the result panel already has its title when the win comes. The hint panel
// gets the retry count as it stands now; later retries reach it through the next Initialize.
void WinterFlowView::Initialize() {
    Show(panelGame, true);
    Show(panelResult, false);
    const int64_t level = PlayedLevel();
    const std::string title = Localization::GetText("level_title", {{"0", std::to_string(level)}});
    if (auto* t = resultLevelText.Get()) t->text = title;
    if (auto* t = levelText.Get()) t->text = title;
    if (auto* p = hintPanel.Get()) p->Setup(level, retryCount);
    const Reward r = RewardFor(level);
    rewardType = r.type;
    reward = r.amount;
}

void WinterFlowView::UpdateButtonHint() {
    if (auto* p = hintPanel.Get()) p->UpdateButtonHint();
}

void WinterFlowView::ShowHint() {
    if (auto* p = hintPanel.Get()) p->ShowHint();
}

void WinterFlowView::Shop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

// The attempt is counted before the base class restarts the level, so the new screen's Initialize
// sees the raised count.
void WinterFlowView::Retry() {
    retryCount += 1;
    BaseFlowView::Retry();
}

void WinterFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

// Spread over many frames by its co_await points. The widgets are looked up again through their
// references after the waits, since a raw pointer kept across a wait could outlive its object.
engine::Routine WinterFlowView::ResultSequence() {
    Steps().disableInput();
    // The flag is static, so the properties are sent once per run of the program. If the tracker
    // is not ready at this win, the flag stays false and a later win tries again.
    if (!isUserPropertiesInitialized && moxo::Tracker::IsReady()) {
        moxo::Tracker::UpdateUserProperties();
        isUserPropertiesInitialized = true;
    }
    // With stored progress 3, a win on level 4 adds 1, while a win on level 2 changes nothing.
    const int64_t level = PlayedLevel();
    const EventItem& event = Events::GetEvent(eventId);
    // Only a first completion moves the event on; a replay of a level done leaves it.
    if (event.GetProgress("level") < float(level)) event.IncrementProgress("level", 1, true);
    co_await engine::Wait::For(kResultPause);

    Steps().enableInput();
    // Nothing to capture: the Winter levels keep no picture.
    auto covered = std::make_shared<bool>(false);
    // The callback may run after this routine has ended, so it shares ownership of the flag
    // instead of pointing into the routine's frame. Hints are cleared in the same step.
    PanelFade::Show([covered] {
        *covered = true;
        if (auto* dc = DrawController::Instance()) dc->ClearHints();
    });
    // The raw pointer stays valid during the wait because covered lives in this routine's frame
    // and holds the flag.
    const bool* done = covered.get();
    co_await engine::Wait::Until([done] { return *done; });

    // There is no wait between here and the 0.3 s pause, so the panel swap, the cleanup and the
    // starting poses are all in place before another frame is drawn.
    PanelFade::Hide();
    Show(panelGame, false);
    Show(panelResult, true);
    Steps().clearSpawnedObjects();
    if (auto* dc = DrawController::Instance()) dc->ClearLines();
    // The level object is only switched off, not destroyed.
    if (auto* container = LevelController::Instance()) container->gameObject()->SetActive(false);
    const bool last = LastLevel(level);
    Show(buttonOk, last);
    Show(buttonNextLevel, !last);
    // Both buttons sit in the same place, so just one is shown. The choice is kept in a reference
    // because the button pops in much later.
    const engine::Ref<engine::GameObject> shownButton = last ? buttonOk : buttonNextLevel;
    // What is shrunk here is brought back by PopIn below, in the order title, reward, button, then
    // the extra objects.
    Shrink(shownButton.Get());
    Shrink(panelRewardTitle.Get());
    Shrink(panelReward.Get());
    Show(rewardCoin, rewardType == kRewardCoins);
    Show(rewardHint, rewardType == kRewardHints);
    if (auto* t = rewardText.Get()) t->text = std::to_string(reward);
    for (auto& o : animatedTransforms) Shrink(o.Get());
    // The ribbon stays invisible until its own animation starts, so it is not seen at rest first.
    if (auto* g = GroupOf(ribbonCompleted)) g->alpha = 0;
    co_await engine::Wait::For(0.3f);

    if (auto* r = ribbonCompleted.Get()) {
        // The resting scale is read before the ribbon is enlarged to 3, since the tween must end
        // on it.
        const engine::Vec2 end = r->localScale();
        r->SetLocalScale({3, 3});
        // The callback holds its own copy of the reference and not the view, and Show looks the
        // object up when the ribbon lands.
        engine::Ref<engine::GameObject> burst = confetti;
        tw::Scale(r, end, 0.3f).SetEase(tw::Ease::InQuad).OnComplete([burst] {
            Show(burst, true);
            Haptic();
        });
        // The fade takes 0.2 s and the scaling 0.3 s, so the ribbon is fully opaque before it
        // lands.
        if (auto* g = GroupOf(ribbonCompleted)) engine::tween::Fade(g, 1, 0.2f);
    }
    // Counted from the panel swap, the ribbon starts at 0.3 s, the sound plays at 0.4 s, the title
    // comes at 1.3 s, the reward at 1.4 s, the button at 1.9 s and the extra objects from 2.0 s
    // on.
    co_await engine::Wait::For(0.1f);
    if (soundComplete)
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(soundComplete);
    co_await engine::Wait::For(0.9f);
    PopIn(panelRewardTitle.Get());
    co_await engine::Wait::For(0.1f);
    PopIn(panelReward.Get());
    co_await engine::Wait::For(0.5f);
    PopIn(shownButton.Get());
    co_await engine::Wait::For(0.1f);
    // The list must not grow or shrink while this loop waits, as that would invalidate its
    // iterators. Inactive objects are passed over without using up a 0.1 s slot.
    for (auto& o : animatedTransforms) {
        if (!o.Get() || !o.Get()->activeInHierarchy()) continue;
        PopIn(o.Get());
        co_await engine::Wait::For(0.1f);
    }
    // Set only after the last piece has been started. NextLevel does not wait for it: a shown
    // result panel is enough.
    resultDone_ = true;
}

void WinterFlowView::NextLevel() {
    // Paid once, and only from the result panel: another way out pays nothing.
    if (leaving_ || !Shown(panelResult)) return;
    leaving_ = true;
    StartRoutine(NextLevelRoutine());
}

// Pays first, waits for the flying reward, then leaves. Input stays locked from here until the way
// out gives it back.
engine::Routine WinterFlowView::NextLevelRoutine() {
    Steps().disableInput();
    // Read before any wait, so the reward flies from where the player pressed.
    const engine::Vec2 from = engine::Input::pointerPosition();
    auto* app = AppController::Instance();
    auto* fx = CurrencyEffectController::Instance();
    platform::sdk::Product product;
    // Any type other than coins is paid as hints, so a new reward type needs its own branch here.
    if (rewardType != kRewardCoins) {
        if (app) app->AddHints(reward, eventId);
        if (fx) fx->SpawnHints(reward, from, PanelHints::Instance());
        product = {"hint", "booster", reward};
    } else {
        if (app) app->AddCoins(reward, eventId);
        if (fx) fx->SpawnCoins(reward, from, PanelCoins::Instance());
        product = {"coin", "coin", reward};
    }
    if (app) app->UpdateOAPlayerData();
    // The publisher's item-collected event has no call in our analytics stand-in yet; the
    // record is kept for it.
    paidRecord = platform::sdk::RewardRecord{"event_winter", {product}};
    // Progress is saved before the delay, so the save does not depend on the player staying for
    // the animation.
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    co_await engine::Wait::For(kPayDelay);

    // The next level begins with no retries counted. The payment above is done by then, and the
    // last level resets the count too.
    retryCount = 0;
    const int64_t level = PlayedLevel();
    if (LastLevel(level)) {
        // This path has no fade callback to unlock input, so it is done here before going home.
        Steps().enableInput();
        Home();
        co_return;
    }
    auto* gc = GameController::Instance();
    // The id is empty when there is no game controller; the ad call is made either way, and the
    // fade below starts without waiting for a result from it.
    const std::string id = gc ? gc->CurrentLevelID() : std::string();
    moxo::AdvertFacade::ShowInterstitialAd(nullptr, {id, "complete_level"}, eventId, "winter",
                                           eventId);
    // Class and level are copied into the callback, so it needs nothing from this view when it
    // runs. After level 3 it reloads the scene with level 4.
    const std::string levelClass = GameController::selectedGameClass;
    PanelFade::Show([levelClass, level] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        // The flag is static and would otherwise carry over into the next level.
        GameController::showHintOnRetry = false;
        if (auto* home = MainController::Instance()) home->ReloadGameScene(levelClass, level + 1);
    });
}

// ---- the template ----

namespace {

// Snowflakes over the top of the screen: the event's own look over the level.
void Snowfall(kit::Parent parent) {
    constexpr engine::Vec2 kFlakes[] = {{-220, -40}, {-150, -120}, {-70, -30},   {170, -45},
                                        {230, -135}, {110, -150},  {-240, -230}, {240, -260}};
    int i = 0;
    for (engine::Vec2 at : kFlakes) {
        // Sizes cycle through 22, 32 and 42, so the eight flakes differ without a size table.
        const float size = 22 + float(i++ % 3) * 10;
        auto* flake = kit::Place("Snowflake", parent, kit::anchor::kTop, at, {size, size});
        kit::Picture(flake, "Art/Events/Winter/Snowflake.svg")->color = {1, 1, 1, 0.8f};
    }
}

// Builds the play panel, the hidden result panel and the two reward counters under one root. The
// view is added first because the buttons bind to it and the hint panel takes its eventId.
void BuildWinterView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<WinterFlowView>();
    using V = WinterFlowView;

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    Snowfall(game);
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, &V::Home);
    kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_retry.svg"), view, &V::Retry);
    kit::Button("ButtonShop", game, kit::anchor::kBottomLeft, {55, 75},
                style::Icon("Art/UI/Button_shop.svg"), view, &V::Shop);
    // The labels over the level take the touches meant for them, so no stroke starts there.
    auto* levelText = kit::Label(
        kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {260, 65}), style::kHeadline);
    levelText->raycastTarget = true;
    view->levelText = levelText;
    view->hintPanel = BuildEventHintPanel(root, *game->gameObject(),
                                          {WinterFlow::kLevelClass, "Hint_Winter_Event", "Winter",
                                           view->eventId, "WinterFlowView.ShowHint"});

    // The result: the ribbon, the level, the reward and the way on.
    auto* result = kit::Place("PanelResult", root, kit::anchor::kCenter, {0, 40}, {430, 420});
    kit::Panel(result, style::art::kPanel);
    view->panelResult = result->gameObject();
    auto* ribbon = kit::Place("RibbonCompleted", result, kit::anchor::kTop, {0, 0}, {400, 90});
    // GroupOf looks for this group; without it the ribbon would still scale but not fade.
    ribbon->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    kit::Panel(ribbon, style::art::kPanel, style::palette::kConfirm)->raycastTarget = false;
    view->resultTitleText = kit::Label(kit::Fill("Text", ribbon, 8), style::kTitle,
                                       Localization::GetText("level_complete"));
    view->ribbonCompleted = ribbon->gameObject();
    // A child of the ribbon, so it takes on the ribbon's scale. It stays hidden until the ribbon's
    // tween completes.
    auto* burst = kit::Place("Confetti", ribbon, kit::anchor::kCenter, {0, 0}, {400, 90});
    constexpr engine::Vec2 kBits[] = {{-180, 40}, {-120, 60}, {120, 60}, {180, 40}, {0, 70}};
    for (engine::Vec2 at : kBits)
        kit::Picture(kit::Place("Flake", burst, kit::anchor::kCenter, at, {26, 26}),
                     "Art/Events/Winter/Snowflake.svg");
    view->confetti = burst->gameObject();
    burst->gameObject()->SetActive(false);
    view->resultLevelText =
        kit::Label(kit::Place("ResultLevelText", result, kit::anchor::kTop, {0, -105}, {380, 50}),
                   style::kHeadline);
    auto* rewardTitle =
        kit::Place("PanelRewardTitle", result, kit::anchor::kCenter, {0, 45}, {300, 40});
    kit::Label(rewardTitle, style::kBody, Localization::GetText("reward"));
    view->panelRewardTitle = rewardTitle->gameObject();
    auto* rewardPanel =
        kit::Place("PanelReward", result, kit::anchor::kCenter, {0, -20}, {220, 80});
    view->panelReward = rewardPanel->gameObject();
    // The coin and hint icons share one position, and ResultSequence shows the one that fits the
    // reward type.
    view->rewardCoin =
        kit::Picture(kit::Place("RewardCoin", rewardPanel, kit::anchor::kLeft, {40, 0}, {64, 64}),
                     "Art/UI/Coin.svg")
            ->gameObject();
    view->rewardHint =
        kit::Picture(kit::Place("RewardHint", rewardPanel, kit::anchor::kLeft, {40, 0}, {64, 64}),
                     "Art/UI/Button_hint.svg")
            ->gameObject();
    view->rewardText =
        kit::Label(kit::Place("RewardText", rewardPanel, kit::anchor::kRight, {-70, 0}, {130, 70}),
                   style::kTitle);
    auto* next = kit::Button(kit::Place("ButtonNextLevel", result, kit::anchor::kCenter, {0, -130},
                                        style::kConfirmButton.size),
                             style::kConfirmButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(next)) t->text = Localization::GetText("next");
    view->buttonNextLevel = next->gameObject();
    // OK calls the same method as Next Level; whether it goes on or returns home is decided there
    // by LastLevel.
    auto* ok = kit::Button(
        kit::Place("ButtonOk", result, kit::anchor::kCenter, {0, -130}, style::kConfirmButton.size),
        style::kConfirmButton, view, &V::NextLevel);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("ok");
    view->buttonOk = ok->gameObject();
    // The home button pops in last.
    auto* home = kit::Button("ButtonResultHome", result, kit::anchor::kBottomLeft, {70, 62},
                             style::Icon("Art/UI/Button_home.svg"), view, &V::Home);
    // Objects in this list pop in by list order, after the main button.
    view->animatedTransforms.emplace_back(home->gameObject());
    // Hidden until a win, which NextLevel relies on to refuse payment before then.
    result->gameObject()->SetActive(false);

    // Paid rewards fly to these counters, in the bottom row clear of the level's pipes.
    counters::BuildCoinCounter(&root, kit::anchor::kBottomLeft, {170, 75});
    counters::BuildHintCounter(&root, kit::anchor::kBottomRight, {-190, 75});
    view->soundComplete = engine::Audio::LoadClip("complete");
}

}  // namespace

// Registers the counters' templates along with the view's own, then the factory that makes a new
// WinterFlow per call.
void RegisterWinterView() {
    counters::RegisterTemplates();
    engine::Templates::Register(WinterFlowView::kTemplate, BuildWinterView);
    FlowTable::RegisterFlow(WinterFlow::kLevelClass, [] { return std::make_unique<WinterFlow>(); });
}

}  // namespace veved::flows
