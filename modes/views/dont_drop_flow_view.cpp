/*
 * Runs the screen of a "don't drop" level, from its first layout through hints and timer to the
 * result panel and the way out. BuildDontDropView creates the objects and fills the view's fields;
 * Initialize then resets them for the current level. A win enters OnCompleted, which unlocks inks
 * and starts either PlainResult or InkResult; both swap the level for a panel behind the fade. The
 * panel's buttons lead to NextLevel, BonusReward or LeaveForCosmetics. NextLevel,
 * LeaveForCosmetics and Home share the leaving_ flag, so the first one to run decides where the
 * player goes.
 */
#include "modes/views/dont_drop_flow_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics/ink_ui.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_currency.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flow_table.h"
#include "modes/flows/dont_drop_flow.h"
#include "modes/views/challenge_screen_layout.h"
#include "modes/views/leave_challenge_level.h"
#include "modes/views/main_flow_view.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/rainbow_ui.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "simulation/veved_destroyer.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using brisvel::RemoteVars;

namespace {

constexpr const char* kClass = DontDropFlow::kLevelClass;
// The order matters: InkResult gives ink i to swatch i, and OnCompleted takes owning the first as
// owning all three.
constexpr const char* kShinyInks[] = {"ink-shiny-blue", "ink-shiny-pink", "ink-shiny-purple"};
constexpr const char* kRainbowInk = "ink-rainbow";

// Falls back to the static selection while there is no game controller, so the level number can be
// read before or after the controller's life.
int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

// An empty reference is ignored, so callers need no null checks of their own.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

// Reads the object's own switch, not its parents': a button switched on inside a hidden panel
// still counts as shown.
bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

// Works byte by byte. The cast is needed because std::toupper is undefined for negative values,
// which a plain char can hold in UTF-8 text.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// For a UI object, averages corners 0 and 2, taken as opposite ones, to get the centre: (100, 200)
// and (300, 260) give (200, 230). Other objects give their plain position, and null gives the
// origin.
engine::Vec2 ScreenPointOf(const engine::GameObject* go) {
    if (auto* rt = engine::ui::RectOf(go)) {
        auto c = rt->ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    return go ? go->position() : engine::Vec2{};
}

// Covers the screen and runs fn behind the cover; the flag turns true once it has run.
std::shared_ptr<bool> BehindCover(std::function<void()> fn) {
    // The flag is shared because the fade callback and the waiting routine can each outlive the
    // other. The cover isn't lifted here: fn has to call PanelFade::Hide itself.
    auto done = std::make_shared<bool>(false);
    PanelFade::Show([done, fn = std::move(fn)] {
        if (fn) fn();
        *done = true;
    });
    return done;
}

void HideLevel() {
    if (auto* level = LevelController::Instance()) level->gameObject()->SetActive(false);
}

void UnlockInks(const std::vector<const char*>& ids) {
    for (const char* id : ids) Cosmetics::UnlockItem(Cosmetics::Type::Ink, id, "", true);
}

}  // namespace

// Decides whether NextLevelRoutine reloads the game scene or returns to the challenges menu. The
// count is tested first, so nothing overrides the end of the list: with 20 levels, next = 21 is
// refused whatever the stars. Otherwise a star on the required main level, or a win below
// LevelPart2Completed, lets play go on.
bool DontDropFlowView::NextFollowsDirectly(int64_t won, int64_t next, int64_t count) {
    if (next > count) return false;
    return AppController::GetLevelStars("main", Part3UnlockLevelRequirement) > 0 ||
           won < LevelPart2Completed;
}

// Puts every panel into its starting state and reads the rewards afresh. Without an AppController
// the counter shows a total of 0.
void DontDropFlowView::Initialize() {
    const int64_t level = Level();
    auto* app = AppController::Instance();
    const int64_t count = app ? app->GetLevelCount(kClass) : 0;
    if (auto* t = levelText.Get()) t->text = std::to_string(level) + "/" + std::to_string(count);
    // Only level 1 shows the help, and not once the whole challenge is completed; without an
    // AppController it counts as not completed.
    Show(tutorial, level == 1 && !(app && app->IsChallengeCompleted(kClass)));
    Show(panelGame, true);
    Show(panelResult, false);
    Show(panelLevel10, false);
    Show(panelLevel20, false);
    Show(panelTimer, false);
    reward = RemoteVars::Get<int32_t>("game", "dont_drop_reward");
    bonusReward = RemoteVars::Get<int32_t>("game", "dont_drop_reward_video");
    if (auto* t = rewardText.Get()) t->text = std::to_string(reward);
    if (auto* t = bonusRewardText.Get())
        t->text =
            Upper(Localization::GetText("plus_coins", {{"0", std::to_string(bonusReward)}})) + "?";
    // Everything PopIn will grow starts at zero scale, or it would appear at full size as soon as
    // its panel is switched on.
    for (const auto* list : {&resultAnimatedTransforms, &panelLevel10AnimatedTransforms,
                             &panelLevel20AnimatedTransforms})
        for (const auto& o : *list)
            if (auto* go = o.Get()) go->SetLocalScale({0, 0});
    // The skip button is in none of those lists; PlainResult reveals it on its own, later.
    Show(buttonSkip, false);
    // Drops that reach the bottom stay in play for the whole level.
    if (auto* drain = VevedDestroyer::Instance()) drain->SetEnabled(false);
}

void DontDropFlowView::Start() {
    AppController::RemoveDontSpillBadge(AppController::GetDontSpillPartFromLevel(Level()));
}

// Undoes the switch made in Initialize, so a drain that outlives this view works again for
// whatever is played next.
void DontDropFlowView::OnDestroy() {
    if (auto* drain = VevedDestroyer::Instance()) drain->SetEnabled(true);
}

// Rounds up, so the count reaches 0 only when the time is really over: 2.1 shows 3, 0.2 shows 1.
// Negative times are held at 0.
void DontDropFlowView::UpdateTimer(float time) {
    Show(panelTimer, true);
    if (auto* t = panelTimerText.Get())
        t->text = std::to_string(std::max(int32_t(std::ceil(time)), 0));
}

void DontDropFlowView::HideTimer() { Show(panelTimer, false); }

void DontDropFlowView::HideTutorial() { Show(tutorial, false); }

void DontDropFlowView::PlayPopSound() {
    if (auto* audio = brisvel::AudioManager::Instance(); audio && soundPop) audio->Play(soundPop);
}

void DontDropFlowView::ShowHint() {
    // One hint per view: once it has been given, the button only opens a message and no advert is
    // asked for.
    if (isHintShown) {
        if (auto* box =
                PopupAlert::Create(Localization::GetText("hint"), Localization::GetText("no_hint")))
            box->AddAction(Localization::GetText("ok"), nullptr)->Show();
        return;
    }
    auto* app = AppController::Instance();
    if (!app) return;
    // The advert can end after this view is gone, so the callback holds a reference that it checks
    // rather than a bare this.
    engine::Ref<DontDropFlowView> self(this);
    app->ShowRewardedAd(
        "DontDropFlowView.ShowHint", [self]() -> std::optional<platform::sdk::RewardRecord> {
            auto* v = self.Get();
            auto* level = LevelController::Instance();
            // The cast gives null when there is no level or it runs another flow, and then Hint is
            // not called.
            auto* flow = dynamic_cast<DontDropFlow*>(level ? level->Flow() : nullptr);
            if (flow) flow->Hint();
            if (v) v->isHintShown = true;
            // Kept on the flow class, not on this view, so it survives the view being rebuilt. A
            // win and Home clear it; Retry leaves it set.
            DontDropFlow::showHintOnRetry = true;
            return platform::sdk::RewardRecord{"hint", {{"hint", "booster", 1}}};
        });
}

// Unlocks come before the panels, so the inks are already owned when a result offers them.
void DontDropFlowView::OnCompleted() {
    const int64_t level = Level();
    // Tests for "at least" this level plus a missing ink, so a player who won past the threshold
    // without the inks still gets them. The ink panels below need the exact level.
    if (level >= LevelInkShineUnlocked && !Cosmetics::HasItem(Cosmetics::Type::Ink, kShinyInks[0]))
        UnlockInks({kShinyInks[0], kShinyInks[1], kShinyInks[2]});
    if (level >= LevelInkRainbowUnlocked && !Cosmetics::HasItem(Cosmetics::Type::Ink, kRainbowInk))
        UnlockInks({kRainbowInk});
    DontDropFlow::showHintOnRetry = false;
    if (level == LevelInkShineUnlocked) StartRoutine(InkResult(10));
    else if (level == LevelInkRainbowUnlocked) StartRoutine(InkResult(20));
    else StartRoutine(PlainResult());
    retryCount = 0;
}

// Starts the visible items 0.1 s apart, in list order. Hidden ones are skipped without using up a
// slot: of five items with two hidden, the rest start at 0, 0.1 and 0.2 s. The panel has to be
// active before the call, since the test covers the parents too.
void DontDropFlowView::PopIn(const std::vector<engine::Ref<engine::GameObject>>& items,
                             float duration) {
    float delay = 0;
    for (const auto& o : items) {
        auto* go = o.Get();
        if (!go || !go->activeInHierarchy()) continue;
        engine::tween::Scale(go, 1.0f, duration)
            .SetEase(engine::tween::Ease::OutBack)
            .SetDelay(delay);
        delay += 0.1f;
    }
}

// Holds input for a second after the win, sets the buttons while the panel is still hidden, swaps
// level for panel behind the cover, then pops the items in.
engine::Routine DontDropFlowView::PlainResult() {
    Steps().disableInput();
    co_await engine::Wait::For(1);
    Show(buttonNextLevel, false);
    // The bonus advert is offered only when a hint was used. Otherwise its text and button go and
    // the plain next button takes their place, so the two choices never show together.
    if (!isHintShown) {
        if (auto* t = bonusRewardText.Get()) t->gameObject()->SetActive(false);
        Show(buttonWatchVideo, false);
        Show(buttonSkip, false);
        Show(buttonNextLevel, true);
    }
    engine::Ref<DontDropFlowView> self(this);
    auto covered = BehindCover([self] {
        // Input comes back inside the callback, once the screen is covered, so no tap reaches the
        // level between the win and its removal.
        Steps().enableInput();
        PanelFade::Hide();
        Steps().clearSpawnedObjects();
        HideLevel();
        if (auto* v = self.Get()) {
            Show(v->panelGame, false);
            Show(v->panelResult, true);
        }
    });
    // The routine holds the flag; the wait reads it plainly, capturing no owner.
    const bool* done = covered.get();
    co_await engine::Wait::Until([done] { return *done; });
    PopIn(resultAnimatedTransforms, 0.3f);
    // Waits for the slowest case, counting hidden items as well: the five built entries give 0.5 +
    // 0.3 = 0.8 s, by which time the last visible item has settled.
    co_await engine::Wait::For(0.1f * float(resultAnimatedTransforms.size()) + 0.3f);
    // True only on the bonus path. The way to decline then follows 1.5 s after the animation.
    if (Shown(buttonWatchVideo)) {
        co_await engine::Wait::For(1.5f);
        if (auto* skip = buttonSkip.Get()) {
            skip->SetActive(true);
            // Not handled by PopIn, so it is set to zero scale here before its own tween grows it.
            skip->SetLocalScale({0, 0});
            engine::tween::Scale(skip, 1.0f, 0.2f).SetEase(engine::tween::Ease::OutBack);
        }
    }
}

// Takes 10 for the shiny inks; any other value selects the rainbow panel. Unlike PlainResult it
// leaves panelResult hidden, which is how NextLevelRoutine knows that no coins are due.
engine::Routine DontDropFlowView::InkResult(int32_t which) {
    Steps().disableInput();
    engine::Ref<engine::GameObject> panel = which == 10 ? panelLevel10 : panelLevel20;
    if (which == 10) {
        const engine::Ref<InkUI>* swatches[] = {&panelLevel10RewardInk1, &panelLevel10RewardInk2,
                                                &panelLevel10RewardInk3};
        for (int i = 0; i < 3; ++i)
            if (auto* ink = swatches[i]->Get()) ink->Init(kShinyInks[i]);
        // The two texts share one position and so do the two buttons, so all four are hidden first
        // and just one matching pair is switched on.
        for (auto* o : {&panelLevel10TextGetReward, &panelLevel10ButtonGetReward,
                        &panelLevel10TextNextLevel, &panelLevel10ButtonNextLevel})
            Show(*o, false);
        // With a star on the required main level the next part is open and the button goes on;
        // without it the button leads to the cosmetics screen.
        const bool open = AppController::GetLevelStars("main", Part2UnlockLevelRequirement) > 0;
        Show(open ? panelLevel10TextNextLevel : panelLevel10TextGetReward, true);
        Show(open ? panelLevel10ButtonNextLevel : panelLevel10ButtonGetReward, true);
    } else if (auto* ink = panelLevel20RewardInk.Get()) {
        ink->Init(kRainbowInk);
    }
    co_await engine::Wait::For(1);
    engine::Ref<DontDropFlowView> self(this);
    auto covered = BehindCover([self, panel] {
        Steps().enableInput();
        PanelFade::Hide();
        Steps().clearSpawnedObjects();
        HideLevel();
        auto* v = self.Get();
        // By now the cover is lifting and the level is gone, so a missing view costs only the
        // panel and its sound.
        if (!v) return;
        Show(v->panelGame, false);
        Show(panel, true);
        if (auto* audio = brisvel::AudioManager::Instance(); audio && v->soundComplete)
            audio->Play(v->soundComplete);
    });
    const bool* done = covered.get();
    co_await engine::Wait::Until([done] { return *done; });
    PopIn(which == 10 ? panelLevel10AnimatedTransforms : panelLevel20AnimatedTransforms, 0.3f);
}

// Adds the bonus to the pending reward rather than paying it at once; NextLevelRoutine then pays
// the sum in one go. If reward is 20 and bonusReward 40, the text turns to 60 and 60 coins are
// added.
void DontDropFlowView::BonusReward() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<DontDropFlowView> self(this);
    AdvertPlacementArgs args;
    args.quantity = bonusReward;
    app->ShowRewardedAd(
        "DontDropFlowView.BonusReward",
        [self]() -> std::optional<platform::sdk::RewardRecord> {
            auto* v = self.Get();
            // Without the view there is no pending reward to raise, so no reward record is
            // returned.
            if (!v) return std::nullopt;
            v->reward += v->bonusReward;
            if (auto* t = v->rewardText.Get()) t->text = std::to_string(v->reward);
            v->NextLevel();
            return platform::sdk::RewardRecord{"bonus_reward",
                                               {{"coin", "virtual_currency", v->reward}}};
        },
        args);
}

