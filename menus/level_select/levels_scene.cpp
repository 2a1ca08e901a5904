/*
 * Builds the level select as one canvas with a shared header and two full-screen panels, one
 * listing chapters and one listing the levels of a chapter. RegisterScene hands BuildLevels to the
 * scene manager, which calls it to create the objects when the scene is loaded. BuildLevels makes
 * no tiles: it stores the texts, panels, scroll views and list contents on LevelsController, which
 * also receives the button presses.
 */
#include "menus/level_select/levels_scene.h"

#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "framework/screen_kit.h"
#include "menus/level_select/levels_controller.h"
#include "menus/level_select/levels_items.h"
#include "menus/scene_names.h"

namespace veved::level_select {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

namespace {

// Over the level it may be opened from, under the popups.
constexpr int kOrder = kit::order::kScreen + 1;
constexpr float kListTop = 175;  // the lists start under the header
constexpr float kListBottom = 25;

// A vertical scroll view filling panel below the header; its content grows downwards from the
// top as its layout needs.
engine::ui::ScrollRect* List(engine::ui::RectTransform* panel, float top, float width,
                             engine::GameObject** content) {
    auto* view = kit::Fill("ScrollView", panel);
    // The anchors span the panel's height at its horizontal centre, so the width is absolute while
    // the height follows the panel. With top 175 and kListBottom 25 the view is 200 shorter than
    // the panel and its centre moves by (25 - 175) / 2 = -75, which leaves 175 free above and 25
    // below.
    view->anchorMin = {0.5f, 0};
    view->anchorMax = {0.5f, 1};
    view->sizeDelta = {width, -(top + kListBottom)};
    view->anchoredPosition = {0, (kListBottom - top) / 2};
    view->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* rt = kit::Place("Content", view, kit::anchor::kTop, {}, {width, 100});
    // With the pivot on the top edge, added height goes downwards; a centred pivot would push the
    // first row up out of view.
    rt->pivot = {0.5f, 1};
    // Replaces the starting height of 100 with what the content's layout group asks for, so the
    // caller has to add one to the content.
    auto* fitter = rt->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->fitHeight = true;
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Elastic;
    *content = rt->gameObject();
    return scroll;
}

void BuildLevels(engine::Scene& scene) {
    auto* root = engine::GameObject::Create("Levels", nullptr, &scene);
    kit::ScreenCanvas(*root, kOrder);
    // Added before the buttons, which take it as the target of their presses.
    auto* c = root->AddComponent<LevelsController>();
    // The whole screen is the level select: nothing behind it takes a touch.
    kit::Panel(kit::Fill("Background", root), "Art/UI/Levels_background.svg");

    // The header both panels share: the range or chapter title and the player's stars.
    c->levelText = kit::Label(kit::Place("LevelText", root, kit::anchor::kTop, {0, -55}, {300, 60}),
                              style::kTitle);
    kit::Picture(kit::Place("Star", root, kit::anchor::kTop, {-60, -118}, {44, 44}),
                 "Art/UI/Star_filled.svg");
    c->starText = kit::Label(kit::Place("StarText", root, kit::anchor::kTop, {30, -118}, {140, 44}),
                             style::kReading);

    auto* chapters = kit::Fill("PanelCategory", root);
    c->panelCategory = chapters->gameObject();
    kit::Button("ButtonHome", chapters, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), c, &LevelsController::Home);
    engine::GameObject* content = nullptr;
    c->categoryScrollRect = List(chapters, kListTop, 500, &content);
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 14;
    column->padding = {0, 0, 8, 8};
    column->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // Stored now because the second List call below reuses the variable.
    c->categoryContent = content;
    auto* soon = kit::Place("ComingSoon", content, {480, 120});
    kit::Picture(soon, "Art/UI/Coming_soon.svg", kit::Fit::Stretch);
    c->comingSoon = soon->gameObject();

    auto* levels = kit::Fill("PanelLevels", root);
    c->panelLevels = levels->gameObject();
    kit::Button("ButtonBack", levels, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_back.svg"), c, &LevelsController::BackToChapter);
    // The chapter's progress: its stars and how many of its levels have them.
    kit::Picture(kit::Place("Star", levels, kit::anchor::kTop, {-215, -175}, {34, 34}),
                 "Art/UI/Star_filled.svg");
    c->levelStarText =
        kit::Label(kit::Place("LevelStarText", levels, kit::anchor::kTop, {-155, -175}, {80, 34}),
                   style::kReading);
    auto* bar = kit::Place("LevelCompletedBar", levels, kit::anchor::kTop, {45, -175}, {250, 30});
    kit::Picture(bar, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
    auto* fill = kit::Fill("Fill", bar, 5);
    kit::Picture(fill, "Art/UI/InkBar_fill.svg", kit::Fit::Stretch);
    auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    // The bar counts whole levels: with a range of 0 to 10, a value of 4 fills two fifths.
    slider->wholeNumbers = true;
    c->levelCompletedBar = slider;
    c->levelCompletedText = kit::Label(
        kit::Place("LevelCompletedText", levels, kit::anchor::kTop, {215, -175}, {80, 34}),
        style::kReading);
    // The progress row sits at 175 here, so this list starts 35 lower, at 210.
    c->levelScrollRect = List(levels, kListTop + 35, 500, &content);
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {150, 205};
    grid->spacing = {14, 14};
    grid->padding = {0, 0, 8, 8};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three columns take 3 * 150 + 2 * 14 = 478 of the list's 500.
    grid->constraintCount = 3;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    c->levelContent = content;
}

}  // namespace

// The tile templates go in along with the scene, so they are known before it can be loaded.
void RegisterScene() {
    RegisterLevelsItemTemplates();
    engine::SceneManager::Register(scenes::kLevels, BuildLevels);
}

}  // namespace veved::level_select
