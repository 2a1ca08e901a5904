/*
 * Moves a fish with the water around it and animates it to match. FixedUpdate holds it still until
 * the level is simulated, then Steer turns what SenseWater finds into a body velocity and counts
 * the time towards winning. LateUpdate reads that velocity back to bob, mirror and tilt the model
 * and to choose the mood, so the physics side decides and the drawing side follows. Winning moves
 * the state off Normal, which ends the steering, while the animation goes on.
 */
#include "simulation/items/fish.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::items {

using engine::Vec2;

namespace {

void PlayOnce(const engine::AudioClipPtr& clip) {
    if (clip) brisvel::AudioManager::Instance()->Play(clip);
}

void Show(const engine::Ref<engine::SpriteRenderer>& face, bool on) {
    if (auto* f = face.Get()) f->SetEnabled(on);
}

// The shortest turn from one angle to another, in degrees within (-180, 180].
float DeltaAngle(float from, float to) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    float d = engine::mathf::Repeat360(to - from);
    return d > 180 ? d - 360 : d;
}

}  // namespace

void SwimAnimator::LateUpdate() {
    phase_ += engine::Time::deltaTime() * speed * kWagPerSecond * 2 * engine::kPi;
    // Whole turns look the same to the sine, so dropping them keeps the phase small and precise.
    phase_ = std::fmod(phase_, 2 * engine::kPi);
    if (auto* t = tail.Get()) t->SetLocalRotation(std::sin(phase_) * kWagDegrees);
}

void Fish::Start() {
    engine::GameObject* go = gameObject();
    rb = go->GetComponent<engine::Rigidbody>();
    if (go->childCount() > 0) model = go->child(0);
    animator = go->GetComponentInChildren<SwimAnimator>(true);
    state_ = StateType::Normal;
    SetMood(Mood::Sad);
}

void Fish::SetMood(Mood m) {
    mood = m;
    // All faces go off first, so at most one shows; Lose shows none.
    Show(faceSad, false);
    Show(faceHappy, false);
    Show(faceExcited, false);
    switch (m) {
        case Mood::Sad:
            Show(faceSad, true);
            break;
        case Mood::Happy:
            Show(faceHappy, true);
            PlayOnce(sfxHappy);
            break;
        case Mood::Excited:
            Show(faceExcited, true);
            break;
        case Mood::Lose:
            break;
    }
}

bool Fish::IsSimulating() const {
    auto* level = LevelController::Instance();
    // Without a level controller the fish counts as not simulated and stays put.
    return level && level->IsSimulated();
}

Fish::Sense Fish::SenseWater(Vec2 at, float speedMult) {
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::GetMask({kWaterLayer});
    const int found =
        engine::Physics::OverlapCircle(at, kSenseRadius, std::span(colliderTemp), filter);
    Sense s;
    Vec2 sumPosition, sumVelocity;
    float sumDistance = 0;
    for (int i = 0; i < found; ++i) {
        engine::Rigidbody* drop = colliderTemp[i] ? colliderTemp[i]->attachedRigidbody() : nullptr;
        if (!drop) continue;  // water that cannot flow tells nothing of the flow
        const Vec2 p = drop->position();
        sumPosition += p;
        sumVelocity += drop->velocity();
        sumDistance += Vec2::Distance(p, at);
        ++s.n;
    }
    // Drops all on the centre have no distance to weigh their flow by: no flow, and no way to
    // head either.
    const bool weighed = s.n > 0 && sumDistance > 1e-6f && std::isfinite(sumDistance);
    // This is the mean velocity divided by the mean distance, so near drops pull harder: four
    // drops 0.25 away, each moving at (1, 0), give (4, 0), and a multiplier of 0.8 makes the
    // target (3.2, 0).
    const Vec2 flow = weighed ? sumVelocity / sumDistance : Vec2{};
    if (flow.Length() < kMinFlow || !std::isfinite(flow.x) || !std::isfinite(flow.y)) {
        if (s.n > 0) {
            // Heads for the drops' average position; when the fish is already there the target
            // stays zero and it slows down.
            const Vec2 toward = sumPosition / float(s.n) - at;
            if (toward.Length() >= 1e-5f) s.target = toward.Normalized() * kDrift;
        }
    } else {
        s.target = flow * speedMult;
    }
    return s;
}

