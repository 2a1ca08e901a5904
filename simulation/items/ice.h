#pragma once
// One piece of ice: a pooled object ("ice") with a static body, made where a drop froze. It
// freezes the drops that touch it in turn, so ice grows from a freezing surface, and cracks now
// and then (all pieces share one gate). Tinted with the water colour in use.
#include <random>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/drop_reactions.h"

namespace veved::items {

class Ice : public engine::Component, public engine::ContactListener, public DropReactor {
public:
    static constexpr const char* kTemplate = "Items/Ice";
    static constexpr const char* kPoolId = "ice";
    static constexpr const char* kTag = "Ice";
    // None made in advance: bodies made and put away while the scene loads would change the
    // order Box2D keeps its contacts in, and with it how the water of every level runs. Pieces
    // are made as drops first freeze, and kept in the pool for the rest of the scene.
    static constexpr int32_t kPoolCapacity = 0;
    static constexpr float kAlpha = 0.7f;
    // All pieces together crack at most once in this much game time.
    static constexpr float kCrackInterval = 0.1f;
    static constexpr float kInitialSfxDelay = -10;
    // The water's own colour, until a level sets the one in use.
    static constexpr engine::Color kDefaultColor{0.16f, 0.52f, 0.96f, 1};

    // The tint of every piece: the water colour in use, set when a level starts.
    static inline engine::Color color = kDefaultColor;
    // Game time of the last crack of any piece.
    static inline float sfxDelay = kInitialSfxDelay;
    // Back to how a run starts.
    static void ResetRunState();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AudioClipPtr> audioClips;

    void OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) override;

    void Awake() override { drop_reactions::Attach(); }
    void OnEnable() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    static inline std::mt19937 rng{7177u};
};

}  // namespace veved::items
