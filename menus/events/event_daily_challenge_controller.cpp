/*
 * Runs the daily side of an event popup: the wait between levels, the progress texts and the level
 * list. Start takes the event id from the EventChallengeController in the scene and builds the
 * list, then Update reads the event again on each frame and chooses between the finished, waiting
 * and play states. NextChallenge ends the wait through a rewarded ad, whose callback clears the
 * event's timestamp and starts the level through the popup.
 */
#include "menus/events/event_daily_challenge_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/app_controller.h"
#include "economy/game_clock.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "events/events.h"
#include "framework/localization.h"
#include "menus/events/event_challenge_controller.h"
#include "modes/flow_table.h"
#include "platform/culture.h"

namespace veved {

namespace tw = engine::tween;

namespace {

void Show(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

void Punch(engine::GameObject* w) {
    if (w) tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

// The invariant shortest form with the device's decimal mark.
std::string DeviceNumber(float v) {
    std::string text = platform::Invariant::ToString(v);
    const std::string& mark = platform::Culture::Device().decimalSeparator;
    // A device with a decimal comma shows 2.5 as 2,5, while whole numbers have no mark to replace.
    if (auto dot = text.find('.'); dot != std::string::npos && mark != ".")
        text.replace(dot, 1, mark);
    return text;
}

// The level id the mode gives its level n: its rules object's prefix, else the table's.
std::string LevelId(const std::string& gameClass, int64_t level) {
    // Stays empty when neither the rules object nor the table knows the class, and the id is then
    // formatted without a prefix.
    std::string prefix;
    if (auto flow = AppController::LoadFlow(gameClass)) prefix = flow->GetLevelIDPrefix();
    else if (const auto* entry = flows::FlowTable::Find(gameClass)) prefix = entry->levelIDPrefix;
    return flows::FormatLevelID(prefix, level);
}

}  // namespace

// A timestamp of 0, as SkipWaitAndPlay writes it, makes this the whole clock value.
int64_t EventDailyChallengeController::Elapsed(const EventItem& event) {
    return GameClock::TickSecondsNow() - event.GetProgressLong("timestamp");
}

// With 3725 seconds left the text is 01:02:05. Once the day has passed it stays at 00:00:00
// instead of going negative.
std::string EventDailyChallengeController::CountdownText(int64_t elapsed) {
    const int64_t left = std::max<int64_t>(0, kDaySeconds - elapsed);
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left % 3600 / 60, left % 60);
}

// A result of 1 is the top of the list. With 10 levels done the next is 11, in row 4, which gives
// 1 - 2.5 / 9, about 0.72. In row 1 the sum goes above 1, so the clamp is needed.
float EventDailyChallengeController::ScrollPosition(int64_t levelsDone) {
    // Three cells a row; the row of the next level sits a row and a half below the top.
    const int64_t row = (levelsDone + 1 + 2) / 3;
    return std::clamp(1.0f - (float(row) - 1.5f) / 9.0f, 0.0f, 1.0f);
}

std::string EventDailyChallengeController::ProgressText(float value, float target) {
    return DeviceNumber(value) + "/" + DeviceNumber(target);
}

void SkipWaitAndPlay(const std::string& eventId, const std::string& gameClass, int64_t level,
                     const std::string& placement) {
    auto* app = AppController::Instance();
    if (!app) return;
    const moxo::RewardedAdTracking tracking{LevelId(gameClass, level), "skip_timer", "skip_timer",
                                            1};
    const moxo::AdParameters parameters{
        {"mission_type", "Event"}, {"mission_name", eventId}, {"level_num", std::to_string(level)}};
    // The callback may run long after this function has returned, so it keeps its own copies of
    // the id and level and looks the popup up again. The timestamp is cleared first, so the wait
    // is over even if the popup has gone.
    app->ShowRewardedAd(
        [eventId, level]() -> std::optional<platform::sdk::RewardRecord> {
            Events::GetEvent(eventId).SetProgressLong("timestamp", 0, false);
            if (auto* popup = EventChallengeController::Instance()) popup->Play(level);
            return std::nullopt;
        },
        tracking, eventId, placement, placement, parameters);
}

void EventDailyChallengeController::Start() {
    auto* popup = EventChallengeController::Instance();
    if (popup) eventId = popup->eventId;
    const EventItem& event = Events::GetEvent(eventId);
    const float done = event.GetProgress("level");
    // A popup without panelNext has no daily wait, and Update tests the same reference. The reward
    // panel is set only here and shows before the first level is done.
    if (panelNext) {
        Show(panelReward, done == 0);
        Show(panelNext, false);
        Show(buttonPlay, true);
    }
    if (auto* container = levelSelectContainer.Get()) {
        const int64_t next = int64_t(done) + 1;
        for (int64_t level = 1; level <= levelCount; ++level) {
            auto* cell = engine::Templates::Instantiate(levelItem, container);
            auto* item = cell ? cell->GetComponent<EventLevelItem>() : nullptr;
            if (!item) continue;
            cell->SetActive(true);
            item->Init(level);
            // With 4 levels done, cells 1 to 4 stay as Init leaves them, cell 5 offers the video
            // and the cells from 6 on are locked.
            if (level > next) item->Lock();
            else if (level == next) item->OfferWatchVideo();
            items.emplace_back(item);
        }
    }
    // Fills the texts and panels at once, replacing the first guess made for panelNext and
    // buttonPlay above.
    Update();
}

void EventDailyChallengeController::Update() {
    const EventItem& event = Events::GetEvent(eventId);
    // A custom variable changes only the displayed progress. Whether the set is finished still
    // depends on "level", through the popup.
    const std::string variable = customMainVariable.empty() ? "level" : customMainVariable;
    const std::string progress = ProgressText(event.GetProgress(variable), event.targetValue);
    if (auto* t = progressText.Get()) t->text = progress;
    if (auto* t = levelSelectProgressText.Get()) t->text = progress;
    if (auto* t = objectiveText.Get(); t && !objectiveLocalizationId.empty())
        t->text = brisvel::Localization::GetText(objectiveLocalizationId,
                                                 {{"0", DeviceNumber(event.targetValue)}});
    auto* popup = EventChallengeController::Instance();
    const bool finished = popup && popup->IsFinished();
    Show(panelFinished, finished);
    if (finished) {
        Show(panelNext, false);
        Show(buttonPlay, false);
        return;
    }
    if (!panelNext) {
        Show(buttonPlay, true);
        return;
    }
    const int64_t elapsed = Elapsed(event);
    // The wait ends when exactly kDaySeconds have passed. Because the event is read on each frame,
    // Play replaces the countdown without reopening the popup.
    const bool waiting = elapsed < kDaySeconds;
    Show(panelNext, waiting);
    Show(buttonPlay, !waiting);
    if (waiting)
        if (auto* t = timerText.Get()) t->text = CountdownText(elapsed);
}

void EventDailyChallengeController::NextChallenge() {
    auto* popup = EventChallengeController::Instance();
    if (!popup) return;
    const int64_t next = popup->NextLevel();
    if (next == 0) return;  // the set is finished: nothing to skip to
    SkipWaitAndPlay(eventId, popup->gameClass, next, "daily_challenge");
}

// The popup's window is only hidden, not closed, so HideLevelSelect can bring it back.
void EventDailyChallengeController::ShowLevelSelect() {
    auto* popup = EventChallengeController::Instance();
    if (popup) Show(popup->window, false);
    Show(windowLevelSelect, true);
    Punch(windowLevelSelect.Get());
    if (auto* scroll = levelSelectScrollRect.Get()) {
        // The grid is laid out first, so the position is taken over its real height.
        if (auto* canvas = engine::ui::CanvasOf(scroll->gameObject())) canvas->Layout();
        // Movement left over from an earlier drag would carry the list away from the position set
        // next.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(
            ScrollPosition(Events::GetEvent(eventId).GetProgressLong("level")));
    }
}

void EventDailyChallengeController::HideLevelSelect() {
    Show(windowLevelSelect, false);
    if (auto* popup = EventChallengeController::Instance()) {
        Show(popup->window, true);
        Punch(popup->window.Get());
    }
}

}  // namespace veved
