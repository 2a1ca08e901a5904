/*
 * Checks how outlines become collider shapes and how those shapes follow their objects. The first
 * test calls the convex decomposition directly and needs no world; the others use the physics
 * fixture and probe the finished shapes with points or by letting bodies settle on them. The probe
 * points lie close to the expected edges, so a shape with a wrong size, offset, turn or mirroring
 * fails. Some queries come straight after a change and others after a step, because reparenting
 * and removing a body are only checked once a step has run.
 */
#include <cmath>

#include "engine/physics/polygon_decomposition.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Signed area by the shoelace sum: positive for a counter-clockwise outline, negative for a
// clockwise one. The unit square from the origin gives crosses 0, 1, 1 and 0, so half of 2 is 1.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Looks at the turn between each pair of neighbouring edges; a right turn gives a negative cross
// product and fails. The small tolerance lets straight runs through when rounding makes them
// slightly negative.
bool ConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-6f)
            return false;
    return true;
}

// A cup: floor 0.2 thick from y 0 to 0.2, walls 0.2 thick up to y 2, 2 wide outside.
const std::vector<Vec2> kCup = {{-1, 0},      {1, 0},        {1, 2},     {0.8f, 2},
                                {0.8f, 0.2f}, {-0.8f, 0.2f}, {-0.8f, 2}, {-1, 2}};

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart with radii 1 and 0.4 in turn make five tips. Cutting off
        // each tip leaves a pentagon, hence at most 6 pieces.
        float r = i % 2 ? 0.4f : 1.f, a = float(i) * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Vec2> circle16;
    for (int i = 0; i < 16; ++i)
        circle16.push_back({std::cos(float(i) * kPi / 8), std::sin(float(i) * kPi / 8)});
    std::vector<Vec2> clockwiseCup(kCup.rbegin(), kCup.rend());
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        // An upper bound, not an exact count. For the 16-gon it is also the least possible: every
        // cut adds two corners, so two pieces would hold 18 corners where 2 * 8 is 16, while three
        // hold 20 of 24.
        size_t maxPieces;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square with repeated and collinear points",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"cup", kCup, 3},
        {"cup drawn clockwise", clockwiseCup, 3},
        {"star", star, 6},
        {"16-gon", circle16, 3},
    };
    for (const auto& c : cases) {
        auto pieces = DecomposeConvex(c.outline, 8);
        ASSERT_FALSE(pieces.empty()) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float sum = 0;
        for (const auto& p : pieces) {
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(ConvexCcw(p)) << c.name;
            sum += Area(p);
        }
        // The pieces are counter-clockwise and add up as positive areas, while the clockwise cup
        // has a negative one, so the outline's sign is dropped before comparing.
        EXPECT_NEAR(sum, std::fabs(Area(c.outline)), 1e-4f) << c.name;
    }
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).empty()) << "no area";
}

