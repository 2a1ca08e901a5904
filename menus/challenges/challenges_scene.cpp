// The layout of "Challenges": the header, the four tabs and their pages.
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/challenges/challenges_controller.h"
#include "menus/scene_names.h"
#include "menus/widgets/tab_group.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::ui::RectTransform;

namespace {

constexpr int kOrder = kit::order::kScreen + 1;  // over the level it may be opened from
// Four tabs of 124 with three gaps of 6 take 514 units, which just fits the 520 wide tab bar. A
// wider tab or a fifth one needs a new layout.
constexpr style::ButtonLook kTabLook{{124, 70}, style::art::kPanel, style::palette::kPlain,
                                     false,     &style::kCaption,   {116, 56}};
constexpr engine::Color kTabOpen{1, 1, 1, 1};
constexpr engine::Color kTabClosed{0.72f, 0.76f, 0.84f, 1};
constexpr engine::Color kBadgeRed{0.93f, 0.30f, 0.30f, 1};
constexpr engine::Color kLockCover{0.45f, 0.50f, 0.60f, 0.85f};

// The dot ignores taps, so the tab or button under it still gets them, and it starts hidden until
// a badge is due. The caller keeps the returned object in the controller to switch it later.
GameObject* Dot(RectTransform* on, engine::Vec2 at = {-10, -10}) {
    auto* b = kit::Place("Badge", on, kit::anchor::kTopRight, at, {24, 24});
    kit::Panel(b, style::art::kPanel, kBadgeRed)->raycastTarget = false;
    b->gameObject()->SetActive(false);
    return b->gameObject();
}

// A "coming" cover over a mode's starter: the mode is not in the game yet.
GameObject* Coming(RectTransform* over) {
    // The cover is left active, so a starter stays covered until the controller hides it. Its
    // panel does not switch raycastTarget off as the dots and lock covers do, so it can take the
    // taps meant for the buttons below. Call this after those buttons are made, since later
    // siblings are drawn on top.
    auto* cover = kit::Fill("Coming", over);
    kit::Panel(cover, style::art::kPanel, kLockCover);
    kit::Picture(kit::Place("Soon", cover, {300, 76}), "Art/UI/Coming_soon.svg");
    return cover->gameObject();
}

// Places the button from the bottom of the given panel and binds it to a controller method, so the
// controller must exist before the pages are built.
engine::ui::Button* PlayButton(RectTransform* page, engine::Vec2 at, ChallengesController* c,
                               void (ChallengesController::*fn)()) {
    auto* b =
        kit::Button("ButtonPlay", page, kit::anchor::kBottom, at, style::kConfirmButton, c, fn);
    if (auto* t = kit::CaptionOf(b)) t->text = Localization::GetText("play");
    return b;
}

// Builds the scrolling grid without any cards in it. The controller receives the content object as
// the parent for them, together with the progress panel and its fill.
RectTransform* GridPage(ChallengesController* c, RectTransform* pages) {
    auto* page = kit::Fill("PageChallenge", pages);
    auto* view = kit::Fill("ScrollView", page);
    view->anchorMin = {0.5f, 0};
    view->anchorMax = {0.5f, 1};
    // The view is 90 units shorter than the page and moved up by half of that, which frees a strip
    // at the bottom for the progress panel. On a page 1000 high the view is 910 high and covers 90
    // to 1000. Change both numbers together.
    view->sizeDelta = {500, -90};
    view->anchoredPosition = {0, 45};
    view->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* content = kit::Place("Content", view, kit::anchor::kTop, {}, {500, 100});
    // With the pivot on the top edge the content grows downwards when rows are added, so the first
    // row keeps its place.
    content->pivot = {0.5f, 1};
    // The fitter takes the height from the grid, so the 100 given above is only a starting value.
    content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->fitHeight = true;
    auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {150, 170};
    grid->spacing = {14, 14};
    grid->padding = {0, 0, 8, 8};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cells of 150 and two gaps of 14 make 478, which fits the content width of 500. A
    // fourth column would not.
    grid->constraintCount = 3;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    c->challengeContent = content->gameObject();

    // How far the player is from the second half of the grid.
    auto* progress = kit::Place("PanelProgress", page, kit::anchor::kBottom, {0, 45}, {420, 60});
    kit::Panel(progress, style::art::kPanel);
    auto* bar = kit::Place("Bar", progress, kit::anchor::kCenter, {0, 0}, {380, 30});
    kit::Picture(bar, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
    c->challengePanelProgressFill = kit::Gauge(kit::Fill("Fill", bar, 5), "Art/UI/InkBar_fill.svg");
    c->challengePanelProgress = progress->gameObject();
    return page;
}

RectTransform* DontSpillPage(ChallengesController* c, RectTransform* pages) {
    auto* page = kit::Fill("PageDontSpill", pages);
    kit::Picture(kit::Place("Picture", page, kit::anchor::kTop, {0, -120}, {256, 220}),
                 "Art/UI/Challenge_dont_drop.svg");
    // The last two pointers lead to fields of the controller. The loop below writes the objects it
    // creates through them, so each row of the table fills its own pair.
    struct Part {
        const char* name;
        const char* range;
        void (ChallengesController::*play)();
        engine::Ref<GameObject>* lock;
        engine::Ref<GameObject>* badge;
    };
    // The ranges are only captions. The level that really starts is fixed in the matching
    // PlayDontSpillPart method (1, 11 and 16), so a change to the split must be made in both
    // places.
    const Part parts[] = {
        {"ButtonPart1", "1-10", &ChallengesController::PlayDontSpillPart1,
         &c->dontSpillPanelLockedPart1, &c->dontSpillBadgePart1},
        {"ButtonPart2", "11-15", &ChallengesController::PlayDontSpillPart2,
         &c->dontSpillPanelLockedPart2, &c->dontSpillBadgePart2},
        {"ButtonPart3", "16-20", &ChallengesController::PlayDontSpillPart3,
         &c->dontSpillPanelLockedPart3, &c->dontSpillBadgePart3},
    };
    auto* list = kit::Place("Parts", page, kit::anchor::kTop, {0, -420}, {360, 330});
    // The buttons sit at -55, -165 and -275. At 90 high and 110 apart they leave gaps of 20 and
    // fill the 330 high list with a margin of 10 at each end.
    float y = -55;
    for (const Part& p : parts) {
        auto* b = kit::Button(p.name, list, kit::anchor::kTop, {0, y},
                              {{340, 90},
                               style::art::kPanel,
                               style::palette::kConfirm,
                               false,
                               &style::kTitle,
                               {320, 70}},
                              c, p.play);
        if (auto* t = kit::CaptionOf(b))
            t->text = Localization::GetText("level_title", {{"0", p.range}});
        auto* rt = b->gameObject()->GetComponent<RectTransform>();
        auto* lock = kit::Fill("PanelLocked", rt, 3);
        // This panel lets taps through, so a tap on a locked part still calls its play method. The
        // cover only shows the lock and does not enforce it.
        kit::Panel(lock, style::art::kPanel, kLockCover)->raycastTarget = false;
        kit::Picture(kit::Place("Lock", lock, kit::anchor::kLeft, {40, 0}, {50, 50}),
                     "Art/UI/Lock.svg");
        *p.lock = lock->gameObject();
        *p.badge = Dot(rt);
        y -= 110;
    }
    // Made after the loop so that one cover lies over all three part buttons.
    c->comingDontSpill = Coming(list);
    return page;
}

// The progress panel and the unlocked panel overlap and are both left active here, so one of them
// has to be hidden for the page to read properly. The controller gets a reference to each.
RectTransform* FlippyPage(ChallengesController* c, RectTransform* pages) {
    auto* page = kit::Fill("PageFlippy", pages);
    auto* pic = kit::Place("Picture", page, kit::anchor::kTop, {0, -120}, {256, 220});
    kit::Picture(pic, "Art/UI/Challenge_flip.svg");
    auto* locked = kit::Place("PanelProgress", page, kit::anchor::kTop, {0, -330}, {420, 120});
    kit::Panel(locked, style::art::kPanel);
    c->flippyPanelProgressText = kit::Label(kit::Fill("Text", locked, 16), style::kBody);
    c->flippyPanelProgress = locked->gameObject();
    auto* open = kit::Place("PanelUnlocked", page, kit::anchor::kTop, {0, -420}, {420, 330});
    kit::Panel(open, style::art::kPanel);
    auto* glass = kit::Place("Glass", open, kit::anchor::kTop, {-90, -100}, {110, 130});
    // Created before the glass body and the face, so it is drawn behind them.
    auto* veved = kit::Place("Veved", glass, kit::anchor::kBottom, {0, 35}, {80, 50});
    c->flippyVeved = kit::Picture(veved, style::art::kPanel, kit::Fit::Stretch);
    c->flippyGlass = kit::Picture(kit::Fill("Body", glass), "");
    c->flippyFace = kit::Picture(kit::Fill("Face", glass), "");
    c->flippyScoreText = kit::Label(
        kit::Place("ScoreText", open, kit::anchor::kTop, {80, -125}, {200, 60}), style::kHeadline);
    PlayButton(open, {0, 60}, c, &ChallengesController::PlayFlippyGlass);
    c->flippyPanelUnlocked = open->gameObject();
    // The cover is a child of the unlocked panel, so it disappears with that panel and never hides
    // the progress text.
    c->comingFlippy = Coming(open);
    return page;
}

// Follows the same pattern as FlippyPage: a locked panel and an open one share the same area, and
// the cover belongs to the open one.
RectTransform* PrecisePage(ChallengesController* c, RectTransform* pages) {
    auto* page = kit::Fill("PagePrecise", pages);
    kit::Picture(kit::Place("Picture", page, kit::anchor::kTop, {0, -120}, {256, 220}),
                 "Art/UI/Challenge_precise.svg");
    auto* locked = kit::Place("PanelLocked", page, kit::anchor::kTop, {0, -330}, {420, 120});
    kit::Panel(locked, style::art::kPanel);
    kit::Picture(kit::Place("Lock", locked, kit::anchor::kLeft, {55, 0}, {60, 60}),
                 "Art/UI/Lock.svg");
    kit::Label(kit::Place("Text", locked, kit::anchor::kCenter, {40, 0}, {300, 90}), style::kBody,
               Localization::GetText("locked_description"));
    c->precisePanelLocked = locked->gameObject();
    auto* open = kit::Place("PanelUnlocked", page, kit::anchor::kTop, {0, -400}, {420, 240});
    kit::Panel(open, style::art::kPanel);
    c->precisePanelScoreText = kit::Label(
        kit::Place("ScoreText", open, kit::anchor::kTop, {0, -60}, {380, 60}), style::kTitle);
    PlayButton(open, {0, 60}, c, &ChallengesController::PlayPrecise);
    c->precisePanelUnlocked = open->gameObject();
    c->comingPrecise = Coming(open);
    return page;
}

void BuildChallenges(engine::Scene& scene) {
    auto* root = GameObject::Create("Challenges", nullptr, &scene);
    kit::ScreenCanvas(*root, kOrder);
    // The controller is added before the buttons and pages, because the buttons bind to it and the
    // page builders write their references into it.
    auto* c = root->AddComponent<ChallengesController>();
    kit::Panel(kit::Fill("Background", root), "Art/UI/Levels_background.svg");
    kit::Button("ButtonHome", root, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), c, &ChallengesController::Home);
    kit::Label(kit::Place("Title", root, kit::anchor::kTop, {0, -55}, {300, 60}), style::kTitle,
               Localization::GetText("challenges"));

    auto* bar = kit::Place("Tabs", root, kit::anchor::kTop, {0, -140}, {520, 76});
    auto* row = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    auto* tabs = bar->gameObject()->AddComponent<TabGroup>();
    tabs->activeColor = kTabOpen;
    tabs->inactiveColor = kTabClosed;
    c->tabGroup = tabs;

    auto* pages = kit::Fill("Pages", root);
    // Leaves the top 190 units of the screen to the title and the tabs: the pages are shortened by
    // 190 and moved down by half of that. The tab bar ends 178 units below the top edge.
    pages->sizeDelta = {0, -190};
    pages->anchoredPosition = {0, -95};
    struct TabDef {
        const char* name;
        const char* text;
        RectTransform* (*page)(ChallengesController*, RectTransform*);
        engine::Ref<GameObject>* badge;
    };
    // The order must match the controller's Tab enum, since the position in this list is the
    // page's index in the tab group. Swapping two rows would make tabTarget open the wrong page.
    const TabDef defs[] = {
        {"TabChallenge", "challenges", GridPage, &c->badgeChallenge},
        {"TabDontSpill", "dont_drop_title", DontSpillPage, &c->badgeDontSpill},
        {"TabFlippy", "flippy_glass_title", FlippyPage, &c->badgeFlippy},
        {"TabPrecise", "precise_title", PrecisePage, &c->badgePrecise},
    };
    for (const TabDef& d : defs) {
        auto* rt = kit::Place(d.name, bar, kTabLook.size);
        auto* button = kit::Button(rt, kTabLook);
        if (auto* t = kit::CaptionOf(button)) t->text = Localization::GetText(d.text);
        *d.badge = Dot(rt, {-8, -8});
        // All four pages are built at once, each paired with its button. Every controller
        // reference is therefore set whichever tab opens first.
        tabs->pages.push_back({button, d.page(c, pages)->gameObject(), {}, {}, {}});
    }
}

}  // namespace

// Registers the card template and the tutorial scenes along with the menu, so this one call covers
// them all. BuildChallenges is only handed over here and not run.
void RegisterChallengesScene() {
    RegisterChallengesItemTemplate();
    engine::SceneManager::Register(scenes::kChallenges, BuildChallenges);
    RegisterChallengeTutorialScenes();
}

}  // namespace veved
