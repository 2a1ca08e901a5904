#pragma once
// The rules of the numbered main levels: every pipe opens when the water is released, the level
// is won when every glass smiles and lost when the water is spent first or a glass falls out of
// play, and the ink left gives the stars. The same fill rule judges the other glass modes.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "modes/base_flow.h"
#include "platform/sdk/publisher_analytics.h"

namespace veved::items {
class Glass;
class Pipe;
}  // namespace veved::items

namespace veved::flows {

class MainFlow : public BaseFlow {
public:
    std::vector<float> lastGlassesVolume;
    std::vector<engine::Ref<items::Pipe>> pipes;
    std::vector<engine::Ref<items::Glass>> glasses;
    bool isAllPipeEmpty = false;
    bool isGlassVolumeChanged = false;

    bool IsAllPipeEmpty() const { return isAllPipeEmpty; }
    bool IsGlassVolumeChanged() const { return isGlassVolumeChanged; }

    // Stars from the share of the ink budget left: above 0.66 three, above 0.33 two, else one.
    static int32_t StarsForInk(float budget, float used);

    void OnItemSpawned(items::Item* item) override;
    void OnDeserialized() override;
    void OnSimulationStarted() override;
    State OnUpdate() override;
    int32_t GetStarReceived() override;
    void OnAbandoned() override;
    std::string GetThumbnailPrefix() override { return "thumbs_"; }
    std::string GetLevelIDPrefix() override { return "10"; }

    // The failure report; also made by the session when the simulation clock runs out.
    void LogFailureEvent();

protected:
    // The glass fill rule alone, without what a failure reports or counts; the other glass
    // modes judge their levels by it.
    State FillRule();

private:
    // The level report of the publisher's analytics, after its player data.
    static void Report(platform::sdk::MissionStep step);
};

}  // namespace veved::flows
