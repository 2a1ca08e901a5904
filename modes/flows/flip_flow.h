#pragma once
// The flipping-glass challenge: a lidded glass of water stands on a hot platform; a swipe upward
// while it rests throws it spinning, and every upright landing on a platform scores its whole
// turns as flips, at 2 coins a flip. A landing tilted too far knocks the lid off; a glass that
// comes to rest tilted past 75 degrees, or falls out, ends the run. The level never completes
// through the level container: a run ends only through Lose.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/contact.h"
#include "framework/secure_int.h"
#include "modes/base_flow.h"

namespace engine {
class GameObject;
}

namespace veved::items {
class Glass;
}

namespace veved::flows {

class FlipFlowView;

// Added to the glass: hears its contacts with hot items, the platforms.
class FlipGlass : public engine::Component, public engine::ContactListener {
public:
    engine::Event<> onCollided;  // a contact with a hot item began
    engine::Event<> onStick;     // each step such a contact lasts

    void OnCollisionEnter(const engine::Contact& contact) override;
    void OnCollisionStay(const engine::Contact& contact) override;
    void OnDestroy() override;
};

class FlipFlow : public BaseFlow {
public:
    static constexpr const char* kLevelClass = "flip";
    static constexpr float SnapAngle = 50;      // a landing tilted this much loses the lid
    static constexpr float kLoseTilt = 75;      // resting tilted past this ends the run
    static constexpr float kSpeedLimit = 5;     // world units per second while the mode runs
    static constexpr float kSwipePower = 2.5f;  // impulse per world unit of swipe
    // The angular impulse of a swipe. Our glass (its walls, lid and water) turns slowly: 4 gives
    // it about 190 degrees in the longest flight the speed limit allows, so no landing could
    // ever score; with 20 a full swipe lands one flip and a weak one falls short.
    static constexpr float kSpin = 20;
    static constexpr float kContactGrace = 0.5f;  // contacts this soon after a swipe are leaving
    static constexpr float kSnapTime = 0.1f;
    static constexpr int32_t kCoinsPerFlip = 2;

    // The score carried into a revived run; 0 otherwise.
    static inline brisvel::SecureInt reviveScore{0};
    // Coins earned by flips since the last run report; survives reloads.
    static inline int64_t CoinGained = 0;

    engine::Ref<items::Glass> glass;
    engine::Ref<engine::GameObject> lid;
    engine::Vec2 startPosition{};
    brisvel::SecureInt score{0};
    float rotation = 0;
    float rotationCheck = 0;
    float lastRotation = 0;
    double lastJump = -1e9;
    engine::Vec2 startMousePosition{};
    bool isNotFirstSnap = false;
    bool isLosing = false;
    float maxTranslationSpeed = 0;

    // Whole flips of a landing after turning this many degrees: one from 100, one more for
    // every further 360; never below 0.
    static int32_t Flips(float degrees);
    // An angle folded into -180..180.
    static float Fold(float degrees);
    static bool LosesLid(float tilt) { return !(std::abs(tilt) < SnapAngle); }
    static bool TooTilted(float tilt) { return std::abs(tilt) > kLoseTilt; }

    FlipFlow();
    ~FlipFlow() override;

    void OnInitialized() override;
    void OnReady() override;
    void OnDestroyed() override;
    void OnItemSpawned(items::Item* item) override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "30"; }

    // The glass's tilt, degrees in -180..180; 0 without a glass.
    float Tilt() const;
    bool GlassAtRest() const;
    // A swipe from start to end (world points): counted only upward and while the glass rests.
    bool Swipe(engine::Vec2 start, engine::Vec2 end);
    void Glass_onCollided();
    void Glass_onDisabled();
    void Lose();

private:
    static FlipFlowView* View();
    void RestoreSpeedLimit();
    engine::Routine Snap(engine::Ref<items::Glass> target, float y);

    std::shared_ptr<FlipFlow*> self_;
    bool limitSet_ = false;
    // A reload makes the next level's flow before the last one goes: the limit found by the
    // first of them is the one put back when the last goes.
    static inline int liveLimits_ = 0;
    static inline float savedLimit_ = 0;
};

}  // namespace veved::flows
