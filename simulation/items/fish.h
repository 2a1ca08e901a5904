#pragma once
// A small fish that falls until it meets water, then swims with the drops around it, steering
// its own body each physics step. Kept among five or more drops for a second it is happy and
// counts as won, for good. Its model (the first child) bobs, faces the way it swims and tilts
// with it; its face shows the mood.
#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/item.h"

namespace veved::items {

// The fish's swim cycle: wags the tail object at `speed` times its own pace; 0 holds it still.
class SwimAnimator : public engine::Component {
public:
    static constexpr float kWagDegrees = 14;
    static constexpr float kWagPerSecond = 1.6f;  // at speed 1

    float speed = 0;
    engine::Ref<engine::GameObject> tail;

    void LateUpdate() override;

private:
    float phase_ = 0;
};

class Fish : public Item {
public:
    static constexpr const char* kTemplate = "Items/Fish";
    static constexpr const char* kWaterLayer = "Veved";
    static constexpr int kMaxColliders = 64;
    static constexpr float kSenseRadius = 0.5f;
    static constexpr int kWinCount = 5;
    static constexpr float kWinSeconds = 1;
    // Flow slower than this draws the fish toward the drops around it at kDrift instead.
    static constexpr float kMinFlow = 0.5f;
    static constexpr float kDrift = 0.5f;
    static constexpr float kSteer = 0.15f;
    static constexpr float kFastX = 0.3f;
    static constexpr float kFastY = 6;
    static constexpr float kBobHeight = 0.066f;
    static constexpr float kTiltDegrees = 40;
    static constexpr float kTurnPerSecond = 60;

    enum class StateType : int32_t { Normal = 0, Lose = 1, Win = 2 };
    enum class Mood : int32_t { Sad = 0, Happy = 1, Excited = 2, Lose = 3 };

    // Set on the template.
    engine::Ref<engine::SpriteRenderer> faceSad, faceHappy, faceExcited;
    engine::Ref<engine::GameObject> particle;  // shown on winning
    float vevedSpeedMult = 0.8f;
    engine::AudioClipPtr sfxExcited, sfxHappy;

    // Looked up when first enabled.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> model;
    engine::Ref<SwimAnimator> animator;

    std::array<engine::Collider*, kMaxColliders> colliderTemp{};
    Mood mood = Mood::Sad;
    float happyTimer = 0;
    float floatTimer = 0;
    float targetRotation = 0;

    StateType State() const { return state_; }
    void SetState(StateType s) { state_ = s; }
    void SetMood(Mood m);

    // What one physics step makes of the drops around the fish: the body velocity to steer
    // toward. Drops without a body are left out of n; drops all on the fish's centre give no
    // flow.
    struct Sense {
        int n = 0;
        engine::Vec2 target{};
    };
    Sense SenseWater(engine::Vec2 at, float speedMult);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Steer(engine::Rigidbody& body);
    void Animate(engine::Rigidbody& body);
    bool IsSimulating() const;
    StateType state_ = StateType::Normal;
};

}  // namespace veved::items
