#pragma once
// The level screen of the main levels, for now the base of it: the level number, the ink left,
// a home and a retry button. A completed level shows its stars and goes on to the next.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace veved::flows {

class MainFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/main";
    static constexpr float kResultDelay = 1.5f;  // seconds the stars show before the next level

    // Failed or retried attempts at the current main level.
    static inline int32_t retryCount = 0;
    static void ResetRetryCounter() { retryCount = 0; }

    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::GameObject> buttonHome, buttonRetry;
    engine::Ref<engine::ui::Image> ink;  // filled by the ink left
    engine::Ref<engine::ui::Text> inkText;
    std::vector<engine::Ref<engine::ui::Image>> inkStars;
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> resultLevelText;
    std::vector<engine::Ref<engine::ui::Image>> resultStars;

    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    void Update() override;

    // The ink gauge's percentage text: the share left, to the nearest whole number (halves to
    // the even one).
    static std::string InkPercent(float budget, float used);

private:
    engine::Routine NextLevel();
    float playSeconds_ = 0;  // this attempt's time in the level
};

// Registers "Views/main".
void RegisterMainViewTemplate();

}  // namespace veved::flows