void Fish::FixedUpdate() {
    auto* body = rb.Get();
    if (!body) return;
    if (!IsSimulating()) {
        body->SetVelocity({0, 0});
        return;
    }
    if (state_ == StateType::Normal) Steer(*body);
}

void Fish::Steer(engine::Rigidbody& body) {
    const Sense s = SenseWater(body.position(), vevedSpeedMult);
    if (body.gravityScale() > 0) {
        if (s.n == 0) return;     // still falling freely
        body.SetGravityScale(0);  // it swims from the first water on
    }
    Vec2 v = body.velocity();
    // Closes 15% of the gap to the target each step. With gravity off and no water near, the
    // target is zero, so a speed of 1 falls to 0.85, and below 0.2 the next line all but stops the
    // fish.
    v += (s.target - v) * kSteer;
    if (v.SqrLength() < 0.04f) v *= 0.05f;
    body.SetVelocity(v);

    // The count must hold without a break: one step with fewer than five drops starts the second
    // over.
    if (s.n < kWinCount) {
        happyTimer = 0;
        return;
    }
    happyTimer += engine::Time::fixedDeltaTime();
    if (happyTimer < kWinSeconds) return;
    SetMood(Mood::Happy);
    state_ = StateType::Win;
    // Steer is not called again once won, so the last velocity must be cleared here; gravity is
    // already off, as water was met.
    body.SetVelocity({0, 0});
    if (auto* p = particle.Get()) p->SetActive(true);
}

void Fish::LateUpdate() {
    auto* body = rb.Get();
    if (!body || !IsSimulating()) return;
    Animate(*body);
}

void Fish::Animate(engine::Rigidbody& body) {
    const float dt = engine::Time::deltaTime();
    engine::GameObject* m = model.Get();
    SwimAnimator* anim = animator.Get();
    // The bob's clock runs only while the tail wags, so the bob resumes where it stopped.
    if (m && anim && anim->speed > 0) {
        m->SetLocalPosition({0, std::sin(2 * floatTimer) * kBobHeight});
        floatTimer += dt;
    }

    const Vec2 v = body.velocity();
    if (m) {
        const float maxTurn = kTurnPerSecond * dt;
        bool turned = false;
        if (std::fabs(v.x) > kFastX) {
            Vec2 scale = m->localScale();
            // The model faces -x at a positive x scale, so swimming right needs a negative one.
            const float wanted = v.x > 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
            turned = (wanted > 0) != (scale.x > 0);
            scale.x = wanted;
            m->SetLocalScale(scale);
            const float s = scale.x > 0 ? 1.f : -1.f;
            const float speed = v.Length();
            const float upward = speed > 1e-5f ? v.y / speed : 0.f;
            // Swimming up and right at (1, 1) gives s = -1 and a tilt of about 28 degrees; up and
            // left gives about -28.
            targetRotation = -s * kTiltDegrees * upward;
        } else {
            targetRotation = 0;
        }
        const float now = m->localRotation();
        // Mirroring reverses the tilt's sign, so a fish that has just turned round takes its new
        // angle at once rather than sweeping across at 60 degrees per second.
        m->SetLocalRotation(
            turned ? targetRotation
                   : now + std::clamp(DeltaAngle(now, targetRotation), -maxTurn, maxTurn));
    }

    if (mood == Mood::Sad || mood == Mood::Excited) {
        if (std::fabs(v.x) > kFastX || std::fabs(v.y) > kFastY) {
            if (anim) anim->speed = 5;
            // Called in every fast frame, so a fish on the move holds off the timer that would
            // fail the level.
            if (auto* gc = GameController::Instance()) gc->TryToResetSimulationTimer();
            if (mood != Mood::Excited) {
                SetMood(Mood::Excited);
                PlayOnce(sfxExcited);
            }
        } else if (mood == Mood::Sad && anim) {
            // An Excited fish that slows down keeps its mood and its quick wag; stillness stops
            // the tail of a Sad one.
            anim->speed = 0;
        }
    }
    if (mood == Mood::Happy && anim) anim->speed = 1;
}

}  // namespace veved::items
