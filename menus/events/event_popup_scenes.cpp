/*
 * Lays out the event popups from one table of settings. RegisterScenes registers the cell
 * templates and a builder for each row; the builder creates a root carrying two controllers, then
 * the main window and the level select under it. Building consists of placing widgets and handing
 * their references to the controllers, which drive them afterwards. Panels that depend on
 * progress, and the level select itself, start hidden.
 */
#include "menus/events/event_popup_scenes.h"

#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_daily_challenge_controller.h"
#include "menus/events/event_level_item.h"
#include "menus/scene_names.h"

namespace veved::event_popup {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");
constexpr style::ButtonLook kBack = style::Icon("Art/UI/Button_back.svg");
constexpr style::ButtonLook kWide{{260, 70}, style::art::kPanel, style::palette::kConfirm,
                                  false,     &style::kCaption,   {240, 54}};
constexpr style::ButtonLook kSkip{{260, 70}, style::art::kPanel, style::palette::kCancel,
                                  false,     &style::kCaption,   {200, 54}};
constexpr style::ButtonLook kLevels{{200, 60}, style::art::kPanel, style::palette::kPlain,
                                    false,     &style::kCaption,   {180, 48}};
constexpr Vec2 kWindow{480, 640};
constexpr Vec2 kLevelWindow{480, 800};

// The text may be left out for labels whose reference goes to the daily controller, such as the
// progress and the countdown.
engine::ui::Text* Caption(RectTransform* parent, const char* name, Vec2 pos, Vec2 size,
                          const style::TextStyle& look, const std::string& text = {}) {
    return kit::Label(kit::Place(name, parent, kit::anchor::kCenter, pos, size), look, text);
}

// The size comes from the look, so the placed rectangle and the button's art cannot disagree. A
// look without a caption skips the localized text.
engine::ui::Button* Action(const char* name, RectTransform* parent, Vec2 pos,
                           const style::ButtonLook& look, const std::string& textId) {
    auto* b = kit::Button(kit::Place(name, parent, kit::anchor::kCenter, pos, look.size), look);
    if (auto* text = kit::CaptionOf(b)) text->text = Localization::GetText(textId);
    return b;
}

// The callable's type is left open so that a member function and a lambda taking the owner both
// fit.
template <typename Owner, typename Fn>
void Bind(engine::ui::Button* b, Owner* owner, Fn fn) {
    kit::OnClick(b, owner, fn);
}

// The popup's own window: title, objective, progress, the prize, Play, the next-level panel,
// the finished state and the way to the level select.
void BuildWindow(const PopupSettings& s, GameObject* root, EventChallengeController* popup,
                 EventDailyChallengeController* daily) {
    auto* win = kit::Place("Window", root, kWindow);
    kit::Panel(win, style::art::kPanel);
    popup->window = win->gameObject();
    Caption(win, "Title", {0, 262}, {380, 64}, style::kPopupTitle,
            Localization::GetText(s.titleId));
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-15, -15}, kClose, popup,
                &EventChallengeController::Close);
    daily->objectiveText = Caption(win, "ObjectiveText", {0, 205}, {400, 44}, style::kBody);
    // The controller gets the text's id and not the text itself, so the label above starts out
    // empty.
    daily->objectiveLocalizationId = s.objectiveId;
    kit::Picture(kit::Place("Emblem", win, kit::anchor::kCenter, {-90, 140}, {64, 64}), s.emblem);
    daily->progressText = Caption(win, "ProgressText", {30, 140}, {180, 64}, style::kTitle);
    daily->customMainVariable = s.mainVariable;

    // Without the daily wait, panelReward, panelNext and timerText stay unset, as for the winter
    // row. Code in the daily controller that uses them has to cope with empty references.
    if (s.dailyWait) {
        auto* reward = kit::Place("PanelReward", win, kit::anchor::kCenter, {0, 20}, {400, 150});
        kit::Picture(kit::Place("Prize", reward, kit::anchor::kCenter, {-110, 0}, {130, 130}),
                     "Art/UI/Rewards/GiftBox.svg");
        Caption(reward, "Text", {60, 0}, {230, 110}, style::kBody,
                Localization::GetText("event_popup_prize"));
        daily->panelReward = reward->gameObject();

        auto* next = kit::Place("PanelNext", win, kit::anchor::kCenter, {0, -100}, {420, 200});
        Caption(next, "Title", {0, 70}, {400, 44}, style::kBody,
                Localization::GetText("event_popup_next"));
        daily->timerText = Caption(next, "TimerText", {0, 20}, {300, 56}, style::kTitle);
        Bind(Action("ButtonSkip", next, {0, -60}, kSkip, "watch_ad"), daily,
             &EventDailyChallengeController::NextChallenge);
        kit::Picture(kit::Place("Icon", next, kit::anchor::kCenter, {-100, -60}, {44, 44}),
                     "Art/UI/Button_skip.svg");
        // Hidden from the start because it shares its place with Play: this panel spans -200 to 0
        // vertically and the Play button -165 to -95.
        next->gameObject()->SetActive(false);
        daily->panelNext = next->gameObject();
    }
    auto* play = Action("ButtonPlay", win, {0, -130}, kWide, "play");
    // Play is called here without a level, while a cell of the level select passes its own level.
    Bind(play, popup, [](EventChallengeController& c) { c.Play(); });
    daily->buttonPlay = play->gameObject();

    auto* finished = kit::Place("PanelFinished", win, kit::anchor::kCenter, {0, -120}, {400, 150});
    kit::Picture(kit::Place("Check", finished, kit::anchor::kCenter, {0, 35}, {70, 70}),
                 "Art/UI/Check.svg");
    Caption(finished, "Text", {0, -40}, {380, 50}, style::kCaption,
            Localization::GetText("event_popup_done"));
    // This panel spans -195 to -45 and so overlaps both Play and the next-level panel. Whoever
    // shows one of the three has to hide the others.
    finished->gameObject()->SetActive(false);
    daily->panelFinished = finished->gameObject();

    // At -255 with a height of 60 the button's top edge is at -225, below all the panels above, so
    // it stays reachable whichever of them is shown.
    Bind(Action("ButtonLevels", win, {0, -255}, kLevels, "event_popup_levels"), daily,
         &EventDailyChallengeController::ShowLevelSelect);
}

