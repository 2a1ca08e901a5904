#pragma once
// The popup's progress panel and level select: the progress against the target, the
// objective, Play or the next-level panel with its countdown and skip offer, the finished
// state once the last level is done, and the grid of days scrolled to the next one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menus/events/event_level_item.h"

namespace veved {

class EventItem;

class EventDailyChallengeController : public engine::Component {
public:
    static constexpr int64_t kDaySeconds = 86'400;

    std::string eventId;
    engine::Ref<engine::GameObject> buttonPlay;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::GameObject> panelNext;
    engine::Ref<engine::GameObject> panelReward;
    // Shown instead of Play and the next-level panel once every level of the set is done.
    engine::Ref<engine::GameObject> panelFinished;
    std::string customMainVariable;  // empty: "level"
    engine::Ref<engine::ui::Text> objectiveText;
    std::string objectiveLocalizationId;
    engine::Ref<engine::GameObject> windowLevelSelect;
    engine::Ref<engine::ui::Text> levelSelectProgressText;
    engine::Ref<engine::ui::ScrollRect> levelSelectScrollRect;
    engine::Ref<engine::GameObject> levelSelectContainer;
    std::string levelItem = EventLevelItem::kTemplate;
    int64_t levelCount = 0;

    std::vector<engine::Ref<EventLevelItem>> items;

    // Tick seconds since the event's "timestamp".
    static int64_t Elapsed(const EventItem& event);
    // What is left of the day's wait, hh:mm:ss; a full day reads 24:00:00, none 00:00:00.
    static std::string CountdownText(int64_t elapsed);
    // The level select's vertical position (1 the top) that shows the row after L levels done.
    static float ScrollPosition(int64_t levelsDone);
    // value/target, each a decimal number in the device's number format.
    static std::string ProgressText(float value, float target);

    void NextChallenge();
    void ShowLevelSelect();
    void HideLevelSelect();

    void Start() override;
    void Update() override;
};

// The rewarded advert that skips the wait, then plays the level.
void SkipWaitAndPlay(const std::string& eventId, const std::string& gameClass, int64_t level,
                     const std::string& placement);

}  // namespace veved