void DontDropFlowView::NextLevel() {
    // A second tap, or a tap after another exit was chosen, must not start the routine again, or
    // the coins would be paid twice.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(NextLevelRoutine());
}

// Pays, saves, lets the coins fly, then picks the next scene. Saving follows AddCoins so that the
// payment is part of what is stored.
engine::Routine DontDropFlowView::NextLevelRoutine() {
    Steps().disableInput();
    // Only the plain result pays. From an ink panel this is false, which skips both the coins and
    // the wait for them.
    const bool paid = Shown(panelResult);
    if (paid) {
        if (auto* app = AppController::Instance()) app->AddCoins(reward, "challenge_dont_drop");
        // Just the visual: the balance has already changed above, so a missing effect controller
        // loses no coins.
        if (auto* fx = CurrencyEffectController::Instance())
            fx->SpawnCoins(reward, ScreenPointOf(panelReward.Get()), PanelCoins::Instance());
    }
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    if (paid) co_await engine::Wait::For(1.5f);
    const int64_t won = Level();
    const int64_t next = AppController::GetLevelCurrent(kClass);
    auto* app = AppController::Instance();
    const int64_t count = app ? app->GetLevelCount(kClass) : 0;
    if (NextFollowsDirectly(won, next, count)) {
        // Has to be set before the reload, which is what brings up the chosen level.
        GameController::SetGameInfo(kClass, next);
        retryCount = 0;
        // Neither callback in this routine captures the view, so both can finish even if it is
        // destroyed while the screen fades.
        PanelFade::Show([] {
            Steps().enableInput();
            Steps().clearSpawnedObjects();
            if (auto* home = MainController::Instance()) home->ReloadGameScene();
        });
        co_return;
    }
    PanelFade::Show([] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (Steps().isLoaded(scenes::kGame)) Steps().unload(scenes::kGame);
        // The target tab is set before the menu scene is loaded, so that it is there when the menu
        // reads it.
        ChallengesController::tabTarget = 1;
        Steps().load(scenes::kChallenges);
    });
}

