// Particles in open air leave Box2D for the step and are moved by the engine instead. That must
// not show: they move bit for bit as Box2D moved them, come back to Box2D before they can touch
// anything, and queries still find them.
#include <cstring>
#include <vector>

#include "engine/physics/world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kParticleLayer = 4;

GameObject* Particle(Vec2 at, Vec2 velocity) {
    auto* o = GameObject::Create("Drop");
    o->layer = kParticleLayer;
    o->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(0.03f);
    rb->SetVelocity(velocity);
    o->AddComponent<CircleCollider>()->SetRadius(0.1f);
    return o;
}

class FreeFlightTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::SetParticleLayer(kParticleLayer);
    }
    void TearDown() override {
        World().freeFlightAllowed = physics_detail::World::DefaultFreeFlightAllowed();
        PhysicsTest::TearDown();
    }
    static physics_detail::World& World() { return physics_detail::World::Get(); }
};

struct Throw {
    const char* name;
    Vec2 velocity;
    float gravityScale = 1, damping = 0, spin = 0;
    bool pushed = false;  // a force every step: only Box2D applies it, so it never flies
};

struct Course {
    std::vector<float> values;  // position, angle and velocity after every step
    int flyingSteps = 0;        // of the thrown one
};

// Whether the body is out of Box2D for the step.
bool Flies(const Rigidbody* rb) {
    for (b2Body* b = Physics::Box2DWorld().GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return !b->IsEnabled();
    return false;
}

// A particle thrown over a floor below, and a pair of particles close by that the particle pass
// pushes apart, for two seconds.
Course Play(const Throw& t, bool flight) {
    physics_detail::World::Get().freeFlightAllowed = flight;
    StaticBox({0, -3}, {40, 0.2f});
    GameObject* d = Particle({0, 0}, t.velocity);
    auto* rb = d->GetComponent<Rigidbody>();
    rb->SetGravityScale(t.gravityScale);
    rb->SetLinearDamping(t.damping);
    rb->SetAngularVelocity(t.spin);
    const GameObject* all[] = {d, Particle({3, 0}, {0, 0}), Particle({3.15f, 0.05f}, {0, 0})};
    Course c;
    for (int i = 0; i < 120; ++i) {
        if (t.pushed) rb->AddForce({0.2f, 0.1f});
        Engine::StepFrames(1);
        c.flyingSteps += Flies(rb);
        for (const GameObject* o : all) {
            const Vec2 p = o->position(), v = o->GetComponent<Rigidbody>()->velocity();
            c.values.insert(c.values.end(), {p.x, p.y, o->rotation(), v.x, v.y});
        }
    }
    Engine::Reset();
    Physics::ResetSettings();
    SceneManager::Register("PhysicsTest", [](Scene&) {});
    SceneManager::LoadScene("PhysicsTest");
    Physics::SetParticleLayer(kParticleLayer);
    return c;
}

TEST_F(FreeFlightTest, AParticleInOpenAirMovesBitForBitAsBox2DMovesIt) {
    const Throw throws[] = {
        {"thrown up and landing on the floor", {1.5f, 6}},
        {"lighter and damped", {-2, 3}, 0.5f, 0.8f},
        {"spinning", {0.5f, 1}, 1, 0, 400},
        {"past Box2D's top speed", {150, 20}},
        {"pushed by a force", {1, 2}, 1, 0, 0, true},
    };
    for (const Throw& t : throws) {
        const Course box2d = Play(t, false), flown = Play(t, true);
        ASSERT_EQ(box2d.values.size(), flown.values.size());
        EXPECT_EQ(std::memcmp(box2d.values.data(), flown.values.data(),
                              box2d.values.size() * sizeof(float)),
                  0)
            << t.name;
        EXPECT_EQ(box2d.flyingSteps, 0) << t.name;
        if (t.pushed) EXPECT_EQ(flown.flyingSteps, 0) << t.name;
        else EXPECT_GT(flown.flyingSteps, 20) << t.name << ": it flew";
    }
}

TEST_F(FreeFlightTest, QueriesFindFlyingParticles) {
    World().freeFlightAllowed = true;
    GameObject* d = Particle({0, 5}, {3, 0});
    Engine::StepFrames(2);
    ASSERT_EQ(World().flyingCount(), 1);
    const Vec2 at = d->position();
    Collider* drop = d->GetComponent<Collider>();
    EXPECT_EQ(Physics::OverlapPoint(at), drop);
    Collider* found[4] = {};
    EXPECT_EQ(Physics::OverlapCircle(at + Vec2{0.25f, 0}, 0.2f, found), 1);
    EXPECT_EQ(found[0], drop);
    const RaycastHit hit = Physics::Raycast(at + Vec2{-2, 0}, {1, 0}, 5);
    EXPECT_EQ(hit.collider, drop);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_EQ(Physics::Raycast(at + Vec2{-2, 1}, {1, 0}, 5).collider, nullptr);
}

TEST_F(FreeFlightTest, AFlyingParticleSwitchedOffOrGoneLeavesNothingBehind) {
    World().freeFlightAllowed = true;
    GameObject* held = Particle({0, 5}, {0, 0});
    GameObject* gone = Particle({3, 5}, {0, 0});
    Engine::StepFrames(2);
    ASSERT_EQ(World().flyingCount(), 2);
    auto* rb = held->GetComponent<Rigidbody>();
    rb->SetSimulated(false);
    gone->SetActive(false);
    const Vec2 at = held->position();
    Engine::StepFrames(10);
    EXPECT_EQ(World().flyingCount(), 0);
    EXPECT_EQ(held->position(), at) << "switched off, it stays where it was";
    EXPECT_EQ(Physics::OverlapPoint(gone->position()), nullptr);
    rb->SetSimulated(true);
    Engine::StepFrames(10);
    EXPECT_LT(held->position().y, at.y) << "switched on again, it falls";
    EXPECT_EQ(World().flyingCount(), 1);
}

}  // namespace
}  // namespace physics_test
