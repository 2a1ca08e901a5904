#pragma once
// A balloon full of water. When it first starts it takes `count` drops from the pool "drop" and
// spreads them over its inside (never at one point: drops started on top of each other push
// apart hard enough to burst through the outline); its template's ring of colliders holds
// them. A spike pops it, once: its sound plays, every collider on it goes off so the water falls
// out, and the skin fades out in 1/3 s while it swells, then the balloon is switched off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/item.h"

namespace veved::items {

class Balloon : public Item {
public:
    static constexpr int32_t kNewCount = 35;
    static constexpr float kFadeSpeed = 3;  // alpha per second
    static constexpr float kGrowSpeed = 1;  // local scale per second, each axis
    // Room left between two drops and between a drop and the outline at the start.
    static constexpr float kGap = 0.01f;

    struct Data {
        int32_t count = kNewCount;
    };
    Data data;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::AudioClipPtr sfxPop;
    // The radius of the room inside the outline, in the balloon's own units.
    float innerRadius = 0.5f;

    bool IsPopping() const { return isPopping_; }
    void Pop();

    // Where drops start, in the world: up to `count` points over the inside, spread evenly,
    // none closer to another or to the outline than a drop's size allows. Fewer when no more
    // fit at this size.
    std::vector<engine::Vec2> DropSpots(int32_t count) const;

    // The data must be a JSON object; count within [0, VevedDrop::kMaxInPlay].
    void Deserialize(const std::string& text) override;
    std::string Serialize() override;

    void Start() override;
    void Update() override;

private:
    void Fill();

    bool isPopping_ = false;
};

}  // namespace veved::items
