/*
 * Checks what contact listeners are told and when. Components that also implement ContactListener
 * sit on one or both sides of a meeting and record the callbacks they get; the tests step frames
 * and compare the records. Callbacks come after the world has stepped and objects have followed
 * their bodies, so a handler may destroy objects or change colliders, and events about an object
 * destroyed that way are dropped. The last test reads no callbacks but checks a surface that
 * drives what rests on it.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Recorder : Component, ContactListener {
    std::vector<std::string> seen;
    std::vector<Contact> contacts;
    std::vector<std::string>* outlives = nullptr;  // a copy that survives the recorder
    // Builds entries such as "enter Ball" from the other object's name at the time of the call, so
    // tests must name their objects before stepping.
    void Note(const char* what, const Contact& c) {
        seen.push_back(std::string(what) + " " + c.otherObject()->name);
        if (outlives) outlives->push_back(seen.back());
        contacts.push_back(c);
    }
    void OnCollisionEnter(const Contact& c) override { Note("enter", c); }
    void OnCollisionExit(const Contact& c) override { Note("exit", c); }
    void OnTriggerEnter(const Contact& c) override { Note("trigger-enter", c); }
    void OnTriggerExit(const Contact& c) override { Note("trigger-exit", c); }
    // Matches whole entries, so asking for "enter Ball" does not count "trigger-enter Ball".
    int Count(const std::string& what) const {
        return int(std::count(seen.begin(), seen.end(), what));
    }
};

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOncePerCollider) {
    // A capsule trigger is three shapes; a ball passes through all of them.
    auto* gate = GameObject::Create("Gate");
    gate->SetPosition({0, 0});
    auto* capsule = gate->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Direction::Horizontal);
    capsule->SetSize({3, 1});
    capsule->SetTrigger(true);
    auto* gateEars = gate->AddComponent<Recorder>();
    GameObject* ball = Ball({0, 3}, 0.2f);
    ball->name = "Ball";
    auto* ballEars = ball->AddComponent<Recorder>();
    Engine::StepFrames(120);
    EXPECT_LT(ball->position().y, -2.f) << "a trigger stops nothing";
    // The whole list is compared, so a second enter or exit caused by another of the capsule's
    // shapes would fail.
    EXPECT_EQ(gateEars->seen,
              (std::vector<std::string>{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_EQ(ballEars->seen,
              (std::vector<std::string>{"trigger-enter Gate", "trigger-exit Gate"}));
    ASSERT_EQ(gateEars->contacts[0].pointCount, 1);
    // The capsule lies on its side and is 1 high, so its top is at y 0.5, where a ball falling
    // from above first meets it.
    EXPECT_NEAR(gateEars->contacts[0].point().y, 0.5f, 0.2f);
}

// Hears a landing and checks that the step is over and the object already moved.
struct LandingCheck : Component, ContactListener {
    // These starting values make the test fail if the handler never runs: the world counts as
    // locked, and the two heights differ.
    bool sawLocked = true;
    float objectY = 0, bodyY = 1;
    GameObject* victim = nullptr;
    int enters = 0;
    void OnCollisionEnter(const Contact& c) override {
        ++enters;
        sawLocked = Physics::Box2DWorld().IsLocked();
        objectY = c.otherObject()->position().y;
        bodyY = c.otherRigidbody->position().y;
        if (victim) {
            GameObject::Destroy(victim);
            // Making and switching colliders in a handler is safe.
            StaticBox({20, 20}, {1, 1});
            // Changes a collider that is part of the contact being reported, the hardest case for
            // whoever is still handing out events.
            c.collider->SetOffset({0, 0.001f});
        }
    }
};

TEST_F(PhysicsTest, ContactsArriveAfterTheStepAndSkipWhatAHandlerDestroyed) {
    GameObject* ground = StaticBox({0, -0.5f}, {10, 1});
    ground->name = "Ground";
    // Both listeners sit on the same ground, but only the first is given a victim. The second
    // therefore shows whether the contact with B still reaches listeners that did not destroy it.
    auto* first = ground->AddComponent<LandingCheck>();
    auto* second = ground->AddComponent<LandingCheck>();
    // Two balls land in the same step, A's contact first (it was made first); the first
    // handler destroys B while hearing of A.
    GameObject* a = Ball({-1, 0.5f}, 0.2f);
    GameObject* b = Ball({1, 0.5f}, 0.2f);
    a->name = "A";
    b->name = "B";
    std::vector<std::string> heardByB;
    // B's own recorder goes away with B, so what it heard is copied into a list owned by the test.
    b->AddComponent<Recorder>()->outlives = &heardByB;
    first->victim = b;
    Engine::StepFrames(30);
    EXPECT_FALSE(first->sawLocked);
    EXPECT_EQ(first->objectY, first->bodyY) << "objects follow bodies before events";
    EXPECT_EQ(first->enters, 1);
    EXPECT_EQ(second->enters, 1) << "the destroyed ball is reported to nobody";
    EXPECT_TRUE(heardByB.empty());
    // Shows that the box made inside the handler really exists in the world and can be found by
    // queries.
    EXPECT_EQ(Physics::OverlapPoint({20, 20})->gameObject()->name, "Static");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Exception"));
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactForTheOtherSide) {
    GameObject* ground = StaticBox({0, -0.5f}, {10, 1});
    ground->name = "Ground";
    auto* groundEars = ground->AddComponent<Recorder>();
    GameObject* ball = Ball({0, 0.5f}, 0.2f);
    ball->name = "Ball";
    auto* ballEars = ball->AddComponent<Recorder>();
    Engine::StepFrames(30);
    ASSERT_EQ(groundEars->Count("enter Ball"), 1);
    // No shape moves apart here; the exit must come from the switch alone, and it is expected
    // within the next step.
    ball->GetComponent<CircleCollider>()->SetEnabled(false);
    Engine::StepFrames(1);
    EXPECT_EQ(groundEars->Count("exit Ball"), 1);
    EXPECT_EQ(ballEars->Count("exit Ground"), 0) << "the switched-off side hears nothing";
    EXPECT_EQ(groundEars->contacts[0].normal, Vec2(0, 1)) << "from the ground to the ball";
}

TEST_F(PhysicsTest, ConveyorCarriesAlongItsSpeed) {
    // Both directions are tried, and multiplying position by speed turns either into a positive
    // number. At speed -2 a box at x -3 gives 6, while one carried the wrong way gives a negative
    // result.
    for (float speed : {2.f, -2.f}) {
        GameObject* belt = StaticBox({0, -0.5f}, {20, 1});
        belt->AddComponent<SurfaceEffector>()->SetSpeed(speed);
        GameObject* box = DynamicBox({0, 0.5f}, {1, 1});
        Engine::StepFrames(90);
        auto* rb = box->GetComponent<Rigidbody>();
        EXPECT_NEAR(rb->velocity().x, speed, 0.05f) << speed;
        EXPECT_GT(box->position().x * speed, 1.f) << speed;
        belt->GetComponent<SurfaceEffector>()->SetSpeed(0);
        Engine::StepFrames(60);
        EXPECT_NEAR(rb->velocity().x, 0, 0.05f) << "a still belt is plain ground";
        GameObject::Destroy(belt);
        GameObject::Destroy(box);
        // Belt and box go before the next pass builds new ones in the same places.
        Engine::StepFrames(1);
    }
}

}  // namespace
}  // namespace physics_test
