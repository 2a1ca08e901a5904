// What Box2D would assert on never reaches it: shapes beyond the world's bound or without a
// finite, positive area, bodies whose inertia floats cannot hold, poses and pushes that are not
// finite. Each is refused with one error line and the world steps on.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Position and scale are set before the Rigidbody is added, so a bad value is there from the
// body's first moment. The caller adds the collider.
GameObject* Body(const char* name, Vec2 position, Vec2 scale = {1, 1}) {
    auto* o = GameObject::Create(name);
    o->SetPosition(position);
    o->SetLocalScale(scale);
    o->AddComponent<Rigidbody>();
    return o;
}

GameObject* Polygon(const char* name, std::vector<Vec2> outline, Vec2 scale, bool dynamic) {
    auto* o = GameObject::Create(name);
    o->SetLocalScale(scale);
    if (dynamic) o->AddComponent<Rigidbody>();
    o->AddComponent<PolygonCollider>()->SetPath(std::move(outline));
    return o;
}

// An ellipse 2 by 1, as the item art draws one.
std::vector<Vec2> Ellipse() {
    // Sixteen points 22.5 degrees apart, counterclockwise from (1, 0). The second is about
    // (0.92388, 0.191); its x scaled by 1e37 is the 9.2388e+36 in the expected error line.
    std::vector<Vec2> e;
    for (int i = 0; i < 16; ++i)
        e.push_back({std::cos(float(i) * kPi / 8), 0.5f * std::sin(float(i) * kPi / 8)});
    return e;
}

