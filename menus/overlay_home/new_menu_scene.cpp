/*
 * Assembles the overlay home screen inside the main scene and connects it to the level screen.
 * BuildNewMenu creates the root asleep, adds the controller, fills its references and hands the
 * root to the MainController, whose newMenu field is how the overlay is found later. InstallHooks
 * gives MainFlowView its functions for asking about, showing and preparing the overlay. Buttons
 * that lead elsewhere look up the MainController at the press, while the prompt, VIP and spin
 * buttons call the overlay's own controller.
 */
#include "menus/overlay_home/new_menu_scene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "framework/localization.h"
#include "framework/localized_text.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/overlay_home/new_menu_controller.h"
#include "menus/widgets/challenges_menu_badge.h"
#include "modes/views/main_flow_view.h"

namespace veved::overlay_home {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using C = NewMenuController;

namespace {

// Over the level's own screen, under every popup.
constexpr int kOverlayOrder = kit::order::kScreen + 10;
constexpr float kColumnX = 55;     // a column button's centre from its side of the screen
// With a step of 100, the three buttons of a column sit at 170, 70 and -30.
constexpr float kColumnTop = 170;  // the first button's centre above the middle
constexpr float kColumnStep = 100;

// Positions count from the anchored side, so the right column needs a negative x to lie inside the
// screen: index 2 on the right gives (-55, -30).
engine::Vec2 ColumnSlot(size_t index, bool right) {
    return {right ? -kColumnX : kColumnX, kColumnTop - kColumnStep * float(index)};
}

void Localized(engine::ui::Text* label, const char* id) {
    // The id and the label have to be set before Refresh, which uses them to fill in the text.
    auto* lt = label->gameObject()->AddComponent<brisvel::LocalizedText>();
    lt->ID = id;
    lt->text = label;
    lt->Refresh();
}

// A template so that it takes both a lambda and a pointer to a controller method.
template <typename Fn>
engine::GameObject* ColumnButton(const char* name, engine::GameObject* root, C* c, size_t index,
                                 bool right, const char* icon, Fn fn) {
    // The index fixes only the place on screen. The slide order comes from the order of calls, as
    // each button is appended to its column's list, so keep the two in step.
    auto* b = kit::Button(name, root, right ? kit::anchor::kRight : kit::anchor::kLeft,
                          ColumnSlot(index, right), style::Icon(icon), c, fn);
    (right ? c->buttonsRight : c->buttonsLeft).emplace_back(b->gameObject());
    return b->gameObject();
}

// A small marker in the button's top right corner, hidden until the controller shows it.
engine::GameObject* Marker(const char* name, engine::GameObject* button, const char* sprite) {
    auto* rt = kit::Place(name, button, kit::anchor::kTopRight, {-10, -10}, {32, 32});
    kit::Picture(rt, sprite);
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

}  // namespace

// Takes the first root object that has a MainController. The search looks at roots only, not at
// their children.
engine::GameObject* BuildNewMenu(engine::Scene& mainScene) {
    MainController* home = nullptr;
    for (auto* o : mainScene.rootObjects())
        if (!home) home = o->GetComponent<MainController>();
    // Tested before anything is created, so a scene without a home screen is left unchanged.
    if (!home) return nullptr;

    auto* root = engine::GameObject::Create("NewMenu", nullptr, &mainScene);
    // Built asleep: its controller wakes, and shows, when the start sequence switches it on.
    root->SetActive(false);
    kit::ScreenCanvas(*root, kOverlayOrder);
    // Added while the root is inactive: OnEnable calls Show, which needs the references filled in
    // below.
    auto* c = root->AddComponent<C>();

    // The prompt takes a tap anywhere the buttons are not.
    auto* prompt =
        kit::Button(kit::Fill("TapToPlay", root),
                    style::ButtonLook{{}, nullptr, engine::Color{1, 1, 1, 0}}, c, &C::TapToPlay);
    c->tapToPlay = prompt->gameObject();
    auto* text = kit::Place("TapToPlayText", prompt, kit::anchor::kBottom, {0, 180}, {420, 70});
    kit::Label(text, style::kTitle);
    Localized(text->gameObject()->GetComponent<engine::ui::Text>(), "tap_to_play");
    c->tapToPlayText = text->gameObject();

    // Kept out of both column lists, so it does not slide and is still there after Hide.
    c->buttonSettings = kit::Button("ButtonSettings", root, kit::anchor::kTopLeft, {55, -55},
                                    style::Icon("Art/UI/Button_settings.svg"), c,
                                    [](C&) {
                                        if (auto* h = MainController::Instance()) h->ShowSettings();
                                    })
                            ->gameObject();

    // Left column: where to play.
    c->buttonLevels =
        ColumnButton("ButtonLevels", root, c, 0, false, "Art/UI/Button_levels.svg", [](C&) {
            if (auto* h = MainController::Instance()) h->ChooseLevels();
        });
    c->buttonChallenge =
        ColumnButton("ButtonChallenge", root, c, 1, false, "Art/UI/Button_challenge.svg", [](C&) {
            if (auto* h = MainController::Instance()) h->ChooseChallenges();
        });
    BuildChallengesMenuBadge(c->buttonChallenge.Get());
    auto* vip =
        ColumnButton("ButtonVIP", root, c, 2, false, "Art/UI/Button_member.svg", &C::AccessVIP);
    c->buttonVIP = vip;
    // The three markers share one corner. Loading and retry exclude each other, as each stands for
    // a different state; the reward icon depends on unclaimed coins or hints instead.
    c->buttonVIPIcon = Marker("Icon", vip, "Art/UI/Badge_reward.svg");
    c->buttonVIPLoading = Marker("Loading", vip, "Art/UI/Badge_loading.svg");
    c->buttonVIPRetry = Marker("Retry", vip, "Art/UI/Button_retry.svg");

    // Right column: what to get.
    c->buttonShop = ColumnButton("ButtonShop", root, c, 0, true, "Art/UI/Button_shop.svg", [](C&) {
        if (auto* h = MainController::Instance()) h->GotoShop();
    });
    c->buttonCosmetic =
        ColumnButton("ButtonCosmetic", root, c, 1, true, "Art/UI/Button_cosmetic.svg", [](C&) {
            if (auto* h = MainController::Instance()) h->GotoCosmetic();
        });
    auto* spin = ColumnButton("ButtonFreeSpin", root, c, 2, true, "Art/UI/Button_spin.svg",
                              &C::ClaimFreeSpin);
    c->buttonFreeSpin = spin;
    // Lies on the same spot as the timer text below; RefreshFreeSpin shows one of the two at a
    // time. Only this one is localized by id, since the countdown is written by the controller.
    auto* free = kit::Label(kit::Place("FreeText", spin, kit::anchor::kBottom, {0, -12}, {110, 28}),
                            style::kCaption);
    Localized(free, "free");
    c->buttonFreeSpinFreeText = free;
    c->buttonFreeSpinTimerText = kit::Label(
        kit::Place("TimerText", spin, kit::anchor::kBottom, {0, -12}, {120, 28}), style::kCaption);

    // From here on the showOverlay hook can reach the overlay through the home screen.
    home->newMenu = root;
    return root;
}

void InstallHooks() {
    using flows::MainFlowView;
    // With no controller alive the answer is false, so the level screen may ask at any time.
    MainFlowView::overlayVisible = [] {
        auto* m = NewMenuController::Instance();
        return m && m->IsVisible();
    };
    // Sets a static flag only, so it works while the overlay is asleep; the next Show acts on it.
    MainFlowView::offerBonusLevel = [] { NewMenuController::ShouldOfferBonusLevel = true; };
    MainFlowView::showOverlay = [] {
        auto* home = MainController::Instance();
        auto* overlay = home ? home->newMenu.Get() : nullptr;
        if (!overlay) return;
        // Activation alone runs Show only if the object was inactive. After a Hide the object is
        // still active, so the explicit call below is what brings the buttons back.
        overlay->SetActive(true);
        if (auto* m = overlay->GetComponent<NewMenuController>()) m->Show();
    };
}

void ResetRunState() {
    NewMenuController::ResetRunState();
    // Installing only assigns the three functions again, so repeated resets do no harm.
    InstallHooks();
}

}  // namespace veved::overlay_home
