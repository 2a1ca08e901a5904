/*
 * Drives a level screen that shows a power bar while the level runs and a result panel once it is
 * won. BuildTurnOnView makes the widgets and stores references to them in the view. Initialize
 * then resets them, and Update decides on each call whether the countdown shows. OnCompleted
 * starts the Result routine, whose panel holds the button that leads to NextLevel. References are
 * checked before use, so a widget that is gone is skipped.
 */
#include "modes/views/turn_on_flow_view.h"

#include <algorithm>
#include <cmath>

#include "app/app_controller.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/challenges_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flow_table.h"
#include "modes/flows/turn_on_flow.h"
#include "modes/views/challenge_screen_layout.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

constexpr const char* kClass = TurnOnFlow::kLevelClass;

// Without a game controller the static selection stands in, so the counter can be filled before a
// controller exists.
int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

}  // namespace

// The counter reads played level over level count, such as 3/20, with a count of 0 when there is
// no app controller. The bar is emptied without raising its change event.
void TurnOnFlowView::Initialize() {
    auto* app = AppController::Instance();
    const int64_t count = app ? app->GetLevelCount(kClass) : 0;
    if (auto* t = levelText.Get()) t->text = std::to_string(Level()) + "/" + std::to_string(count);
    if (auto* bar = powerBar.Get()) bar->SetValueWithoutNotify(0);
    if (auto* go = panelTimer.Get()) go->SetActive(false);
    if (auto* go = panelResult.Get()) go->SetActive(false);
}

// A negative maximum becomes 0, so the bar's range never turns upside down.
void TurnOnFlowView::SetBarMaximum(float max) {
    if (auto* bar = powerBar.Get()) bar->maxValue = std::max(max, 0.0f);
}

void TurnOnFlowView::SetBarValue(float value) {
    if (auto* bar = powerBar.Get()) bar->SetValueWithoutNotify(value);
}

float TurnOnFlowView::BarValue() const {
    auto* bar = powerBar.Get();
    return bar ? bar->value() : 0;
}

void TurnOnFlowView::Update() {
    auto* gc = GameController::Instance();
    auto* level = LevelController::Instance();
    // The countdown shows only in a running, unfinished simulation, once the time left is down to
    // SimulationMinResetDuration. The null checks come first, which is why gc can be used below
    // without another check. Seconds are rounded up and held at 0 or more: 2.3 shows 3, and -0.1
    // shows 0.
    const bool counting = gc && level && level->IsSimulated() && !level->IsFinished() &&
                          gc->TimeRemaining() <= gc->SimulationMinResetDuration();
    if (auto* go = panelTimer.Get()) go->SetActive(counting);
    if (counting)
        if (auto* t = panelTimerText.Get())
            t->text = std::to_string(std::max(int(std::ceil(gc->TimeRemaining())), 0));
}

void TurnOnFlowView::OnCompleted() { StartRoutine(Result()); }

// Input is locked for one second after the win, then given back before the result panel and its
// button appear.
engine::Routine TurnOnFlowView::Result() {
    Steps().disableInput();
    co_await engine::Wait::For(1);
    Steps().enableInput();
    if (auto* go = panelResult.Get()) go->SetActive(true);
    Gacha();
}

// The leaving_ flag lets only the first press through, so a double tap cannot start two fades.
void TurnOnFlowView::NextLevel() {
    if (leaving_) return;
    leaving_ = true;
    // The target is the class's current level as AppController has it, not the played level plus
    // one. With 20 levels, a current level of 20 is loaded, while 21 leads to the challenges menu.
    const int64_t next = AppController::GetLevelCurrent(kClass);
    auto* app = AppController::Instance();
    const int64_t count = app ? app->GetLevelCount(kClass) : 0;
    Steps().disableInput();
    if (next <= count) {
        // The selection is stored before the fade starts, because ReloadGameScene is called
        // without arguments. The callback captures nothing and so does not depend on this view. It
        // also gives back the input locked above, which would otherwise stay locked.
        GameController::SetGameInfo(kClass, next);
        PanelFade::Show([] {
            Steps().enableInput();
            Steps().clearSpawnedObjects();
            if (auto* home = MainController::Instance()) home->ReloadGameScene();
        });
        return;
    }
    // Past the last level the game scene is unloaded first, if it is loaded, and then the menu
    // scene is loaded.
    PanelFade::Show([] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (Steps().isLoaded(scenes::kGame)) Steps().unload(scenes::kGame);
        Steps().load(scenes::kChallenges);
    });
}

namespace {

// Builds the template once per root. The view is added first because the buttons bind to its
// methods and its references are filled in as the widgets are made.
void BuildTurnOnView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<TurnOnFlowView>();
    using V = TurnOnFlowView;
    auto* game = kit::Fill("PanelGame", root);
    layout::HomeButton(game, view, &V::Home);
    layout::RetryButton(game, view, &V::Retry);
    // The labels over the level take the touches meant for them, so no stroke starts there.
    auto* levelText = layout::LevelText(game);
    levelText->raycastTarget = true;
    view->levelText = levelText;

    // The power bar: filled by the generators' power, full at the level's maxPower.
    auto* bar = kit::Place("PowerBar", game, kit::anchor::kTop, {0, -117.5f}, {300, 34});
    kit::Panel(bar, "Art/UI/InkBar_frame.svg");
    auto* fill = kit::Fill("Fill", bar, 5);
    kit::Picture(fill, "Art/UI/InkBar_fill.svg", kit::Fit::Stretch)->color = {1, 0.85f, 0.2f, 1};
    // The slider only displays: touches cannot move it, and its value comes from SetBarValue.
    auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    view->powerBar = slider;

    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -200}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);

    // After a win: the way on, under the prize wheel's offer.
    auto* result = layout::ResultPanel("PanelResult", root, {410, 260});
    view->panelResult = result->gameObject();
    layout::ResultTitle(result, 380, Localization::GetText("level_complete"));
    kit::Button("ButtonNextLevel", result, kit::anchor::kCenter, {0, -40}, style::kConfirmButton,
                Localization::GetText("next"), view, &V::NextLevel);
    result->gameObject()->SetActive(false);
}

}  // namespace

// Ties the template name to its builder and the level class to a factory that makes a new
// TurnOnFlow per call.
void RegisterTurnOnView() {
    engine::Templates::Register(TurnOnFlowView::kTemplate, BuildTurnOnView);
    FlowTable::RegisterFlow(TurnOnFlow::kLevelClass, [] { return std::make_unique<TurnOnFlow>(); });
}

}  // namespace veved::flows
