#pragma once
// One day of an event's level select: its number, the stars earned that day, a lock on the
// days not yet reachable, and on the next day, while it still waits, the offer to skip the
// wait for a rewarded advert with its countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace veved {

class EventLevelItem : public engine::Component {
public:
    // Cells without stars (a day earns none) and with three.
    static constexpr const char* kTemplate = "UI/EventLevelItem";
    static constexpr const char* kTemplateStars = "UI/EventLevelItemStars";

    int64_t level = 0;
    engine::Ref<engine::ui::Text> dayText;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    engine::Ref<engine::GameObject> panelLock;
    engine::Ref<engine::GameObject> panelWatchVideo;
    engine::Ref<engine::ui::Text> timerText;
    std::string progressPrefix = "level_";

    void Init(int64_t level);
    void Lock();
    void OfferWatchVideo();
    void OnClick();

    void Update() override;
};

void RegisterEventLevelItemTemplates();

}  // namespace veved
