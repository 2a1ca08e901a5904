#pragma once
// A home-screen banner of one seasonal event: shown only while the event runs (its window has
// started and its end is ahead) and is not completed, with the time left and, when set up for
// it, the event's progress against its target. A tap opens the event's popup on top. The
// visibility changes only at the start and when the home screen asks for a refresh.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace veved {

class EventItem;

class PanelEventPromo : public engine::Component {
public:
    const EventItem* eventItem = nullptr;  // looked up once from id; the table outlives it
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> progressText;
    std::string id;
    std::string popupSceneName;
    std::string progressVariableName;

    // Looks the event up once, when there is an id.
    virtual void Init();
    virtual void UpdateVisibility();
    void OnClick();

    // "days_left" with the whole days from a day on, else hh:mm:ss; negative reads 00:00:00.
    static std::string TimerText(int64_t seconds);
    // progress/target, whole numbers without decimals, in the device's number format.
    static std::string ProgressText(float progress, float target);

    void Start() override;
    void Update() override;
};

}  // namespace veved