// Leaves without paying coins or saving. The game scene is unloaded behind the cover, and only if
// it is loaded, before the cosmetics scene comes in.
void DontDropFlowView::LeaveForCosmetics() {
    if (leaving_) return;
    leaving_ = true;
    MainFlowView::ResetRetryCounter();
    Steps().disableInput();
    PanelFade::Show([] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (Steps().isLoaded(scenes::kGame)) Steps().unload(scenes::kGame);
        if (auto* home = MainController::Instance()) home->StartEnumerator();
        Steps().load(scenes::kCosmetic);
    });
}

// Grants nothing itself: OnCompleted has already unlocked the inks, so claiming them only opens
// the screen where they can be tried.
void DontDropFlowView::GetShineReward() { LeaveForCosmetics(); }
void DontDropFlowView::GetRainbowReward() { LeaveForCosmetics(); }

void DontDropFlowView::Home() {
    if (leaving_) return;
    leaving_ = true;
    DontDropFlow::showHintOnRetry = false;
    auto* level = LevelController::Instance();
    // Reported only for a level still in play, so going home from a won level doesn't count as
    // giving up.
    if (level && !level->IsFinished() && level->Flow()) level->Flow()->OnAbandoned();
    retryCount = 0;
    LeaveChallengeLevel(ChallengesController::TabDontSpill);
}

