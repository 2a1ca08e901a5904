#pragma once
// The rules of the bonus levels, gift levels that always give 3 stars: every glass must smile and
// every fish must be won. Items whose custom data is "1" are draggable: the player places each
// of them once, passing through everything while placed, and the water is held back until the
// last one is let go; a level with any of them allows no drawing.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "modes/base_flow.h"

namespace engine {
class Rigidbody;
}

namespace veved::items {
class Balloon;
class Fish;
class Glass;
class Pipe;
}  // namespace veved::items

namespace veved::flows {

class BonusFlow : public BaseFlow {
public:
    static constexpr const char* kLevelClass = "bonus";
    static constexpr const char* kDraggableData = "1";

    std::vector<float> lastGlassesVolume;
    bool isAllPipeEmpty = false;
    std::set<const engine::GameObject*> markDynamicObjects;
    std::vector<engine::Ref<items::Pipe>> pipes;
    std::vector<engine::Ref<items::Glass>> glasses;
    std::vector<engine::Ref<items::Fish>> fish;
    bool IsGlassVolumeChanged = false;
    std::vector<engine::Ref<engine::GameObject>> DynamicObjects;
    std::vector<engine::Ref<items::Balloon>> Balloons;
    bool ShouldDisableDraw = false;

    bool IsAllPipeEmpty() const { return isAllPipeEmpty; }

    void OnDeserialized() override;
    void OnItemSpawned(items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override { return 3; }
    std::string GetThumbnailPrefix() override { return "thumbs_"; }
    std::string GetLevelIDPrefix() override { return "70"; }

    // Every 2D collider of the object and its children is a trigger exactly when off.
    static void SetObjectCollidersEnabled(engine::GameObject* object, bool enabled);
    // The draggable object the game object belongs to (itself or an ancestor); none when it
    // belongs to none.
    engine::GameObject* DraggableOf(const engine::GameObject* object) const;
    bool IsObjectMarked(const engine::Rigidbody* body) const;
    // Notes the body's draggable as placed; once every draggable is, they turn solid and the
    // water is released.
    void MarkObjectDragged(const engine::Rigidbody* body);
    // A failed bonus level sends no failure report.
    void LogFailureEvent() {}
};

}  // namespace veved::flows
