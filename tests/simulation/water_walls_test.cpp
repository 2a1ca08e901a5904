// Drops thrown fast at the thinnest static walls of the shipped levels never come out behind
// them, whatever the wall's slant; a drop that crosses the wall's line within its length between
// two frames went through it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/world.h"
#include "tests/simulation/items/water_fixture.h"

namespace water_test {
namespace {

struct Throw {
    float thickness;         // 0.12: a pipe's walls; 0.2: the thinnest board of a shipped level
    float degrees;           // the wall's turn: 0 a floor, 90 an upright wall
    float speed;             // towards the wall; a drop falling the whole view lands at about 18
    bool particles = false;  // the drops' pairs in the particle pass, thrown as a packed block
    float from = 0.8f;       // the nearest row's distance; from afar they fly in open air first
};

class WaterWallsTest : public WaterTest, public testing::WithParamInterface<Throw> {
protected:
    void TearDown() override {
        auto& world = engine::physics_detail::World::Get();
        world.particlesAllowed = world.DefaultParticlesAllowed();
        WaterTest::TearDown();
    }
};

TEST_P(WaterWallsTest, FastDropsStayOnTheirSideOfThinWalls) {
    const Throw t = GetParam();
    engine::physics_detail::World::Get().particlesAllowed = t.particles;
    constexpr float kHalfLength = 3;
    auto* wall = GameObject::Create("BoardStatic", nullptr, SceneManager::GetScene("Game"));
    wall->layer = Physics::NameToLayer("Obstacles");
    wall->SetRotation(t.degrees);
    wall->AddComponent<BoxCollider>()->SetSize({2 * kHalfLength, t.thickness});
    const float a = t.degrees * 3.14159265f / 180;
    const Vec2 along{std::cos(a), std::sin(a)}, normal{-std::sin(a), std::cos(a)};

    std::vector<GameObject*> drops;
    for (int i = 0; i < 24; ++i) {
        // Rows at different distances, so some arrive just after a step and some just before.
        const float x = -2.3f + 0.2f * float(i);
        GameObject* d = SpawnDrop(along * x + normal * (t.from + 0.037f * float(i % 5)));
        d->GetComponent<Rigidbody>()->SetVelocity(normal * -t.speed);
        drops.push_back(d);
    }
    // With the particle pass, a block behind them squeezed a third of a drop into one another,
    // which the pass pushes apart as they land.
    for (int i = 0; t.particles && i < 60; ++i) {
        const Vec2 at = along * (-1.5f + 0.13f * float(i % 20)) +
                        normal * (t.from + 0.4f + 0.13f * float(i / 20));
        GameObject* d = SpawnDrop(at);
        d->GetComponent<Rigidbody>()->SetVelocity(normal * -t.speed);
        drops.push_back(d);
    }
    auto side = [&](GameObject* d) { return Vec2::Dot(d->position(), normal); };
    auto within = [&](GameObject* d) {
        return std::abs(Vec2::Dot(d->position(), along)) < kHalfLength;
    };
    std::vector<float> before;
    for (GameObject* d : drops) before.push_back(side(d));
    int through = 0;
    for (int f = 0; f < 40; ++f) {
        Engine::StepFrames(1);
        for (size_t i = 0; i < drops.size(); ++i) {
            const float now = side(drops[i]);
            if (before[i] > 0 && now < 0 && within(drops[i])) ++through;
            before[i] = now;
        }
    }
    EXPECT_EQ(through, 0) << "thickness " << t.thickness << ", wall at " << t.degrees
                          << " degrees, " << t.speed << " units/s";
}

INSTANTIATE_TEST_SUITE_P(ThinWalls, WaterWallsTest,
                         testing::Values(Throw{0.12f, 0, 20}, Throw{0.12f, 0, 40},
                                         Throw{0.12f, 90, 20}, Throw{0.12f, 90, 40},
                                         Throw{0.12f, 35, 30}, Throw{0.2f, 0, 20},
                                         Throw{0.2f, -60, 40}, Throw{0.12f, 0, 40, true},
                                         Throw{0.12f, 90, 40, true}, Throw{0.12f, 35, 30, true},
                                         Throw{0.2f, -60, 40, true}, Throw{0.12f, 0, 40, true, 8},
                                         Throw{0.12f, 90, 60, true, 8},
                                         Throw{0.12f, 35, 30, true, 8}));

}  // namespace
}  // namespace water_test