// Only adds to the count, which a win, Home or moving straight to the next level sets back to 0;
// the restart itself is left to BaseFlowView.
void DontDropFlowView::Retry() {
    retryCount += 1;
    BaseFlowView::Retry();
}

// ---- the template ----

namespace {

// Builds one ink sample with its liquid, rainbow strip and shine star, and hands all three to
// InkUI, whose Init is later given the ink to show.
InkUI* Swatch(const std::string& name, kit::Parent parent, engine::Vec2 at) {
    auto* rt = kit::Place(name, parent, kit::anchor::kCenter, at, {90, 90});
    auto* swatch = rt->gameObject()->AddComponent<InkUI>();
    auto* liquid = kit::Picture(kit::Fill("Liquid", rt, 8), style::art::kPanel, kit::Fit::Stretch);
    swatch->liquid = liquid;
    auto* holder = kit::Fill("Rainbow", rt, 8);
    auto* rainbow = holder->gameObject()->AddComponent<RainbowUI>();
    // The strip is 160 wide and set 80 from the left edge, so with a centred pivot it starts flush
    // with its holder and runs on past the right side.
    rainbow->rainbow = kit::Place("Strip", holder, kit::anchor::kLeft, {80, 0}, {160, 74});
    kit::Picture(rainbow->rainbow.Get(), "Art/Cosmetics/Inks/ink-rainbow.svg", kit::Fit::Stretch);
    swatch->rainbow = rainbow;
    auto* shine = kit::Place("Shine", rt, kit::anchor::kTopRight, {-14, -14}, {28, 28});
    kit::Picture(shine, "Art/UI/Star_filled.svg");
    swatch->shine = shine->gameObject();
    return swatch;
}

engine::ui::Text* Caption(const std::string& name, kit::Parent parent, engine::Vec2 at,
                          engine::Vec2 size, const style::TextStyle& s, const std::string& text) {
    return kit::Label(kit::Place(name, parent, kit::anchor::kCenter, at, size), s, text);
}

// Creates all panels once and wires them to the view. The order in which items join an animated
// list is the order in which PopIn brings them up, so moving an add call changes the animation.
void BuildDontDropView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<DontDropFlowView>();
    using V = DontDropFlowView;

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    layout::HomeButton(game, view, &V::Home);
    layout::RetryButton(game, view, &V::Retry);
    view->levelText = layout::LevelText(game);
    auto* hint = kit::Button("ButtonHint", game, kit::anchor::kBottomRight, {-65, 75},
                             style::Icon("Art/UI/Button_hint.svg"), view, &V::ShowHint);
    kit::Label(kit::Place("Caption", hint, kit::anchor::kBottom, {0, -14}, {110, 28}),
               style::kCaption, Localization::GetText("hint"));

    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -130}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);

    // The first level's overlay: a hand over the first thing to tap and a line of help.
    auto* tut = kit::Place("Tutorial", game, kit::anchor::kTop, {0, -170}, {460, 90});
    // Lets taps pass through the help panel to the level behind it.
    kit::Panel(tut, style::art::kPanel)->raycastTarget = false;
    kit::Label(kit::Fill("Text", tut, 12), style::kBody,
               Localization::GetText("dont_drop_tutorial"));
    view->tutorial = tut->gameObject();

    // The plain result.
    auto* result = layout::ResultPanel("PanelResult", root, {430, 420});
    view->panelResult = result->gameObject();
    // Returns the transform it was given, so an item can be placed, listed and turned into a
    // button in one expression.
    auto add = [&](std::vector<engine::Ref<engine::GameObject>>& list,
                   engine::ui::RectTransform* rt) {
        list.emplace_back(rt->gameObject());
        return rt;
    };
    auto& pop = view->resultAnimatedTransforms;
    add(pop, layout::ResultTitle(result, 380, Localization::GetText("level_complete")));
    auto* rewardPanel =
        add(pop, kit::Place("PanelReward", result, kit::anchor::kCenter, {0, 60}, {220, 80}));
    view->panelReward = rewardPanel->gameObject();
    kit::Picture(kit::Place("Coin", rewardPanel, kit::anchor::kLeft, {40, 0}, {64, 64}),
                 "Art/UI/Coin.svg");
    view->rewardText =
        kit::Label(kit::Place("RewardText", rewardPanel, kit::anchor::kRight, {-70, 0}, {130, 70}),
                   style::kTitle);
    view->bonusRewardText = kit::Label(
        add(pop, kit::Place("BonusRewardText", result, kit::anchor::kCenter, {0, -25}, {380, 40})),
        style::kCaption);
    auto* watch = kit::Captioned(
        kit::Button(add(pop, kit::Place("ButtonWatchVideo", result, kit::anchor::kCenter, {0, -90},
                                        style::kConfirmButton.size)),
                    style::kConfirmButton, view, &V::BonusReward),
        Localization::GetText("watch_ad"));
    view->buttonWatchVideo = watch->gameObject();
    // Kept out of the list on purpose of timing: PopIn would otherwise count it in the row, while
    // PlainResult brings it in after a pause.
    auto* skip =
        kit::Button("ButtonSkip", result, kit::anchor::kCenter, {0, -165}, style::kCancelButton,
                    Localization::GetText("no_thanks"), view, &V::NextLevel);
    view->buttonSkip = skip->gameObject();
    auto* next = kit::Captioned(
        kit::Button(add(pop, kit::Place("ButtonNextLevel", result, kit::anchor::kCenter, {0, -150},
                                        style::kConfirmButton.size)),
                    style::kConfirmButton, view, &V::NextLevel),
        Localization::GetText("next"));
    view->buttonNextLevel = next->gameObject();
    result->gameObject()->SetActive(false);

    // The level-10 result: the three shiny inks, then the next part or the inks to try.
    auto* p10 = layout::ResultPanel("PanelLevel10", root, {450, 460});
    view->panelLevel10 = p10->gameObject();
    auto& pop10 = view->panelLevel10AnimatedTransforms;
    add(pop10, layout::ResultTitle(p10, 400, Localization::GetText("new_inks")));
    auto* inks = add(pop10, kit::Place("Inks", p10, kit::anchor::kCenter, {0, 70}, {330, 100}));
    view->panelLevel10RewardInk1 = Swatch("Ink1", inks, {-110, 0});
    view->panelLevel10RewardInk2 = Swatch("Ink2", inks, {0, 0});
    view->panelLevel10RewardInk3 = Swatch("Ink3", inks, {110, 0});
    view->panelLevel10TextGetReward =
        Caption("TextGetReward", p10, {0, -40}, {400, 80}, style::kBody,
                Localization::GetText("dont_drop_part_closed"))
            ->gameObject();
    // Both texts and, below, both buttons are listed although one of each stays hidden; PopIn
    // passes over the hidden ones without leaving a gap.
    pop10.emplace_back(view->panelLevel10TextGetReward);
    view->panelLevel10TextNextLevel =
        Caption("TextNextLevel", p10, {0, -40}, {400, 80}, style::kBody,
                Localization::GetText("dont_drop_part_open"))
            ->gameObject();
    pop10.emplace_back(view->panelLevel10TextNextLevel);
    auto* get =
        kit::Button("ButtonGetReward", p10, kit::anchor::kCenter, {0, -150}, style::kConfirmButton,
                    Localization::GetText("claim"), view, &V::GetShineReward);
    view->panelLevel10ButtonGetReward = get->gameObject();
    pop10.emplace_back(get->gameObject());
    auto* next10 =
        kit::Button("ButtonNextLevel", p10, kit::anchor::kCenter, {0, -150}, style::kConfirmButton,
                    Localization::GetText("next"), view, &V::NextLevel);
    view->panelLevel10ButtonNextLevel = next10->gameObject();
    pop10.emplace_back(next10->gameObject());
    p10->gameObject()->SetActive(false);

    // The level-20 result: the rainbow ink.
    auto* p20 = layout::ResultPanel("PanelLevel20", root, {450, 420});
    view->panelLevel20 = p20->gameObject();
    auto& pop20 = view->panelLevel20AnimatedTransforms;
    add(pop20, layout::ResultTitle(p20, 400, Localization::GetText("new_inks")));
    auto* holder = add(pop20, kit::Place("Ink", p20, kit::anchor::kCenter, {0, 50}, {100, 100}));
    view->panelLevel20RewardInk = Swatch("RewardInk", holder, {0, 0});
    kit::Captioned(kit::Button(add(pop20, kit::Place("ButtonGetReward", p20, kit::anchor::kCenter,
                                                     {0, -100}, style::kConfirmButton.size)),
                               style::kConfirmButton, view, &V::GetRainbowReward),
                   Localization::GetText("claim"));
    // Runs NextLevel, as its caption says. With panelResult hidden it pays nothing and goes
    // straight on to choosing the next scene.
    kit::Captioned(kit::Button(add(pop20, kit::Place("ButtonHome", p20, kit::anchor::kCenter,
                                                     {0, -175}, style::kCancelButton.size)),
                               style::kCancelButton, view, &V::NextLevel),
                   Localization::GetText("next"));
    p20->gameObject()->SetActive(false);

    // Paid coins fly to this counter.
    view->panelCoins =
        counters::BuildCoinCounter(&root, kit::anchor::kTopLeft, {66, -158})->gameObject();

    // Loaded once with the template; the places that play them check for a missing clip and stay
    // silent.
    view->soundPop = engine::Audio::LoadClip("pop");
    view->soundComplete = engine::Audio::LoadClip("complete");
}

}  // namespace

// Has to run before the template is created or the level class is looked up. The factory makes a
// new DontDropFlow on each call, so no flow state is shared between levels except the class's
// static flags.
void RegisterDontDropView() {
    counters::RegisterTemplates();
    engine::Templates::Register(DontDropFlowView::kTemplate, BuildDontDropView);
    FlowTable::RegisterFlow(DontDropFlow::kLevelClass,
                            [] { return std::make_unique<DontDropFlow>(); });
}

}  // namespace veved::flows