TEST_F(PhysicsTest, WhatBox2DWouldAssertOnIsRefusedWithOneErrorLine) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::string line;  // the error line's text; empty: the world takes it without a word
    };
    const Case cases[] = {
        {"a capsule 2000 long on a body (its first round end alone is lopsided)",
         [] {
             // The ends are 1000 from the middle, well within the world's bound of 100000, and
             // summed together they balance about it.
             Body("Capsule", {3, 7})->AddComponent<CapsuleCollider>()->SetSize({0.5f, 2000});
         },
         ""},
        {"a tap's line: one small box of mass 0.001",
         [] {
             // The inertia is tiny, 0.001 * (0.01 + 0.01) / 12 = 1.7e-6, but positive, so it must
             // pass without an error.
             GameObject* line = Body("Line", {2, 3});
             line->GetComponent<Rigidbody>()->SetMass(0.001f);
             line->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f});
         },
         ""},
        {"a static trigger without mass",
         [] {
             // No Rigidbody, so no mass: the normal state of a fixed body, which must not be
             // reported as a bad one.
             auto* o = GameObject::Create("Zone");
             auto* c = o->AddComponent<BoxCollider>();
             c->SetSize({2, 2});
             c->SetTrigger(true);
         },
         ""},
        {"a zero scale: no shape, by intent",
         [] {
             // A scale of exactly zero is silent, unlike the shapes further down whose area is
             // small but not zero.
             DynamicBox({0, 0}, {1, 1})->SetLocalScale({0, 0});
         },
         ""},
        {"a small ball far from its body",
         [] {
             // About the body's origin the inertia is near 999.75 squared, or 999500 for a mass of
             // 1. Floats of that size are 0.0625 apart, while the ball's own share about its
             // centre is 0.25 * 0.25 / 2 = 0.03125, so the difference between the two is lost.
             auto* c = Body("Lopsided", {0, 0})->AddComponent<CircleCollider>();
             c->SetRadius(0.25f);
             c->SetOffset({0, 999.75f});
         },
         "Physics: body \"Lopsided\" does not turn: its inertia about its centre ("},
        {"a board scaled to 1e10",
         [] {
             Body("Board", {0, 0}, {1e10f, 1e10f})->AddComponent<BoxCollider>()->SetSize({3, 0.3f});
         },
         "Physics: a shape of \"Board\" is left out: it reaches 5e+09 from the origin, beyond the "
         "world's bound of 100000."},
        {"a polygon scaled to 1e20",
         [] {
             Polygon("Triangle", {{0, 0}, {1, 0}, {0, 1}}, {1e20f, 1e20f}, true);
         },
         "Physics: a shape of \"Triangle\" is left out: it reaches 1e+20 from the origin"},
        {"an ellipse scaled to 1e37",
         [] {
             Polygon("Ellipse", Ellipse(), {1e37f, 1e37f}, true);
         },
         "Physics: a shape of \"Ellipse\" is left out: it reaches 9.2388e+36 from the origin"},
        {"a static box at 3e38",
         [] {
             // 3e38 still fits in a float, whose largest value is about 3.4e38, so it is the bound
             // that refuses this pose and not a test for finite numbers.
             StaticBox({3e38f, -3e38f}, {1, 1});
         },
         "Physics: \"Static\" is not put at (3e+38, -3e+38) turned 0 degrees: beyond the world's "
         "bound of 100000, or not finite."},
        {"a body at NaN",
         [] {
             DynamicBox({kNaN, 0}, {1, 1});
         },
         "Physics: \"Box\" is not put at (nan, 0) turned 0 degrees"},
        {"a body moved to infinity after it was made",
         [] {
             // The box is stepped once at a good pose first, so the bad one arrives as a later
             // move and not with the making of the body.
             GameObject* box = DynamicBox({0, 0}, {1, 1});
             Engine::StepFrames(1);
             box->SetPosition({0, kInf});
         },
         "Physics: \"Box\" is not put at (0, inf)"},
        {"a scale that is not finite",
         [] {
             Body("Ball", {0, 0}, {kInf, 1})->AddComponent<CircleCollider>()->SetRadius(0.5f);
         },
         "Physics: a shape of \"Ball\" is left out: its outline is not finite."},
        {"a ball too small to have an area",
         [] {
             Ball({0, 0}, 1e-4f);
         },
         "Physics: a shape of \"Ball\" is left out: its area 3.14159e-08 is below the least of "
         "5e-06."},
        {"a polygon whose points weld together",
         [] {
             // The points are at most 0.0014 apart, less than the half of Box2D's linear slop
             // (0.0025) within which it merges polygon points.
             Polygon("Speck", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, {1, 1}, false);
         },
         "Physics: a shape of \"Speck\" is left out: its points weld into 1."},
        {"a triangle of too little area",
         [] {
             // The sides are 0.003 and longer, so the three points stay apart and the area
             // decides: 0.003 * 0.003 / 2 = 4.5e-06.
             Polygon("Speck", {{0, 0}, {0.003f, 0}, {0.0015f, 0.003f}}, {1, 1}, true);
         },
         "Physics: a shape of \"Speck\" is left out: its area 4.5e-06 is below the least of "
         "5e-06."},
        {"a mass that is not a number",
         [] {
             DynamicBox({0, 0}, {1, 1})->GetComponent<Rigidbody>()->SetMass(kNaN);
         },
         "Physics: body \"Box\" refused mass nan; it keeps 1."},
        {"a velocity that is not finite",
         [] {
             DynamicBox({0, 0}, {1, 1})->GetComponent<Rigidbody>()->SetVelocity({kInf, 0});
         },
         "Physics: body \"Box\" refused a velocity that is not finite."},
        {"a force that is not finite",
         [] {
             DynamicBox({0, 0}, {1, 1})->GetComponent<Rigidbody>()->AddTorque(kNaN);
         },
         "Physics: body \"Box\" refused a torque that is not finite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        // Cleared after the reset and before the scene is loaded, so that the counts below hold
        // only this case's lines.
        Log::Clear();
        SceneManager::LoadScene("PhysicsTest");
        StaticBox({0, -0.5f}, {10, 1});  // something to land on
        c.build();
        // The count is taken after all 120 frames, so a refusal that repeats its line on each step
        // fails the case too.
        Engine::StepFrames(120);  // the world steps on
        if (c.line.empty()) {
            // The text after the check is evaluated only if the check fails, and then the log has
            // at least one line for back() to return.
            EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0u) << Log::Lines().back().text;
        } else {
            ASSERT_EQ(Log::Count(LogLevel::Error, ""), 1u);
            // rfind from position 0 is a test for a prefix, so an expected line may stop before
            // figures that are not worth pinning down.
            EXPECT_EQ(Log::Lines().back().text.rfind(c.line, 0), 0u) << Log::Lines().back().text;
        }
    }
}

TEST_F(PhysicsTest, ALongCapsuleStillTurnsAndAFarBallStillFalls) {
    // The capsule's mass is summed once, whole, so it turns like any body.
    GameObject* capsule = Body("Capsule", {0, 0});
    capsule->AddComponent<CapsuleCollider>()->SetSize({0.5f, 2000});
    b2Body* b = capsule->GetComponent<Rigidbody>()->box2dBody();
    // A rod 2000 long with mass 1 has 2000 * 2000 / 12, about 333000, so 1e5 leaves room for the
    // exact shape but not for an inertia that was dropped.
    EXPECT_GT(b->GetInertia(), 1e5f);
    EXPECT_NEAR(b->GetLocalCenter().y, 0, 1e-2f);
    // The refused inertia leaves the mass: the lopsided body falls, it only cannot turn.
    auto* far = Body("Lopsided", {0, 5})->AddComponent<CircleCollider>();
    far->SetRadius(0.25f);
    far->SetOffset({0, 999.75f});
    // There is no floor in this test, so nothing holds the body up while it falls.
    Engine::StepFrames(30);
    EXPECT_LT(far->gameObject()->position().y, 4.f);
    EXPECT_FLOAT_EQ(far->attachedRigidbody()->box2dBody()->GetMass(), 1.f);
}

}  // namespace
}  // namespace physics_test
