#pragma once
// The rules of the tap-away challenge: nothing is drawn, the water pours from the start, and the
// player taps movable objects away. Won when a hot item has touched every glass and 3 seconds
// have passed without a loss; lost at once when a hot item touches a drop or a glass leaves
// play (falls out, is tapped away or is gone). A loss replays the level through the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "modes/base_flow.h"

namespace engine {
class GameObject;
}

namespace veved::items {
class Glass;
class Pipe;
class Item;
}  // namespace veved::items

namespace veved::flows {

class DontDropFlowView;

class DontDropFlow : public BaseFlow {
public:
    static constexpr int32_t EvaluationDuration = 3;  // seconds from the last glass to the win
    static constexpr const char* kLevelClass = "dont_drop";

    // Show the tap-order labels again when the level is built; survives the reload of "Game".
    static inline bool showHintOnRetry = false;

    std::vector<engine::Ref<items::Glass>> completedGlasses;
    float completedTime = 0;
    bool isLosing = false;
    std::vector<engine::Ref<items::Pipe>> pipes;
    std::vector<engine::Ref<items::Glass>> glasses;
    std::vector<engine::Ref<items::Item>> objects;  // the items with custom data
    int32_t losses = 0;                             // Lose calls, the repeated ones included

    DontDropFlow();
    ~DontDropFlow() override;

    const std::vector<engine::Ref<items::Glass>>& Glasses() const { return glasses; }

    void OnInitialized() override;
    void OnReady() override;
    void OnItemSpawned(items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "20"; }

    // Labels every remaining object with its custom data; true when one label was made.
    bool Hint();

    // Listeners (public so the level's items and tests can reach them the same way).
    void Item_onRemoved();
    void Glass_onRemoved();
    void Glass_onDisabled();
    void HotItem_onContact(engine::GameObject* other);
    void Lose();

private:
    static DontDropFlowView* View();
    // Tokens the items' listeners hold: a listener outliving the flow does nothing.
    std::shared_ptr<DontDropFlow*> self_;
    // Who is who, kept apart from the handles so a destroyed glass is still told apart; never
    // followed.
    std::vector<const items::Glass*> glassIds_, reachedIds_;
};

}  // namespace veved::flows
