/*
 * Runs the developer panel of the level screen, in builds with VEVED_DEV_PANEL set.
 * BuildPanelDebug lays out the buttons and binds them partly to the panel and partly to the view's
 * own switches. The panel hides itself on waking, and after its first activation checks once that
 * the current level screen is a MainFlowView, hiding again if it is not.
 */
#include "menus/panel_debug.h"

#if VEVED_DEV_PANEL

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/screen_kit.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/views/main_flow_view.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/level_controller.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

void PanelDebug::Awake() { gameObject()->SetActive(false); }

// The first activation from outside looks at the level screen one frame later.
void PanelDebug::Start() { checkPending_ = true; }

void PanelDebug::Update() {
    // Runs once, as Start sets the flag a single time. Without a GameController the panel simply
    // stays as it is.
    if (!checkPending_) return;
    checkPending_ = false;
    auto* game = GameController::Instance();
    if (!game) return;
    // The main screen is the only level screen with a panel so far.
    gameObject()->SetActive(dynamic_cast<flows::MainFlowView*>(game->View()) != nullptr);
}

void PanelDebug::SkipLevel() {
    auto* game = GameController::Instance();
    auto* view = game ? dynamic_cast<flows::MainFlowView*>(game->View()) : nullptr;
    if (view) {
        auto* panelGame = view->panelGame.Get();
        // Goes on when the level was already skipped or its game panel is not showing, as there is
        // then nothing left to solve.
        if (view->skipped || !panelGame || !panelGame->activeSelf()) {
            view->NextLevel();
        } else {
            // Solved: water in every glass and the simulation running; a second press goes on.
            moxo::MoxoController::DisableInput();
            view->skipped = true;
            if (auto* level = LevelController::Instance()) {
                // The glasses are filled before the simulation starts, so it finds them full from
                // its first step.
                for (auto* glass : level->gameObject()->GetComponentsInChildren<items::Glass>())
                    glass->FillWithVeved();
                level->StartSimulation();
            }
            // Leaves the panel open for the second press; the other paths fall through and hide
            // it.
            return;
        }
    } else {
        engine::Log::Info("The developer panel cannot skip this level screen.");
    }
    gameObject()->SetActive(false);
}

void PanelDebug::ChangeVariant(const std::string& variant) {
    if (auto* services = moxo::MoxoController::Instance()) services->onRemoteVarsUpdated.Raise();
    if (auto* game = GameController::Instance()) game->Retry();
}

void PanelDebug::OpenCosmeticBrowser() {
    // Checked before input is disabled: returning after that point would leave the player without
    // input, since only the fade's callback enables it again.
    if (!engine::SceneManager::IsRegistered(scenes::kCosmeticBrowser)) {
        engine::Log::Info("The cosmetics browser is not in the game yet.");
        return;
    }
    moxo::MoxoController::DisableInput();
    PanelFade::Show([] {
        // Input is off from the press until this callback, so nothing can be pressed while the
        // fade comes in.
        moxo::MoxoController::EnableInput();
        Steps().load(scenes::kCosmeticBrowser);
    });
}

void BuildPanelDebug(engine::GameObject& root, flows::MainFlowView* view) {
    using flows::MainFlowView;
    auto* rt = kit::Place("PanelDebug", root, kit::anchor::kLeft, {115, 0}, {210, 500});
    kit::Panel(rt, style::art::kPanel);
    view->panelDebug = rt->gameObject();
    auto* panel = rt->gameObject()->AddComponent<PanelDebug>();

    float y = 200;
    // Captures y by reference and lowers it by 80 per call, so the order of calls is the order on
    // screen. Six buttons land at 200, 120, 40, -40, -120 and -200, evenly about the middle of the
    // 500 high panel.
    auto button = [&](const char* name, const char* caption) {
        auto* b = kit::Button(kit::Place(name, rt, kit::anchor::kCenter, {0, y}, {170, 65}),
                              style::kConfirmButton);
        if (auto* t = kit::CaptionOf(b)) t->text = caption;
        y -= 80;
        return b;
    };
    kit::OnClick(button("ButtonSkip", "Solve / next"), panel, &PanelDebug::SkipLevel);
    kit::OnClick(button("ButtonNewUX", "New home"), view, &MainFlowView::ForceNewUX);
    auto* a = button("ButtonVariantA", "Variant A");
    auto* b = button("ButtonVariantB", "Variant B");
    auto* c = button("ButtonVariantC", "Variant C");
    kit::OnClick(a, view, &MainFlowView::ForceLevelVariantA);
    kit::OnClick(b, view, &MainFlowView::ForceLevelVariantB);
    kit::OnClick(c, view, &MainFlowView::ForceLevelVariantC);
    // Added in the order A, B, C, so an index into the view's list follows the variants.
    for (auto* v : {a, b, c})
        view->panelDebugButtons.emplace_back(v->gameObject()->GetComponent<engine::ui::Image>());
    kit::OnClick(button("ButtonCosmetics", "Cosmetics"), panel, &PanelDebug::OpenCosmeticBrowser);
}

}  // namespace veved

#endif
