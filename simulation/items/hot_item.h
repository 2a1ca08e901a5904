#pragma once
// Hot items boil every drop that touches them into a puff of steam. Every collision that begins
// with one is announced through onContact first, whatever touched it (the modes listen: a drop
// on a hot item can lose the level). The reaction comes after the physics step (see
// drop_reactions.h). HotBallStatic1, HotLoveStatic1 and HotTriangleStatic1 are plain HotItems
// that differ by template; HotBoardStatic is sized as BoardStatic.
#include <random>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/drop_reactions.h"
#include "simulation/items/item.h"
#include "simulation/items/sized_board.h"

namespace veved::items {

class HotItem : public Item, public engine::ContactListener, public DropReactor {
public:
    static constexpr const char* kSteamPoolId = "steam";
    static constexpr const char* kSteamTemplate = "Items/Steam";
    static constexpr int32_t kSteamPoolCapacity = 32;
    // At most one hiss per item in this much game time, however many drops it boils.
    static constexpr float kHissInterval = 0.5f;

    using OnContactEvent = engine::Event<engine::GameObject*>;
    OnContactEvent onContact;
    engine::Ref<engine::AudioSource> audioSource;  // the hiss
    float lastAudioPlayTime = 0;

    void OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) override;

    void Awake() override { drop_reactions::Attach(); }
    void OnCollisionEnter(const engine::Contact& contact) override;
    void OnDestroy() override { onContact.Clear(); }

private:
    void Hiss();
    float Random(float lo, float hi);

    std::mt19937 rng_;
    bool seeded_ = false;
    bool warnedNoSteam_ = false;
};

class HotBoardStatic : public SizedBoard<HotItem> {};

}  // namespace veved::items
