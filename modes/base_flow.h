#pragma once
// The rules of one game mode: told about every item, started when the water is released, and
// asked every frame whether the level is in progress, completed or failed. A flow never draws.
#include <cstdint>
#include <string>

namespace veved::items {
class Item;
}

namespace veved::flows {

class BaseFlow {
public:
    enum class State : int32_t { Progress = 0, Completed = 1, Failed = 2 };

    virtual ~BaseFlow() = default;
    virtual void OnInitialized() {}
    virtual void OnReady() {}
    virtual void OnDestroyed() {}
    virtual void OnDeserialized() {}
    virtual void OnItemSpawned(items::Item* item) {}
    virtual void OnSimulationStarted() {}
    virtual int32_t GetStarReceived() { return 0; }
    virtual State OnUpdate() { return State::Progress; }
    virtual void OnAbandoned() {}
    virtual std::string GetThumbnailPrefix() { return ""; }
    virtual std::string GetLevelIDPrefix() { return ""; }
};

}  // namespace veved::flows
