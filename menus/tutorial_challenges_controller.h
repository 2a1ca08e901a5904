#pragma once
// The popup that presents a challenge mode (scene "TutorialChallenges"): its picture and title,
// Play to start the mode at once, or Skip (also the back key) to hand back to the opener.
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

namespace popups {
class TutorialController;
}

class TutorialChallengesController : public brisvel::SceneSingleton<TutorialChallengesController> {
public:
    enum class ChallengeType { DontSpill = 0, FlippyGlass = 1, Precise = 2 };
    // The mode the next popup presents; written by the opener before the load.
    static inline ChallengeType challengeType = ChallengeType::DontSpill;
    // How long Play waits for the old level to go before it starts the mode anyway.
    static constexpr int kUnloadWaitFrames = 300;

    engine::Ref<popups::TutorialController> tutorialController;
    engine::Ref<engine::ui::Text> challengeTitleText;
    std::vector<engine::Ref<engine::GameObject>> challengeImages;  // by type
    engine::Event<> onSkip;

    void Start() override;
    void Update() override;
    void PlayChallenges();
    void Skip();

private:
    engine::Routine Play();
    bool playing_ = false;
};

}  // namespace veved
