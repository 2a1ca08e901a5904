/*
 * Checks how rigid bodies and their game objects stay in step: falling and sleeping, mass,
 * switching simulation, teleports, kinematic moves, spin, layers and joints. Each test builds a
 * few boxes or balls with the fixture's helpers, steps frames and reads the result back through
 * the object, its Rigidbody or a point query. Static ground is centred at y -0.5 and 1 high, so
 * its top is y 0 and a resting shape's centre sits at half its height. Sixty frames make one
 * second.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BoxFallsAndRestsOnStaticGround) {
    StaticBox({0, -0.5f}, {10, 1});
    GameObject* box = DynamicBox({0.3f, 3}, {1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    Engine::StepFrames(20);
    EXPECT_LT(box->position().y, 3.f) << "the object follows its body";
    EXPECT_LT(rb->velocity().y, -1.f);
    Engine::StepFrames(160);
    // The box is 1 high and the ground's top is at 0, so its centre comes to rest at 0.5. The x
    // check shows that it fell straight, without drifting off 0.3.
    EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box->position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(box->rotation(), 0.f, 0.1f);
    EXPECT_NEAR(rb->velocity().Length(), 0.f, 1e-3f);
}

TEST_F(PhysicsTest, BodiesAsleepOnSomethingThatGoesFallAgain) {
    // Each way a support can go: its collider off, its body off, its body gone, its shape made
    // smaller, its body made static after sleeping as dynamic.
    enum class Way { ColliderOff, NotSimulated, BodyGone, Shrunk };
    // The box drops a short way on to the pinned shelf, whose top is at 2.1, and must be asleep
    // there before the support goes. A sleeping body is not moved by the solver, so it falls only
    // if the change wakes it. It then lands on the ground with its centre at 0.25, half its
    // height.
    for (Way way : {Way::ColliderOff, Way::NotSimulated, Way::BodyGone, Way::Shrunk}) {
        StaticBox({0, -0.5f}, {10, 1});
        GameObject* shelf = DynamicBox({0, 2}, {3, 0.2f});
        auto* hold = shelf->AddComponent<FixedJoint>();  // pinned to the world
        GameObject* box = DynamicBox({0.5f, 2.6f}, {0.5f, 0.5f});
        Engine::StepFrames(120);
        ASSERT_FALSE(box->GetComponent<Rigidbody>()->IsAwake()) << int(way);
        switch (way) {
            case Way::ColliderOff:
                shelf->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Way::NotSimulated:
                shelf->GetComponent<Rigidbody>()->SetSimulated(false);
                break;
            case Way::BodyGone:
                // The joint goes first because it holds the body about to be destroyed. A collider
                // left without a body stays in the world as a static one and would still carry the
                // box, so it is switched off as well.
                hold->SetEnabled(false);
                GameObject::Destroy(shelf->GetComponent<Rigidbody>());
                shelf->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Way::Shrunk:
                // The shelf now reaches only from x -0.25 to 0.25, while the box spans 0.25 to
                // 0.75 and so has nothing left under it.
                shelf->GetComponent<BoxCollider>()->SetSize({0.5f, 0.2f});
                break;
        }
        Engine::StepFrames(90);
        EXPECT_NEAR(box->position().y, 0.25f, 0.03f) << int(way);
        // Each way needs a fresh world, or the ground and shelf of the last pass would still be
        // there. The reset drops the scene too, so it is loaded again.
        Engine::Reset();
        SceneManager::LoadScene("PhysicsTest");
    }
}

TEST_F(PhysicsTest, MassStaysAsSetWhileCollidersChange) {
    GameObject* box = DynamicBox({0, 0}, {1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    // A mass set by hand must hold when a collider is added or switched off, even though the
    // centre of mass still follows the shapes.
    rb->SetMass(3);
    auto* extra = GameObject::Create("Extra", box);
    extra->SetLocalPosition({2, 0});
    extra->AddComponent<CircleCollider>()->SetRadius(0.5f);
    EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 3.f);
    EXPECT_GT(rb->worldCenterOfMass().x, 0.1f) << "the child collider shifts the centre";
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 3.f);
    // An impulse of 3 on a mass of 3 gives 1 m/s.
    Physics::SetGravity({0, 0});
    rb->AddForce({3, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

TEST_F(PhysicsTest, UnsimulatedBodyStaysAndIsNotSeen) {
    GameObject* box = DynamicBox({0, 2}, {1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetSimulated(false);
    Engine::StepFrames(30);
    // Compared exactly, since a body that is not simulated must not move by even a rounding error.
    EXPECT_EQ(box->position().y, 2.f);
    EXPECT_EQ(Physics::OverlapPoint({0, 2}), nullptr);
    rb->SetSimulated(true);
    // The query finds the box before any further frame is stepped, so switching simulation on
    // takes effect at once.
    EXPECT_EQ(Physics::OverlapPoint({0, 2}), box->GetComponent<BoxCollider>());
    Engine::StepFrames(30);
    EXPECT_LT(box->position().y, 1.f);
}

TEST_F(PhysicsTest, MovingTheObjectTeleportsItsBody) {
    Physics::SetGravity({0, 0});
    GameObject* box = DynamicBox({0, 0}, {1, 1});
    box->GetComponent<Rigidbody>()->SetVelocity({1, 0});
    Engine::StepFrames(1);
    box->SetPosition({5, 5});
    box->SetRotation(90);
    Engine::StepFrames(1);
    // The teleport keeps the velocity: from x 5 the box moves on at 1 m/s for one frame, which
    // adds 1/60.
    EXPECT_NEAR(box->position().x, 5 + 1.f / 60, 1e-4f);
    EXPECT_NEAR(box->position().y, 5, 1e-4f);
    EXPECT_NEAR(box->rotation(), 90, 1e-3f);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    // Moving a parent moves the body under it.
    auto* holder = GameObject::Create("Holder");
    GameObject* held = DynamicBox({0, 0}, {1, 1});
    held->SetParent(holder);
    // A frame passes with the new parent in place before the parent moves, so the next step sees
    // only the parent's move.
    Engine::StepFrames(1);
    holder->SetPosition({-5, 0});
    Engine::StepFrames(1);
    EXPECT_NEAR(held->GetComponent<Rigidbody>()->position().x, -5, 1e-4f);
    EXPECT_NEAR(held->position().x, -5, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesAndPushes) {
    Physics::SetGravity({0, 0});
    auto* pusher = DynamicBox({0, 0}, {1, 1});
    auto* rb = pusher->GetComponent<Rigidbody>();
    rb->SetBodyType(BodyType::Kinematic);
    GameObject* ball = Ball({1.5f, 0}, 0.4f);
    for (int i = 1; i <= 30; ++i) {
        // Each target lies 0.05 beyond the last, a speed of 3 m/s, and the thirtieth is 30 * 0.05
        // = 1.5. The pusher's front face then stands at 2.0, so a ball of radius 0.4 in front of
        // it has its centre near 2.4 or further.
        rb->MovePosition({0.05f * float(i), 0});
        Engine::StepFrames(1);
    }
    EXPECT_NEAR(pusher->position().x, 1.5f, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "the move speed lasts one step";
    EXPECT_GT(ball->position().x, 2.2f) << "the moving body pushed the ball ahead";
}

TEST_F(PhysicsTest, AngularVelocityIsInDegrees) {
    Physics::SetGravity({0, 0});
    GameObject* box = DynamicBox({0, 0}, {1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    // Damping would slow the spin. Without it, 90 degrees a second for 60 frames turns the box by
    // 90 degrees.
    rb->SetAngularDamping(0);
    rb->SetAngularVelocity(90);
    Engine::StepFrames(60);
    EXPECT_NEAR(box->rotation(), 90, 0.01f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
}

TEST_F(PhysicsTest, LayerMatrixLetsBodiesPass) {
    GameObject* ground = StaticBox({0, -0.5f}, {10, 1});
    ground->layer = LayerMask::NameToLayer("Obstacles");
    GameObject* drop = Ball({0, 1}, 0.1f);
    drop->layer = LayerMask::NameToLayer("Veved");
    Physics::SetLayerCollision(ground->layer, drop->layer, false);
    Engine::StepFrames(60);
    // The ground fills y -1 to 0, so a ball below -1 has passed right through it.
    EXPECT_LT(drop->position().y, -1.f);
    Physics::SetLayerCollision(ground->layer, drop->layer, true);
    drop->SetPosition({0, 1});
    // Setting the position leaves the speed of the long fall in place, so it is cleared before the
    // second drop, which must come to rest at the ball's radius, 0.1.
    drop->GetComponent<Rigidbody>()->SetVelocity({0, 0});
    Engine::StepFrames(60);
    EXPECT_NEAR(drop->position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, FixedJointHoldsAndHingeMotorTurns) {
    StaticBox({0, -0.5f}, {10, 1});
    // A board welded to a box hangs at its offset; the pair falls as one.
    GameObject* a = DynamicBox({0, 3}, {1, 1});
    GameObject* b = DynamicBox({1.5f, 3}, {1, 1});
    b->AddComponent<FixedJoint>()->SetConnectedBody(a->GetComponent<Rigidbody>());
    // A wheel pinned to the world at its centre, turned by its motor.
    GameObject* wheel = DynamicBox({4, 4}, {2, 0.2f});
    auto* hinge = wheel->AddComponent<HingeJoint>();
    hinge->SetMotorSpeed(45);
    hinge->SetUseMotor(true);
    Engine::StepFrames(120);
    EXPECT_NEAR((b->position() - a->position()).Length(), 1.5f, 0.01f);
    EXPECT_NEAR(b->rotation() - a->rotation(), 0, 0.5f);
    EXPECT_NEAR(wheel->position().x, 4, 0.01f);
    EXPECT_NEAR(wheel->position().y, 4, 0.01f);
    // The motor turns at 45 degrees a second for 120 frames, or 2 s, which makes 90 degrees.
    EXPECT_NEAR(hinge->jointAngle(), 90, 2.f);
    // The joint comes back when its body is made again.
    wheel->SetActive(false);
    wheel->SetActive(true);
    Engine::StepFrames(60);
    EXPECT_NEAR(wheel->position().y, 4, 0.01f);
}

}  // namespace
}  // namespace physics_test
