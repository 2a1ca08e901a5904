/*
 * Lays out the home screen as object trees made in code and hands the parts that change later to
 * MainController through its fields. BuildClassicMenu creates the menu's canvas, has a helper fill
 * each area of it, then adds the loading cover as a separate root. Both roots end up switched off.
 * The decorative scene is not made in that pass: its builder is stored in buildMainObjects, and
 * each run creates new objects in the controller's scene and records them in mainObjects. The
 * menu's glass anchor and the scene's glass take their place from the same constant, so they line
 * up.
 */
#include "menus/home/home_menu.h"

#include <iterator>
#include <string>

#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_group.h"
#include "framework/localized_text.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/scene_names.h"
#include "menus/widgets/button_challenge.h"
#include "menus/widgets/challenges_menu_badge.h"
#include "menus/widgets/panel_event_promo.h"
#include "services/camera_ex.h"
#include "simulation/backdrop.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_scene.h"
#include "simulation/veved_camera.h"
#include "simulation/veved_destroyer.h"

namespace veved::home {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using engine::GameObject;
using engine::Vec2;
using M = MainController;

namespace {

constexpr style::ButtonLook kRound{{84, 84}, nullptr};
constexpr style::ButtonLook Round(const char* sprite) { return {kRound.size, sprite}; }
constexpr style::ButtonLook kPlay{{250, 90}, style::art::kPanel, style::palette::kConfirm,
                                  false,     &style::kTitle,     {220, 70}};
// Where the decorative glass stands on the canvas, and the pipe over it in world units.
constexpr Vec2 kGlassAnchorPos{0, -40};
constexpr Vec2 kPipeOverGlass{0.35f, 2.8f};
// A slow, thin stream: 40 drops take about three seconds.
constexpr const char* kMenuPipeData =
    R"({"direction":2,"velocity":1.5,"spawnRadius":0.05,"vevedInterval":0.07,"vevedCount":40})";
// Twenty more than the 40 drops of one pour; raise it together with vevedCount.
constexpr int32_t kMenuDropPool = 60;

// ID and text are set before Refresh, which needs both the string's key and the label to write to.
// The label is returned so that the call can wrap kit::Label and still be assigned to a field.
engine::ui::Text* Localized(engine::ui::Text* label, const char* id) {
    auto* lt = label->gameObject()->AddComponent<brisvel::LocalizedText>();
    lt->ID = id;
    lt->text = label;
    lt->Refresh();
    return label;
}

// A round button with its caption under it.
template <typename Fn>
engine::ui::Button* RoundButton(const char* name, kit::Parent parent, Vec2 anchor, Vec2 pos,
                                const char* sprite, const char* caption, M* home, Fn fn) {
    auto* b = kit::Button(name, parent, anchor, pos, Round(sprite), home, fn);
    // A null caption leaves the space under the button free: the free spin puts two labels of its
    // own there, while the cosmetics and levels buttons go without.
    if (caption) {
        auto* rt = kit::Place("Caption", b, kit::anchor::kBottom, {0, -14}, {140, 28});
        Localized(kit::Label(rt, style::kCaption), caption);
    }
    return b;
}

GameObject* Badge(kit::Parent parent) {
    auto* rt = kit::Place("Badge", parent, kit::anchor::kTopRight, {-10, -10}, {28, 28});
    kit::Picture(rt, "Art/UI/Badge.svg");
    return rt->gameObject();
}

void BuildLevelBlock(M& home, GameObject* root) {
    auto* title = kit::Place("Title", root, kit::anchor::kTop, {0, -150}, {400, 120});
    kit::Picture(title, "Art/UI/Home_title.svg");
    Localized(kit::Label(kit::Place("Text", title, {340, 80}), style::kHeadline), "game_name");
    home.levelText = kit::Label(
        kit::Place("LevelText", root, kit::anchor::kTop, {0, -245}, {300, 50}), style::kPopupTitle);
}

void BuildSideButtons(M& home, GameObject* root) {
    kit::Button("ButtonSettings", root, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_settings.svg"), &home, &M::ShowSettings);
    kit::Button("ButtonShop", root, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_shop.svg"), &home, &M::GotoShop);

    // Left: the free spin and the member panel.
    auto* spin = RoundButton("ButtonFreeSpin", root, kit::anchor::kLeft, {65, 170},
                             "Art/UI/Button_gift.svg", nullptr, &home, &M::ClaimFreeSpin);
    // The free and timer labels take the same rectangle under the gift, so just one of them may be
    // on at a time. The layout starts with the free text on and the timer off.
    home.buttonFreeSpinFreeText = Localized(
        kit::Label(kit::Place("FreeText", spin, kit::anchor::kBottom, {0, -14}, {140, 28}),
                   style::kCaption),
        "free");
    home.buttonFreeSpinTimerText = kit::Label(
        kit::Place("TimerText", spin, kit::anchor::kBottom, {0, -14}, {140, 28}), style::kCaption);
    home.buttonFreeSpinTimerText->gameObject()->SetActive(false);

    // The panel is a bare parent of the button's size. The button with its badge and the loading
    // and retry labels hang below it, so switching this one object shows or hides the whole group.
    auto* vip = kit::Place("PanelVIP", root, kit::anchor::kLeft, {65, 50}, kRound.size);
    home.panelVIP = vip->gameObject();
    auto* vipButton = RoundButton("ButtonVIP", vip, kit::anchor::kCenter, {0, 0},
                                  "Art/UI/Button_vip.svg", "vip", &home, &M::AccessVIP);
    home.buttonVIPIcon = Badge(vipButton);
    // Loading and Retry also share a rectangle, and both stay active inside the hidden panel, so
    // whoever shows the panel must leave at most one of them on. The fields hold game objects,
    // ready to be switched.
    home.panelVIPLoading =
        Localized(kit::Label(kit::Place("Loading", vip, kit::anchor::kBottom, {0, -44}, {160, 26}),
                             style::kBody),
                  "loading_ellipsis")
            ->gameObject();
    home.panelVIPRetry =
        Localized(kit::Label(kit::Place("Retry", vip, kit::anchor::kBottom, {0, -44}, {160, 26}),
                             style::kBody),
                  "retry")
            ->gameObject();
    home.panelVIP->SetActive(false);

    // Right: cosmetics with its badge, privacy, rating.
    auto* cosmetic = RoundButton("ButtonCosmetic", root, kit::anchor::kRight, {-65, 170},
                                 "Art/UI/Button_cosmetic.svg", nullptr, &home, &M::GotoCosmetic);
    auto* badgeDot = Badge(cosmetic);
    auto* badge = cosmetic->gameObject()->AddComponent<CosmeticMenuBadge>();
    badge->background = badgeDot->GetComponent<engine::ui::Image>();
    RoundButton("ButtonPrivacy", root, kit::anchor::kRight, {-65, 50}, "Art/UI/Button_privacy.svg",
                "privacy", &home, &M::FixGDPRSettings);
    RoundButton("ButtonRate", root, kit::anchor::kRight, {-65, -70}, "Art/UI/Button_rate.svg",
                "rate_us", &home, &M::ShowRateUs);
}

void BuildBottom(M& home, GameObject* root) {
    auto* play =
        kit::Button("ButtonPlay", root, kit::anchor::kBottom, {0, 250}, kPlay, &home, &M::LoadGame);
    Localized(kit::CaptionOf(play), "play");
    // Although built with the bottom row, this button hangs on the left edge, below the free spin
    // at 170 and the member panel at 50.
    RoundButton("ButtonLevels", root, kit::anchor::kLeft, {65, -115}, "Art/UI/Button_levels.svg",
                nullptr, &home, &M::ChooseLevels);
    // The three challenge modes open straight from the bottom row, beside the challenges menu;
    // their cards are drawn for 150 px and shown smaller here.
    struct Mode {
        ChallengeButtonKind kind;
        float x;
        void (M::*play)();
    };
    // The centres are 130 apart, and the challenges button at 195 carries the same step on. At
    // scale 0.72 a 150 px card is 108 px wide, which leaves 22 px between cards.
    for (const Mode& m : {Mode{ChallengeButtonKind::DontSpill, -195, &M::PlayChallengeDontSpill},
                          Mode{ChallengeButtonKind::FlippyGlass, -65, &M::PlayChallengeFlippyGlass},
                          Mode{ChallengeButtonKind::Precise, 65, &M::PlayChallengePrecise}}) {
        ButtonChallenge* b = BuildChallengeButton(m.kind, root, kit::anchor::kBottom, {m.x, 100});
        b->gameObject()->SetLocalScale({0.72f, 0.72f});
        if (auto* button = b->button.Get()) kit::OnClick(button, &home, m.play);
    }
    auto* challenges =
        RoundButton("ButtonChallenges", root, kit::anchor::kBottom, {195, 120},
                    "Art/UI/Button_challenge.svg", "challenges", &home, &M::ChooseChallenges);
    BuildChallengesMenuBadge(challenges);  // the newly opened challenge levels
}

// The running events' banners, one over the other from under the level label; each shows
// only while its event runs, and the shown ones close up.
void BuildBanners(M& home, GameObject* root) {
    // One row per event. The mooncake event keeps its progress under "stamp", the others under
    // "level"; title is a text key, not the words shown.
    struct Row {
        const char* id;
        const char* popup;
        const char* variable;
        const char* title;
        const char* emblem;
    };
    static constexpr Row kRows[] = {{"valentine2020", scenes::kEventValentine, "level",
                                     "event_popup_valentine", "Art/UI/Event_valentine.svg"},
                                    {"easter2019", scenes::kEventEaster, "level",
                                     "event_popup_easter", "Art/UI/Event_easter.svg"},
                                    {"mooncake2019", scenes::kEventMooncake, "stamp",
                                     "event_popup_mooncake", "Art/UI/Event_mooncake.svg"},
                                    {"winter2019", scenes::kEventWinter, "level",
                                     "event_popup_winter", "Art/UI/Event_winter.svg"}};
    constexpr Vec2 kBanner{310, 58};
    constexpr float kGap = 6;
    // Four rows of 58 + 6 make 256. The column is placed by its centre, so half of that is taken
    // off -285: the centre lands at -413 and the top edge stays at -285 however many rows the
    // table has.
    const float height = (kBanner.y + kGap) * float(std::size(kRows));
    auto* column = kit::Place("EventPromo", root, kit::anchor::kTop, {0, -285 - height / 2},
                              {kBanner.x, height});
    auto* stack = column->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->spacing = kGap;
    stack->childAlignment = engine::ui::TextAnchor::UpperCenter;
    for (const Row& r : kRows) {
        auto* rt = kit::Place(std::string("PanelEventPromo_") + r.id, column, kBanner);
        auto* banner = rt->gameObject()->AddComponent<PanelEventPromo>();
        banner->id = r.id;
        banner->popupSceneName = r.popup;
        banner->progressVariableName = r.variable;
        auto* b = kit::Button(rt, {kBanner, style::art::kPanel, style::palette::kCancel, false});
        // The handler keeps a Ref by value instead of the pointer, so a tap that arrives after the
        // banner is gone finds null and does nothing.
        engine::Ref<PanelEventPromo> ref(banner);
        b->onClick.Add([ref] {
            if (auto* p = ref.Get()) p->OnClick();
        });
        // The event's emblem, its name over its time left, the progress at the right.
        kit::Picture(kit::Place("Emblem", rt, kit::anchor::kLeft, {32, 0}, {46, 46}), r.emblem);
        Localized(kit::Label(kit::Place("Title", rt, kit::anchor::kLeft, {140, 13}, {180, 28}),
                             style::kCaption),
                  r.title);
        banner->timerText = kit::Label(
            kit::Place("Timer", rt, kit::anchor::kLeft, {140, -14}, {180, 26}), style::kBody);
        banner->progressText = kit::Label(
            kit::Place("Progress", rt, kit::anchor::kRight, {-50, 0}, {84, 40}), style::kReading);
        // The list follows the order of kRows, top to bottom. It is appended to and not emptied
        // here, so the layout should be built once per controller.
        home.eventPromo.emplace_back(banner);
    }
}

// The cover is a root object with a canvas of its own, not a child of MainMenu, so it can be shown
// while the menu is hidden. Its order is one below kPopup, which keeps popups in front of it.
void BuildPreloader(M& home, engine::Scene* scene) {
    auto* root = GameObject::Create("MainPreloader", nullptr, scene);
    kit::ScreenCanvas(*root, kit::order::kPopup - 1);
    kit::Panel(kit::Fill("Background", root), "Art/UI/Levels_background.svg");
    auto* title = kit::Place("Title", root, kit::anchor::kCenter, {0, 120}, {400, 120});
    kit::Picture(title, "Art/UI/Home_title.svg");
    Localized(kit::Label(kit::Place("Text", title, {340, 80}), style::kHeadline), "game_name");
    auto* bar = kit::Place("Bar", root, kit::anchor::kBottom, {0, 200}, {400, 40});
    kit::Picture(bar, "Art/UI/Loading_frame.svg", kit::Fit::Stretch);
    home.mainPreloaderBarFill = kit::Gauge(kit::Fill("Fill", bar), "Art/UI/Loading_fill.svg");
    home.mainPreloaderBarFill->fillAmount = 0;
    Localized(kit::Label(kit::Place("Text", root, kit::anchor::kBottom, {0, 150}, {400, 36}),
                         style::kBody),
              "loading_ellipsis");
    home.mainPreloader = root;
    root->SetActive(false);
}

// The decorative scene: its own camera, water camera, drain and drop pool, the pipe and the
// glass, as a level has them. Made in "Main" whenever the menu shows.
void BuildMainObjects(M& home) {
    engine::Scene* scene = home.gameObject()->scene();
    // The layers are set up first because the camera mask below looks one up by name.
    SetUpLevelLayers();
    // Records each object as soon as it is made, so that the controller can find the whole scene
    // again in mainObjects. A null is passed back without being recorded.
    auto keep = [&home](GameObject* go) {
        if (go) home.mainObjects.emplace_back(go);
        return go;
    };

    auto* camGo = keep(GameObject::Create("MenuCamera", nullptr, scene));
    camGo->tag = "MainCamera";
    auto* camera = camGo->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, hence the division.
    camera->orthographicSize = kLevelViewHeight / 2;
    camera->backgroundColor = {0.93f, 0.95f, 0.97f, 1};
    // Takes the drops' layer out of this camera's mask, so the drops are not drawn here; the water
    // camera made below is there for them.
    camera->cullingMask &= ~(1u << engine::LayerMask::NameToLayer(items::VevedDrop::kLayer));
    auto* backdrop = keep(GameObject::Create("Backdrop", nullptr, scene))->AddComponent<Backdrop>();
    backdrop->sprite = "Art/Background.svg";
    backdrop->camera = camera;
    // CameraEx is a shared instance, so it is pointed at the new camera each time the scene is
    // made. Target and view size must both be set before Fit uses them.
    auto* fit = moxo::CameraEx::Instance();
    fit->targetCamera = camera;
    fit->viewSize = {kLevelViewWidth, kLevelViewHeight};
    fit->Fit();

    keep(engine::Templates::Instantiate(VevedCamera::kTemplate, nullptr, scene));
    keep(engine::Templates::Instantiate(VevedDestroyer::kTemplate, nullptr, scene));
    // The pools are made when the spawner wakes: it wakes once its object is switched on.
    auto* spawnerGo = keep(GameObject::Create("MenuSpawner", nullptr, scene));
    spawnerGo->SetActive(false);
    spawnerGo->AddComponent<brisvel::Spawner>()->spawnInfo = {
        {items::VevedDrop::kPoolId, items::VevedDrop::kTemplate, kMenuDropPool}};
    spawnerGo->SetActive(true);

    // The canvas and the camera frame the same reference: the anchor's world point is its
    // canvas offset scaled (the menu's rectangles are not laid out yet while it is hidden).
    const Vec2 glassAt = kGlassAnchorPos * (kLevelViewHeight / kit::kReferenceSize.y);
    auto* glassGo = keep(engine::Templates::Instantiate(items::Glass::kTemplate, nullptr, scene));
    // The scale is the same on both axes. If the view were a hundredth of the reference height,
    // the anchor's (0, -40) would become (0, -0.4).
    glassGo->SetPosition(glassAt);
    auto* glass = glassGo->GetComponent<items::Glass>();
    // The glass follows its anchor: it is moved, never pushed.
    if (auto* rb = glassGo->GetComponent<engine::Rigidbody>())
        rb->SetBodyType(engine::BodyType::Kinematic);
    home.glass = glass;

    auto* pipeGo = keep(engine::Templates::Instantiate(items::Pipe::kTemplate, nullptr, scene));
    pipeGo->SetPosition(glassAt + kPipeOverGlass);
    auto* pipe = pipeGo->GetComponent<items::Pipe>();
    // The settings of the pour come from kMenuPipeData; the position is not among them and is set
    // separately, just before.
    pipe->Deserialize(kMenuPipeData);
    home.pipe = pipe;
}

}  // namespace

void BuildClassicMenu(MainController& home) {
    engine::Scene* scene = home.gameObject()->scene();
    auto* root = GameObject::Create("MainMenu", nullptr, scene);
    kit::ScreenCanvas(*root, kit::order::kScreen);
    home.canvas = root;
    // An empty rectangle that marks the glass's place on the canvas; the controller gets it so
    // that the glass in the world can be kept over it.
    home.glassAnchor =
        kit::Place("GlassAnchor", root, kit::anchor::kCenter, kGlassAnchorPos, {80, 96});
    BuildLevelBlock(home, root);
    BuildSideButtons(home, root);
    BuildBottom(home, root);
    BuildBanners(home, root);
    BuildPreloader(home, scene);
    home.bgm = engine::Audio::LoadClip("music_menu");
    // Only the function is stored. It runs whenever the menu shows, so it takes nothing from this
    // call and works from the controller alone.
    home.buildMainObjects = BuildMainObjects;
    root->SetActive(false);
}

}  // namespace veved::home
