#pragma once
// The level screen of the flipping-glass challenge: the run's score and the best one, the swipe
// hint, the home button and the revive panel a run that scored anything ends on.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/secure_int.h"
#include "modes/base_flow_view.h"

namespace veved::flows {

class FlipFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/flip";

    brisvel::SecureInt currentScore{0};
    int32_t bestScore = 0;
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> bestScoreText;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> panelRevive;

    void OnEnable() override;

    void SetScore(int32_t score);
    void HideTutorial();
    void ShowRevive();
    bool ReviveShown() const;

    void Revive();
    void SkipRevive();
    void Home() override;
    // The run's report, with the coins its flips earned since the last one.
    void TrackComplete();

private:
    // The score kept as level 1's stars (the store keeps the best), and saved.
    void RecordScore();
    bool leaving_ = false;
};

// Registers "Views/flip" and the rules of the class.
void RegisterFlipView();

}  // namespace veved::flows