// The level select: the progress again and a scrolling grid of the days, three a row.
void BuildLevelSelect(const PopupSettings& s, GameObject* root,
                      EventDailyChallengeController* daily) {
    auto* win = kit::Place("WindowLevelSelect", root, kLevelWindow);
    kit::Panel(win, style::art::kPanel);
    daily->windowLevelSelect = win->gameObject();
    Caption(win, "Title", {35, 350}, {320, 64}, style::kPopupTitle,
            Localization::GetText(s.titleId));
    kit::Button("ButtonBack", win, kit::anchor::kTopLeft, {30, -30}, kBack, daily,
                &EventDailyChallengeController::HideLevelSelect);
    daily->levelSelectProgressText =
        Caption(win, "ProgressText", {0, 295}, {200, 50}, style::kReading);

    auto* view = kit::Place("ScrollView", win, kit::anchor::kCenter, {0, -45}, {440, 620});
    // Clips the rows that reach beyond the 620 units of the view while the grid scrolls.
    view->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* content = kit::Place("Content", view, kit::anchor::kTop, {}, {440, 100});
    // The pivot sits on the top edge, so when the fitter changes the height the content grows
    // downwards and the first row keeps its place.
    content->pivot = {0.5f, 1};
    // The height follows the number of cells, and the 100 above is just a starting value. Before
    // padding, 14 days make 5 rows and 706 units, more than the view holds, while 10 days make 4
    // rows and 562 units, which fit without scrolling.
    content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->fitHeight = true;
    auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {130, 130};
    grid->spacing = {14, 14};
    grid->padding = {0, 0, 8, 8};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cells of 130 and two gaps of 14 take 418 of the 440 units of width. A fourth column
    // would not fit.
    grid->constraintCount = 3;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Elastic;
    daily->levelSelectScrollRect = scroll;
    daily->levelSelectContainer = content->gameObject();
    // Any count above zero selects the template with three stars. A row asking for another number
    // of stars would need a template of its own.
    daily->levelItem =
        s.starsPerDay > 0 ? EventLevelItem::kTemplateStars : EventLevelItem::kTemplate;
    daily->levelCount = s.levelCount;
    win->gameObject()->SetActive(false);
}

// Both controllers must exist before the windows are built, since the builders store widget
// references in them and bind buttons to them. They sit on the same root, and the level count goes
// to each of them separately.
void BuildPopup(const PopupSettings& s, engine::Scene& scene) {
    auto* root = GameObject::Create(s.sceneName, nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* popup = root->AddComponent<EventChallengeController>();
    popup->eventId = s.eventId;
    popup->gameClass = s.gameClass;
    popup->sceneName = s.sceneName;
    popup->levelCount = s.levelCount;
    auto* daily = root->AddComponent<EventDailyChallengeController>();
    BuildWindow(s, root, popup, daily);
    BuildLevelSelect(s, root, daily);
}

}  // namespace

// The rows are filled by position, so their values must keep the order of the fields in
// PopupSettings. The table is created on the first call and lives until the program ends, which
// RegisterScenes relies on.
const std::vector<PopupSettings>& Popups() {
    // Valentine's popup carries the event id of the table, not its level class.
    static const std::vector<PopupSettings> kPopups = {
        {scenes::kEventValentine, "valentine2020", "valentine2019", "event_popup_valentine",
         "Art/UI/Event_valentine.svg", "", "event_objective", 14, 0, true},
        {scenes::kEventEaster, "easter2019", "easter2019", "event_popup_easter",
         "Art/UI/Event_easter.svg", "", "event_objective", 14, 0, true},
        {scenes::kEventMooncake, "mooncake2019", "mooncake2019", "event_popup_mooncake",
         "Art/UI/Event_mooncake.svg", "stamp", "event_popup_stamps", 30, 3, true},
        {scenes::kEventWinter, "winter2019", "winter2019", "event_popup_winter",
         "Art/UI/Event_winter.svg", "", "event_objective", 10, 0, false},
    };
    return kPopups;
}

void RegisterScenes() {
    // The popups name these templates in the daily controller's levelItem, so they are registered
    // along with the scenes.
    RegisterEventLevelItemTemplates();
    // The builder keeps a reference to its row and may run long after this loop. That works
    // because the table is static and constant; a local copy of it would leave the reference
    // dangling.
    for (const PopupSettings& s : Popups())
        engine::SceneManager::Register(s.sceneName,
                                       [&s](engine::Scene& scene) { BuildPopup(s, scene); });
}

}  // namespace veved::event_popup
