#pragma once
// The water emitter. Closed until the mode opens it; then one drop every vevedInterval seconds
// (never more than one a frame) leaves its mouth with velocity `velocity` in its direction,
// until vevedCount drops are out (-1: for ever); it waits while VevedDrop::kMaxInPlay drops are
// in play. Every drop is parented to the one shared "Veved Container", which ClearWaters
// empties back into the pool at each scene change.
#include <cstdint>
#include <random>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "simulation/items/item.h"

namespace veved::items {

class Pipe : public Item {
public:
    static constexpr const char* kTemplate = "Items/Pipe";
    static constexpr const char* kContainerName = "Veved Container";
    static constexpr float kSoundInterval = 0.25f;

    enum class Direction : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // The item data, keys in this order.
    struct Data {
        Direction direction = Direction::Top;
        float velocity = 0;
        float spawnRadius = 0;
        float vevedInterval = 0;
        int32_t vevedCount = 0;
    };

    // The shared parent of every drop, made in the active scene on first use.
    static engine::GameObject* VevedContainer();
    // Returns every drop under the container to the pool "drop".
    static void ClearWaters();

    engine::Ref<engine::AudioSource> audioSource;
    engine::Vec2 directionVector{0, 1};
    float interval = 0;
    float soundInterval = 0;
    bool isOpened = false;
    float directionAngle = 0;
    Data data;
    int32_t vevedCount = 0;  // drops still to pour; -1 = unlimited, never counted down
    engine::Ref<engine::GameObject> pipeHorizontal;
    engine::Ref<engine::GameObject> pipeVertical;

    void UpdatePipeData();
    void Open() { isOpened = true; }
    void Close() { isOpened = false; }
    bool IsOpened() const { return isOpened; }

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    void OnDataUpdatedInEditor() override { UpdatePipeData(); }

    // Data <-> item data JSON; absent keys read as zero.
    static Data ReadData(const std::string& text);
    static std::string WriteData(const Data& d);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Pour();
    float Random(float lo, float hi);

    static inline engine::Ref<engine::GameObject> vevedContainer;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool warnedNoPool_ = false;
};

}  // namespace veved::items
