/*
 * Runs the same busy scene twice in one process and demands identical bits at the end. RunScene
 * builds everything in a fixed order from fixed numbers, steps 600 frames and returns final
 * positions and angles as floats. The engine is reset and the scene loaded again between runs, so
 * state carried over from the first would show up as a difference.
 */
#include <cstring>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A small level: a cup of static boxes, a drawn line, a pinned wheel and a pour of drops.
std::vector<float> RunScene() {
    auto wall = [](Vec2 p, Vec2 s, float r) {
        auto* o = GameObject::Create("Wall");
        o->SetPosition(p);
        o->SetRotation(r);
        o->AddComponent<BoxCollider>()->SetSize(s);
    };
    wall({0, 0}, {4, 0.2f}, 0);
    wall({-2, 1.5f}, {0.2f, 3}, -10);
    wall({2, 1.5f}, {0.2f, 3}, 10);
    auto* line = GameObject::Create("Line");
    line->SetPosition({0.5f, 4});
    line->AddComponent<Rigidbody>()->SetMass(0.8f);
    // Eight tilted boxes under one body form a single jagged shape, which gives many contacts at
    // odd angles.
    for (int i = 0; i < 8; ++i) {
        auto* seg = GameObject::Create("Segment", line);
        seg->SetLocalPosition({float(i) * 0.2f - 0.7f, float(i % 3) * 0.05f});
        seg->SetLocalRotation(float(i) * 7);
        seg->AddComponent<BoxCollider>()->SetSize({0.25f, 0.1f});
    }
    auto* wheel = GameObject::Create("Wheel");
    wheel->SetPosition({-0.8f, 2.5f});
    wheel->AddComponent<Rigidbody>();
    wheel->AddComponent<BoxCollider>()->SetSize({1.2f, 0.1f});
    wheel->AddComponent<HingeJoint>();
    std::vector<GameObject*> drops;
    auto* container = GameObject::Create("Container");
    std::vector<float> out;
    for (int step = 0; step < 600; ++step) {
        // One drop on every second frame for 300 frames makes 150, and the remaining 300 frames
        // let them settle. The start shifts by up to 6 * 0.013 = 0.078, so the drops do not stack
        // exactly.
        if (step < 300 && step % 2 == 0) {
            auto* d = GameObject::Create("Drop", container);
            d->SetPosition({-0.5f + 0.013f * float(step % 7), 6});
            d->layer = LayerMask::NameToLayer("Veved");
            d->AddComponent<Rigidbody>()->SetVelocity({0.5f, -1});
            d->AddComponent<CircleCollider>()->SetRadius(0.1f);
            drops.push_back(d);
        }
        Engine::StepFrames(1);
    }
    for (auto* o : drops) {
        out.push_back(o->position().x);
        out.push_back(o->position().y);
    }
    out.push_back(line->position().x);
    out.push_back(line->position().y);
    out.push_back(line->rotation());
    out.push_back(wheel->rotation());
    return out;
}

TEST_F(PhysicsTest, SameSceneTwiceEndsBitIdentical) {
    std::vector<float> first = RunScene();
    Engine::Reset();
    SceneManager::LoadScene("PhysicsTest");
    std::vector<float> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes and not values, so even a last-bit difference fails.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Guards against two runs that match only because nothing moved: the second value is the first
    // drop's height, which started at 6.
    EXPECT_LT(first[1], 6.f) << "the drops did fall";
}

}  // namespace
}  // namespace physics_test
