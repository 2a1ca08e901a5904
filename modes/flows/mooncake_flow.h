#pragma once
// The rules of the Mooncake event's days: every glass must smile and every mooncake must be in
// a glass; a mooncake that drops out of the level loses at once. Every glass wears the goddess
// skin, whatever the player has equipped. Stars come from the ink left.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "modes/base_flow.h"

namespace veved::items {
class Glass;
class Pipe;
class Mooncake;
}  // namespace veved::items

namespace veved::flows {

class MooncakeFlow : public BaseFlow {
public:
    static constexpr const char* kLevelClass = "mooncake2019";
    static constexpr const char* kGlassSkin = "glass-mooncake-goddess";

    std::vector<float> lastGlassesVolume;
    std::vector<engine::Ref<items::Pipe>> pipes;
    std::vector<engine::Ref<items::Glass>> glasses;
    std::vector<engine::Ref<items::Mooncake>> mooncakes;
    bool isAllPipeEmpty = false;
    bool isGlassVolumeChanged = false;

    bool IsAllPipeEmpty() const { return isAllPipeEmpty; }
    bool IsGlassVolumeChanged() const { return isGlassVolumeChanged; }

    void OnInitialized() override;
    void OnItemSpawned(items::Item* item) override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override;
    std::string GetThumbnailPrefix() override { return ""; }
    std::string GetLevelIDPrefix() override { return "62"; }

private:
    State Judge();
};

// Registers the class's flow maker and its view template "Views/mooncake2019".
void RegisterMooncakeMode();
// Clears the screen's run-wide counters (a fresh run).
void ResetMooncakeMode();

}  // namespace veved::flows
