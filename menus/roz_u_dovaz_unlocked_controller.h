#pragma once
// The announcement of a newly opened Roz'u Dovaz part (scene "DontSpillPart2Unlocked"): "Level
// 11-15 has been unlocked!", Play to start the part's first level, or Skip.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

namespace popups {
class TutorialController;
}

class DontSpillPart2UnlockedController
    : public brisvel::SceneSingleton<DontSpillPart2UnlockedController> {
public:
    // The range of levels the announcement shows; written by the opener before the load.
    static inline int64_t LevelStart = 0;
    static inline int64_t LevelEnd = 0;
    static std::string AnnouncementText(int64_t first, int64_t last);

    engine::Ref<popups::TutorialController> tutorialController;
    engine::Ref<engine::ui::Text> text;
    engine::Event<> onSkip;

    void Start() override;
    void Update() override;
    void Play();
    void Skip();
};

}  // namespace veved
