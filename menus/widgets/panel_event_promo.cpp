/*
 * Drives the banner from an event looked up by id. Init finds the event, UpdateVisibility shows or
 * hides the whole object, and Update rewrites the texts each frame while the banner is active.
 * Without an event, both leave the banner as it is.
 */
#include "menus/widgets/panel_event_promo.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/object.h"
#include "events/events.h"
#include "framework/localization.h"
#include "menus/navigation.h"
#include "platform/culture.h"

namespace veved {

namespace {

// The invariant shortest form with the device's decimal mark.
std::string DeviceNumber(float v) {
    // The invariant text has a point as its mark, so there is one known character to replace: 2.5
    // becomes "2,5" on a device that uses a comma.
    std::string text = platform::Invariant::ToString(v);
    const std::string& mark = platform::Culture::Device().decimalSeparator;
    if (auto dot = text.find('.'); dot != std::string::npos && mark != ".")
        text.replace(dot, 1, mark);
    return text;
}

}  // namespace

std::string PanelEventPromo::TimerText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    // 90,000 seconds give 1 day, the rest being dropped; 86,399 still read 23:59:59.
    if (seconds >= 86'400)
        return brisvel::Localization::GetText("days_left",
                                              {{"0", std::to_string(seconds / 86'400)}});
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string PanelEventPromo::ProgressText(float progress, float target) {
    return DeviceNumber(progress) + "/" + DeviceNumber(target);
}

void PanelEventPromo::Init() {
    if (!id.empty() && !eventItem) eventItem = &Events::GetEvent(id);
}

void PanelEventPromo::UpdateVisibility() {
    Init();
    if (!eventItem) return;
    const bool running = eventItem->IsEventStarted() && eventItem->GetEventDuration().count() > 0;
    // Hiding the object also stops its own Update, so a hidden banner returns only when something
    // else calls UpdateVisibility.
    gameObject()->SetActive(running && !Events::IsCompleted(id));
}

void PanelEventPromo::OnClick() {
    if (!popupSceneName.empty()) Steps().load(popupSceneName);
}

void PanelEventPromo::Start() {
    Init();
    UpdateVisibility();
}

void PanelEventPromo::Update() {
    if (!eventItem) return;
    if (auto* t = timerText.Get()) t->text = TimerText(eventItem->GetEventDuration().count());
    if (auto* t = progressText.Get())
        t->text =
            ProgressText(eventItem->GetProgress(progressVariableName), eventItem->targetValue);
}

}  // namespace veved
