/*
 * Builds the day cells of an event's level select and runs their behaviour. Registered templates
 * create a cell with its lock and skip offer hidden; Init then gives it a level and stars, and
 * Lock or OfferWatchVideo may raise one of the panels. Which panel is active is the state that
 * decides what a click does, and Update takes the offer down once the wait has run out. The
 * event's data is looked up through the open popup, so a cell stores no event id.
 */
#include "menus/events/event_level_item.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "events/events.h"
#include "framework/screen_kit.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_daily_challenge_controller.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& ref) {
    auto* o = ref.Get();
    return o && o->activeSelf();
}

void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

const EventItem& PopupEvent() {
    auto* popup = EventChallengeController::Instance();
    return Events::GetEvent(popup ? popup->eventId : std::string());
}

}  // namespace

void EventLevelItem::Init(int64_t l) {
    level = l;
    if (auto* t = dayText.Get()) t->text = std::to_string(level);
    const int64_t earned = PopupEvent().GetProgressLong(progressPrefix + std::to_string(level));
    // With 2 earned, stars 0 and 1 light up and star 2 goes dark, so a second Init also clears old
    // stars. A cell without star images skips the loop.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* s = stars[i].Get()) s->gameObject()->SetActive(int64_t(i) < earned);
}

void EventLevelItem::Lock() { Show(panelLock, true); }

void EventLevelItem::OfferWatchVideo() {
    // The same limit as in Update: 86,399 elapsed seconds still get the offer, 86,400 do not.
    if (EventDailyChallengeController::Elapsed(PopupEvent()) <=
        EventDailyChallengeController::kDaySeconds - 1) {
        Show(panelWatchVideo, true);
        Update();  // its countdown from the start, not from its first frame
    }
}

void EventLevelItem::OnClick() {
    if (Shown(panelLock)) return;
    auto* popup = EventChallengeController::Instance();
    if (!popup) return;
    Update();  // a wait that ended while the level select was shut plays directly
    // Update has just hidden an expired offer, so a panel still active here means the wait is
    // still running.
    if (!Shown(panelWatchVideo)) {
        popup->Play(level);
        return;
    }
    SkipWaitAndPlay(popup->eventId, popup->gameClass, level, "skip_timer");
}

void EventLevelItem::Update() {
    if (!Shown(panelWatchVideo)) return;
    const int64_t elapsed = EventDailyChallengeController::Elapsed(PopupEvent());
    if (elapsed > EventDailyChallengeController::kDaySeconds - 1) {
        Show(panelWatchVideo, false);  // the wait is over: the cell plays directly
        return;
    }
    if (auto* t = timerText.Get()) t->text = EventDailyChallengeController::CountdownText(elapsed);
}

// ---- the cell templates ----

namespace {

// The level select's grid uses the same 130 by 130 cell; change both together.
constexpr engine::Vec2 kCellSize{130, 130};
// The panel with the lock's tint (0.80, 0.84, 0.90) and 0.92 opacity drawn into the art: a
// tinted copy costs the software renderer about five times a plain one, and a level select
// shows up to a dozen locks.
constexpr const char* kLockedPanel = "Art/UI/Panel_locked.svg";

void BuildCell(engine::GameObject& root, int starCount) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSize(kCellSize);
    auto* item = root.AddComponent<EventLevelItem>();
    auto* button = kit::Button(rt, {kCellSize, style::art::kPanel, style::palette::kPlain, false});
    kit::OnClick(button, item, &EventLevelItem::OnClick);
    // With stars the number moves up by 14 to leave room for the row along the bottom edge.
    const float dayY = starCount > 0 ? 14.f : 0.f;
    item->dayText = kit::Label(
        kit::Place("DayText", &root, kit::anchor::kCenter, {0, dayY}, {110, 64}), style::kHeadline);
    for (int i = 0; i < starCount; ++i) {
        // Centres the row: three stars give offsets of -34, 0 and 34, which leaves 2 units between
        // slots 32 wide.
        const float x = 34.f * float(i - (starCount - 1) / 2.f);
        auto* slot = kit::Place("StarSlot" + std::to_string(i + 1), &root, kit::anchor::kBottom,
                                {x, 26}, {32, 32});
        kit::Picture(slot, "Art/UI/Star_empty.svg");
        // Only the filled picture goes into the list Init switches, so an unearned star still
        // shows its empty outline.
        item->stars.emplace_back(kit::Picture(kit::Fill("Star", slot), "Art/UI/Star_filled.svg"));
    }
    auto* lock = kit::Fill("PanelLock", &root, 4);
    // The panel covers the cell but takes no raycasts, so clicks still reach the button and
    // OnClick decides what they do. The offer panel below works the same way.
    kit::Panel(lock, kLockedPanel)->raycastTarget = false;
    kit::Picture(kit::Place("Icon", lock, {56, 56}), "Art/UI/Lock.svg");
    lock->gameObject()->SetActive(false);
    item->panelLock = lock->gameObject();
    auto* offer = kit::Fill("PanelWatchVideo", &root, 4);
    kit::Panel(offer, style::art::kPanel, style::palette::kCancel)->raycastTarget = false;
    kit::Picture(kit::Place("Icon", offer, kit::anchor::kCenter, {0, 18}, {52, 52}),
                 "Art/UI/Button_skip.svg");
    item->timerText = kit::Label(
        kit::Place("TimerText", offer, kit::anchor::kCenter, {0, -32}, {118, 34}), style::kCaption);
    offer->gameObject()->SetActive(false);
    item->panelWatchVideo = offer->gameObject();
}

}  // namespace

void RegisterEventLevelItemTemplates() {
    engine::Templates::Register(EventLevelItem::kTemplate,
                                [](engine::GameObject& root) { BuildCell(root, 0); });
    engine::Templates::Register(EventLevelItem::kTemplateStars,
                                [](engine::GameObject& root) { BuildCell(root, 3); });
}

}  // namespace veved
