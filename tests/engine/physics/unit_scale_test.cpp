// A world kept in Box2D units five times the game's must look the same from the game's side:
// every value that crosses the wrapper converted its own way (points and speeds scaled,
// directions not, torques by the square).
#include <cmath>

#include "engine/physics/contact.h"
#include "engine/physics/surface_effector.h"
#include "engine/physics/world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Seen {
    Vec2 fallen, fallSpeed;  // a drop after half a second of falling
    Vec2 rest;               // a drop come to rest on a board
    Vec2 hit, hitNormal;     // a ray down onto the board
    float hitDistance = 0;
    int overlaps = 0;    // a circle and a box around the resting drop
    float spin = 0;      // a box's turn speed after a torque and an angular impulse
    Vec2 pushed;         // a box's speed after an impulse
    float carried = 0;   // a box's speed on a belt
    Vec2 contactNormal;  // as the resting drop's listener is told
    Vec2 contactPoint;
    Vec2 contactRelative;
};

class Listener : public Component, public ContactListener {
public:
    Vec2 normal, point, relative{1, 1};
    void OnCollisionStay(const Contact& c) override {
        normal = c.normal;
        point = c.point();
        relative = c.relativeVelocity;
    }
};

Seen Play(float scale) {
    physics_detail::World::Get().unitScale = scale;
    Engine::Reset();
    Physics::ResetSettings();
    SceneManager::LoadScene("PhysicsTest");
    Seen s;
    StaticBox({0, -0.5f}, {10, 1});
    GameObject* faller = Ball({-3, 5}, 0.1f);
    GameObject* rester = Ball({0, 0.3f}, 0.1f);
    auto* listener = rester->AddComponent<Listener>();
    GameObject* spinner = DynamicBox({3, 6}, {1, 1});
    auto* spin = spinner->GetComponent<Rigidbody>();
    spin->SetGravityScale(0);
    GameObject* pushed = DynamicBox({-1, 6}, {0.5f, 0.5f});
    auto* push = pushed->GetComponent<Rigidbody>();
    push->SetGravityScale(0);
    GameObject* belt = StaticBox({0, -3}, {10, 0.2f});
    belt->AddComponent<SurfaceEffector>()->SetSpeed(2);
    GameObject* rider = DynamicBox({0, -2.75f}, {0.3f, 0.3f});
    Engine::StepFrames(1);
    spin->AddTorque(2, ForceMode::Force);
    spin->AddTorque(0.5f, ForceMode::Impulse);
    push->AddForce({1, 0.5f}, ForceMode::Impulse);
    Engine::StepFrames(1);
    s.spin = spin->angularVelocity();
    s.pushed = push->velocity();
    Engine::StepFrames(28);
    s.fallen = faller->position();
    s.fallSpeed = faller->GetComponent<Rigidbody>()->velocity();
    Engine::StepFrames(90);
    s.rest = rester->position();
    s.carried = rider->GetComponent<Rigidbody>()->velocity().x;
    s.contactNormal = listener->normal;
    s.contactPoint = listener->point;
    s.contactRelative = listener->relative;
    RaycastHit h = Physics::Raycast({1, 4}, {0, -1}, 10);
    s.hit = h.point;
    s.hitNormal = h.normal;
    s.hitDistance = h.distance;
    Collider* found[8];
    s.overlaps = Physics::OverlapCircle(s.rest + Vec2{0.15f, 0.05f}, 0.1f, found) +
                 Physics::OverlapBox(s.rest + Vec2{0, 0.15f}, {0.1f, 0.2f}, 0, found);
    physics_detail::World::Get().unitScale = 1;
    Engine::Reset();
    SceneManager::LoadScene("PhysicsTest");
    return s;
}

TEST_F(PhysicsTest, AWorldInOtherBox2DUnitsLooksTheSameToTheGame) {
    const Seen one = Play(1), five = Play(5);
    struct Case {
        const char* what;
        float a, b, tolerance;
    } cases[] = {
        {"fallen x", one.fallen.x, five.fallen.x, 1e-4f},
        {"fallen y", one.fallen.y, five.fallen.y, 1e-3f},
        {"fall speed", one.fallSpeed.y, five.fallSpeed.y, 1e-3f},
        {"rest x", one.rest.x, five.rest.x, 1e-3f},
        // Box2D lets a resting shape sink by about its linear slop (0.005 of its own units).
        {"rest y", one.rest.y, five.rest.y, 0.006f},
        {"ray hit x", one.hit.x, five.hit.x, 1e-4f},
        {"ray hit y", one.hit.y, five.hit.y, 1e-4f},
        {"ray normal y", one.hitNormal.y, five.hitNormal.y, 1e-5f},
        {"ray distance", one.hitDistance, five.hitDistance, 1e-4f},
        {"overlaps", float(one.overlaps), float(five.overlaps), 0},
        {"spin", one.spin, five.spin, 1e-2f},
        {"pushed x", one.pushed.x, five.pushed.x, 1e-4f},
        {"pushed y", one.pushed.y, five.pushed.y, 1e-4f},
        {"carried", one.carried, five.carried, 0.05f},
        {"contact normal y", one.contactNormal.y, five.contactNormal.y, 1e-4f},
        {"contact point y", one.contactPoint.y, five.contactPoint.y, 0.006f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.a, c.b, c.tolerance) << c.what;
    // The values themselves, so that both worlds cannot be wrong alike.
    EXPECT_NEAR(one.rest.y, 0.1f, 0.01f);
    EXPECT_NEAR(one.hit.y, 0.f, 1e-3f);
    EXPECT_NEAR(one.hitNormal.y, 1.f, 1e-5f);
    EXPECT_NEAR(one.contactNormal.Length(), 1.f, 1e-4f);
    EXPECT_NEAR(five.contactRelative.Length(), 0.f, 1e-3f) << "a drop at rest";
    EXPECT_EQ(one.overlaps, 2);
    EXPECT_GT(one.spin, 10.f);
    EXPECT_GT(one.carried, 1.f);
}

}  // namespace
}  // namespace physics_test
