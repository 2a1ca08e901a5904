#pragma once
// A key lying in a main level, shown only with the overlay home screen, above the level of the
// last key collected and while the level screen has its key strip. The first body to touch its
// trigger collects it: the count goes up (never past 3) and the key flies into its slot.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "simulation/items/item.h"

namespace veved::items {

class Key : public Item, public engine::ContactListener {
public:
    static constexpr const char* kTemplate = "Items/Key";
    static constexpr int32_t kMaxKeys = 3;
    static constexpr float kSpeed = 20;  // world units a second on its way to the slot

    engine::Ref<engine::Collider> collider2d;
    engine::AudioClipPtr sfxCollected;

    // The key strip, as the level screen has it: whether one is on the screen, the world
    // point of slot i (0-based), and the landing in slot i. The economy sets them.
    static inline std::function<bool()> stripLive;
    static inline std::function<std::optional<engine::Vec2>(int32_t slot)> slotTarget;
    static inline std::function<void(int32_t slot)> onLanded;

    // A key shows in this main level now (the edit switch shows every key).
    static bool ShowsInLevel(int64_t level, bool editMode);

    bool IsFlying() const { return flying_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void Collect();
    bool flying_ = false;
    int32_t slot_ = 0;
};

// Registers "Items/Key".
void RegisterKeyTemplate();

}  // namespace veved::items
