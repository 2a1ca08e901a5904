/*
 * Checks what rays and overlap questions return for a few boxes and circles. A test places its
 * shapes and then asks about them again and again with another filter, length or buffer, so moving
 * one shape can change several expected counts. No frame is stepped before a question: queries
 * must see shapes, layers and trigger flags as soon as they are set.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, RaycastSortsCapsAndFilters) {
    // Boxes at x = 3, 1, 2 (made out of order), one on "Ignore Raycast", one trigger.
    GameObject* far = StaticBox({3, 0}, {0.5f, 0.5f});
    GameObject* near = StaticBox({1, 0}, {0.5f, 0.5f});
    GameObject* mid = StaticBox({2, 0}, {0.5f, 0.5f});
    GameObject* ignored = StaticBox({1.5f, 0}, {0.2f, 0.2f});
    ignored->layer = Layers::kIgnoreRaycast;
    far->GetComponent<BoxCollider>()->SetTrigger(true);

    RaycastHit hits[10];
    // The direction is 2 long, yet the distance is in world units: the near box's face is at 1 -
    // 0.25 = 0.75, not at half of that.
    int n = Physics::Raycast({0, 0}, {2, 0}, 10, hits);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].gameObject(), near);
    EXPECT_NEAR(hits[0].distance, 0.75f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_EQ(hits[1].gameObject(), mid);
    EXPECT_EQ(hits[2].gameObject(), far);

    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10, std::span(hits, 2)), 2) << "capped";
    EXPECT_EQ(hits[1].gameObject(), mid);
    QueryFilter solids;
    solids.includeTriggers = false;
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10, hits, solids), 2);
    QueryFilter everything;
    everything.layers = LayerMask::Everything();
    // The faces lie at 0.75, 1.4, 1.75 and 2.75, so the box on the ignored layer, which the
    // default filter leaves out, comes second.
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10, hits, everything), 4);
    EXPECT_EQ(hits[1].gameObject(), ignored);
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 1.5f, hits), 1) << "stops at its length";
    EXPECT_EQ(Physics::Raycast({0, 0}, {-1, 0}).collider, nullptr);
}

TEST_F(PhysicsTest, RayOfNoLengthIsAPointTest) {
    GameObject* box = StaticBox({0, 0}, {1, 1});
    RaycastHit hits[4];
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float length;
        int expected;
    } cases[] = {
        {"zero length inside", {0.2f, 0.2f}, {1, 0}, 0, 1},
        {"zero direction inside", {0.2f, 0.2f}, {0, 0}, 5, 1},
        {"zero length outside", {2, 0}, {1, 0}, 0, 0},
        {"tiny length outside", {2, 0}, {1, 0}, 1e-30f, 0},
        {"starting inside", {0.2f, 0}, {1, 0}, 5, 1},
    };
    for (const auto& c : cases) {
        int n = Physics::Raycast(c.origin, c.direction, c.length, hits);
        ASSERT_EQ(n, c.expected) << c.name;
        // A start inside the box is a hit at the start itself, with distance 0, and not one at the
        // far face.
        if (n) {
            EXPECT_EQ(hits[0].gameObject(), box) << c.name;
            EXPECT_EQ(hits[0].distance, 0.f) << c.name;
            EXPECT_EQ(hits[0].point, c.origin) << c.name;
        }
    }
}

TEST_F(PhysicsTest, OverlapTestsFilterLayersAndTriggers) {
    const int veved = LayerMask::NameToLayer("Veved");
    GameObject* drop = Ball({0, 0}, 0.1f);
    drop->layer = veved;
    GameObject* sensor = StaticBox({0.3f, 0}, {0.2f, 0.2f});
    sensor->layer = veved;
    sensor->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* wall = StaticBox({-0.3f, 0}, {0.2f, 0.2f});

    Collider* found[8];
    QueryFilter water{LayerMask::Of(veved), false};
    EXPECT_EQ(Physics::OverlapCircle({0, 0}, 0.5f, found), 3);
    ASSERT_EQ(Physics::OverlapCircle({0, 0}, 0.5f, found, water), 1);
    EXPECT_EQ(found[0]->gameObject(), drop);
    EXPECT_EQ(Physics::OverlapCircle({0, 0}, 0.5f, std::span(found, 2)), 2) << "capped";
    EXPECT_EQ(found[0]->gameObject(), drop) << "in creation order";
    EXPECT_EQ(found[1]->gameObject(), sensor);
    EXPECT_EQ(Physics::OverlapCircle({0, 0.5f}, 0.3f, found), 0);
    // Upright, the box spans y from 0.05 to 0.55 and dips into the wall, whose top is at 0.1;
    // turned by 90 degrees it spans 0.2 to 0.4 and misses.
    EXPECT_EQ(Physics::OverlapBox({-0.3f, 0.3f}, {0.2f, 0.5f}, 0, found), 1);
    EXPECT_EQ(found[0]->gameObject(), wall);
    EXPECT_EQ(Physics::OverlapBox({-0.3f, 0.3f}, {0.2f, 0.5f}, 90, found), 0) << "turned";
    // A glass-style sensing circle asks what water touches it.
    auto* probe = GameObject::Create("Probe");
    probe->SetPosition({0.15f, 0});
    auto* circle = probe->AddComponent<CircleCollider>();
    circle->SetRadius(0.1f);
    circle->SetTrigger(true);
    // The probe spans x from 0.05 to 0.25 and so touches both the drop and the sensor, but the
    // water filter takes no triggers.
    ASSERT_EQ(Physics::OverlapCollider(*circle, found, water), 1);
    EXPECT_EQ(found[0]->gameObject(), drop);
    EXPECT_EQ(Physics::OverlapPoint({-0.3f, 0}, QueryFilter{LayerMask::Of(veved), true}), nullptr);
}

}  // namespace
}  // namespace physics_test
