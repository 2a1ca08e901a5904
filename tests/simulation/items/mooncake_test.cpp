// The mooncake: eaten by the first glass it touches, flying into its mouth; fallen below the
// level.
#include <cmath>

#include "economy/cosmetics/cosmetics.h"
#include "power_fixture.h"
#include "simulation/items/glass.h"
#include "simulation/items/mooncake.h"

namespace power_test {
namespace {

using veved::items::Glass;
using veved::items::Mooncake;

// Brings a mooncake into contact with glasses and follows it until it is eaten, ignored or lost
// below the level. At the touch the cake remembers the glass and its distance to the mouth, leaves
// physics, and then closes in on the mouth frame by frame, shrinking with the share of that
// distance still left. Gravity is off, so just the approach moves the cake; the falling case turns
// it back on. The fixture chooses the glass with eating frames before any item is loaded.
class MooncakeTest : public PowerTest {
protected:
    void SetUp() override {
        PowerTest::SetUp();
        engine::Physics::SetGravity({0, 0});
        // The glass in use is the one with eating frames.
        auto keys = brisvel::SecurePrefs::ConfiguredKeys();
        // The stored preferences are opened before UseItem chooses the glass. The base fixture's
        // TearDown resets them.
        brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
        veved::Cosmetics::UseItem(veved::Cosmetics::Type::Glass, "glass-mooncake-goddess", false);
    }
    static Vec2 Mouth(Glass* g) { return g->mouthMarker->position(); }
    static bool Eating(Glass* g) { return g->faceOverrider->enabled(); }
};

TEST_F(MooncakeTest, TheGlassEatsItAtTheFirstFrameUnderAShareOfItsStartDistance) {
    // The cake overlaps the glass's right wall, so the first step is the touch.
    auto items = Load("Glass|0 0 0 1 1||Mooncake|1.05 0 0 1 1|");
    auto* glass = dynamic_cast<Glass*>(items[0]);
    auto* cake = dynamic_cast<Mooncake*>(items[1]);
    level->StartSimulation();
    engine::Engine::StepFrames(1);
    ASSERT_EQ(cake->glass.Get(), glass);
    EXPECT_TRUE(Eating(glass));
    // Once caught, the cake is out of the simulation and has no collider, so neither physics nor
    // another glass can disturb its flight.
    EXPECT_FALSE(cake->rb->simulated());
    EXPECT_FALSE(cake->collider->enabled());
    const float start = cake->startDistance;
    EXPECT_GT(start, 0.5f);

    int frames = 1;
    for (; frames < 100 && cake->state == Mooncake::State::Idle; ++frames) {
        const Vec2 p = cake->gameObject()->position(), m = Mouth(glass);
        // Measured before the step, because the cake decides on the distance it has when the frame
        // begins. Under the share it is eaten in that frame, otherwise it takes this ratio as its
        // scale and moves closer.
        const float ratio = (m - p).Length() / start;
        engine::Engine::StepFrames(1);
        if (ratio < Mooncake::kEatenShare) {
            EXPECT_EQ(cake->state, Mooncake::State::Eaten) << "frame " << frames;
            EXPECT_FALSE(cake->gameObject()->activeSelf());
        } else {
            ASSERT_EQ(cake->state, Mooncake::State::Idle) << "frame " << frames << " " << ratio;
            EXPECT_NEAR(cake->gameObject()->localScale().x, ratio, 1e-4);
            EXPECT_NEAR((Mouth(glass) - cake->gameObject()->position()).Length(),
                        (m - p).Length() * (1 - Mooncake::kApproach), 0.02f);
        }
    }
    // 0.91 to the 32nd is the first power under 0.05; the touch's frame is the first approach.
    EXPECT_EQ(frames, 33);
}

TEST_F(MooncakeTest, ASecondGlassTouchingInTheSameStepChangesNothing) {
    auto items = Load("Glass|-1 0 0 1 1||Glass|1 0 0 1 1||Mooncake|0 0 0 1 1|");
    auto* a = dynamic_cast<Glass*>(items[0]);
    auto* b = dynamic_cast<Glass*>(items[1]);
    auto* cake = dynamic_cast<Mooncake*>(items[2]);
    level->StartSimulation();
    engine::Engine::StepFrames(1);
    Glass* eater = cake->glass.Get();
    // The cake lies midway between the glasses and meets both in one step, so either may come
    // first. The test fixes no order, just that there is one eater.
    ASSERT_TRUE(eater == a || eater == b);
    Glass* other = eater == a ? b : a;
    EXPECT_TRUE(Eating(eater));
    EXPECT_FALSE(Eating(other));
    const float start = cake->startDistance;
    EXPECT_NEAR(start, (Mouth(eater) - Vec2{0, 0}).Length(), 0.02f);
    // Later touches cannot reach it: its collider is off.
    for (int i = 0; i < 5; ++i) {
        // Puts the other glass right on the flying cake in each frame. The eater and the start
        // distance must both stay as the first touch set them.
        other->rb->SetPosition(cake->gameObject()->position());
        engine::Engine::StepFrames(1);
    }
    EXPECT_EQ(cake->glass.Get(), eater);
    EXPECT_EQ(cake->startDistance, start);
    EXPECT_FALSE(Eating(other));
}

TEST_F(MooncakeTest, ACakeAtTheMouthWhenTouchedIsEatenAtOnce) {
    auto items = Load("Glass|0 0 0 1 1||Mooncake|3 0 0 1 1|");
    auto* glass = dynamic_cast<Glass*>(items[0]);
    auto* cake = dynamic_cast<Mooncake*>(items[1]);
    engine::Engine::StepFrames(1);
    // The mouth right on the cake: a start distance of 0.
    glass->mouthMarker->SetPosition(cake->gameObject()->position());
    // The cake is three units from the glass and the simulation is not started, so the contact is
    // built by hand.
    engine::Contact touch;
    touch.collider = cake->collider.Get();
    touch.otherCollider = glass->gameObject()->GetComponent<engine::Collider>();
    cake->OnCollisionEnter(touch);
    EXPECT_EQ(cake->startDistance, 0);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(cake->state, Mooncake::State::Eaten);
    EXPECT_FALSE(cake->gameObject()->activeSelf());
    const Vec2 s = cake->gameObject()->localScale();
    // With a start distance of 0, the share left would be 0 / 0. The scale must not become NaN
    // from it.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(MooncakeTest, OnlyAnObjectNamedGlassWithAGlassEatsIt) {
    auto* cake = LoadOne<Mooncake>("Mooncake|0 0 0 1 1|");
    engine::Engine::StepFrames(1);
    // The first object has the wrong name, the second the right name but no Glass component.
    // Neither is enough, and the cake keeps its collider for a real glass.
    for (const char* name : {"Board", "Glass"}) {
        auto* go = GameObject::Create(name, level->gameObject());
        auto* box = go->AddComponent<engine::BoxCollider>();
        engine::Contact touch;
        touch.collider = cake->collider.Get();
        touch.otherCollider = box;
        cake->OnCollisionEnter(touch);
    }
    engine::Engine::StepFrames(1);
    EXPECT_EQ(cake->glass.Get(), nullptr);
    EXPECT_TRUE(cake->collider->enabled());
    EXPECT_EQ(cake->state, Mooncake::State::Idle);
}

TEST_F(MooncakeTest, ACakeFallsOutOfTheLevelAtTheFirstFrameBelowTheLine) {
    // The fixture turned gravity off, and this case needs the cake to fall.
    engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
    auto* cake = LoadOne<Mooncake>("Mooncake|0 -7.6 0 1 1|");
    level->StartSimulation();
    int frames = 0;
    for (; frames < 120 && cake->state == Mooncake::State::Idle; ++frames) {
        engine::Engine::StepFrames(1);
        const float y = cake->gameObject()->position().y;
        // Checked in every frame, so falling out too early fails as well as too late: the state
        // must change in the first frame that ends below the line.
        EXPECT_EQ(cake->state,
                  y < Mooncake::kFallLine ? Mooncake::State::Fallen : Mooncake::State::Idle)
            << y;
    }
    EXPECT_EQ(cake->state, Mooncake::State::Fallen);
    EXPECT_FALSE(cake->gameObject()->activeSelf());
    // Makes sure the cake began above the line and was seen idle for several frames on the way
    // down.
    EXPECT_GT(frames, 5);
}

}  // namespace
}  // namespace power_test