TEST_F(PhysicsTest, CapsuleSettlesInsideAConcaveCup) {
    auto* cup = GameObject::Create("Cup");
    cup->AddComponent<PolygonCollider>()->SetPath(kCup);
    auto* capsule = GameObject::Create("Capsule");
    capsule->SetPosition({0, 3});
    capsule->AddComponent<Rigidbody>();
    capsule->AddComponent<CapsuleCollider>()->SetSize({0.5f, 1.5f});
    Engine::StepFrames(240);
    // Standing on the inner floor (0.2) or lying across it; never on the cup's rim.
    EXPECT_LT(capsule->position().y, 1.2f);
    // Lying down, the centre is half the capsule's width above the inner floor, 0.2 + 0.25 = 0.45,
    // less a little for sinking in. Standing, it is at 0.2 + 0.75 = 0.95, still under the limit of
    // 1.2.
    EXPECT_GT(capsule->position().y, 0.2f + 0.25f - 0.03f);
    EXPECT_LT(std::fabs(capsule->position().x), 0.8f);
    // The capsule's round end: the point just below its end is free, the side of its box is not.
    auto* flat = GameObject::Create("Flat");
    flat->SetPosition({5, 0});
    flat->AddComponent<CapsuleCollider>()->SetSize({1, 3});
    // The capsule is 1 wide and 3 high, so its round ends are centred 1 above and below the
    // middle. At y 0.9 the side is still straight and x 5.45 is inside. At y 1.45 the same x is
    // about 0.64 from the end's centre (5, 1), more than the radius of 0.5.
    EXPECT_NE(Physics::OverlapPoint({5.45f, 0.9f}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({5.45f, 1.45f}), nullptr) << "corner is rounded";
    EXPECT_NE(Physics::OverlapPoint({5, 1.45f}), nullptr);
}

TEST_F(PhysicsTest, ChildCollidersBakeTheirTransform) {
    // Each case: a child of a body at (10, 0) with a local pose, and world points inside and
    // outside the result. The body is not simulated so nothing moves.
    const std::vector<Vec2> triangle = {{0, 0}, {1, 0}, {0, 1}};
    struct Case {
        const char* name;
        Vec2 position;
        float rotation;
        Vec2 scale;
        Vec2 inside, outside;
    } cases[] = {
        {"plain", {1, 0}, 0, {1, 1}, {11.25f, 0.1f}, {10.75f, 0.1f}},
        {"mirrored in x", {1, 0}, 0, {-1, 1}, {10.75f, 0.1f}, {11.25f, 0.1f}},
        {"mirrored in y", {1, 0}, 0, {1, -1}, {11.25f, -0.1f}, {11.25f, 0.1f}},
        {"turned a quarter", {1, 0}, 90, {1, 1}, {10.9f, 0.25f}, {11.1f, 0.25f}},
        {"stretched", {1, 0}, 0, {3, 1}, {13.5f, 0.1f}, {11.1f, 0.99f}},
    };
    // Worked for the quarter turn: the triangle's corners go to (11, 0), (11, 1) and (10, 0), so
    // it lies left of x 11 and only the first point is inside. Stretched, x is divided by 3:
    // (13.5, 0.1) gives 0.83 + 0.1, under 1 and inside, while (11.1, 0.99) gives 0.03 + 0.99, just
    // outside.
    for (const auto& c : cases) {
        auto* body = GameObject::Create("Body");
        body->SetPosition({10, 0});
        body->AddComponent<Rigidbody>()->SetSimulated(false);
        auto* child = GameObject::Create("Child", body);
        child->SetLocalPosition(c.position);
        child->SetLocalRotation(c.rotation);
        child->SetLocalScale(c.scale);
        auto* poly = child->AddComponent<PolygonCollider>();
        poly->SetPath(triangle);
        // The points are tested right after this with no step between, so the body is still at its
        // starting place when the shape is probed.
        body->GetComponent<Rigidbody>()->SetSimulated(true);
        EXPECT_EQ(poly->attachedRigidbody(), body->GetComponent<Rigidbody>()) << c.name;
        EXPECT_TRUE(poly->OverlapPoint(c.inside)) << c.name;
        EXPECT_FALSE(poly->OverlapPoint(c.outside)) << c.name;
        GameObject::Destroy(body);
        Engine::StepFrames(1);
    }
}

TEST_F(PhysicsTest, MirroredChildShapesStillCollide) {
    StaticBox({0, -0.5f}, {10, 1});
    auto* body = GameObject::Create("Body");
    body->SetPosition({0, 2});
    body->AddComponent<Rigidbody>();
    auto* child = GameObject::Create("Leg", body);
    // Mirroring a centred box both ways leaves its outline where it was, so the body must rest at
    // half the height, 0.5, like a plain box.
    child->SetLocalScale({-1, -1});
    child->AddComponent<BoxCollider>()->SetSize({2, 1});
    Engine::StepFrames(120);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, CollidersFollowSwitchesReparentingAndSizes) {
    GameObject* wall = StaticBox({0, 0}, {1, 1});
    auto* box = wall->GetComponent<BoxCollider>();
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    box->SetEnabled(true);
    box->SetSize({4, 1});
    box->SetOffset({1, 0});
    // Four wide and shifted by 1, the box reaches from x -1 to 3.
    EXPECT_EQ(Physics::OverlapPoint({2.9f, 0}), box);
    EXPECT_EQ(Physics::OverlapPoint({-1.1f, 0}), nullptr);
    // A static collider that becomes the child of a body joins that body at the next step.
    Physics::SetGravity({0, 0});
    GameObject* body = DynamicBox({0, 5}, {0.5f, 0.5f});
    wall->SetParent(body);
    Engine::StepFrames(1);
    EXPECT_EQ(box->attachedRigidbody(), body->GetComponent<Rigidbody>());
    body->GetComponent<Rigidbody>()->SetVelocity({1, 0});
    Engine::StepFrames(60);
    // The wall keeps its world place when it is reparented, then moves with the body at 1 m/s for
    // one second. Its right edge goes from 3 to 4, so 3.9 is now inside.
    EXPECT_NEAR(wall->position().x, 1, 1e-3f);
    EXPECT_EQ(Physics::OverlapPoint({3.9f, 0}), box) << "the shape rode along";
    // Taking the body away leaves the collider static where it is.
    GameObject::Destroy(body->GetComponent<Rigidbody>());
    Engine::StepFrames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({3.9f, 0}), box);
}

}  // namespace
}  // namespace physics_test
