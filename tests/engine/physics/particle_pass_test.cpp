// Particles (circles on the particle layer) meet one another in the particle pass, not as Box2D
// contacts. A pile of them must look from the game's side as a pile of Box2D circles does, and
// still weigh on what holds it.
#include <algorithm>
#include <vector>

#include "engine/physics/world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kParticleLayer = 4;
constexpr float kRadius = 0.1f;

GameObject* Particle(Vec2 at) {
    auto* o = GameObject::Create("Drop");
    o->layer = kParticleLayer;
    o->SetPosition(at);
    o->AddComponent<Rigidbody>()->SetMass(0.03f);
    o->AddComponent<CircleCollider>()->SetRadius(kRadius);
    return o;
}

// Rows of particles a little apart over a spot, the way a pipe lets them go.
std::vector<GameObject*> Pour(Vec2 over, int count, int perRow) {
    std::vector<GameObject*> drops;
    for (int i = 0; i < count; ++i)
        drops.push_back(Particle(over + Vec2{(float(i % perRow) - (perRow - 1) / 2.f) * 0.22f,
                                             float(i / perRow) * 0.22f}));
    return drops;
}

void UseParticles(bool on) {
    physics_detail::World::Get().particlesAllowed = on;
    Physics::SetParticleLayer(kParticleLayer);
}

// Box2D contacts between two particles in the world now.
int ParticleContacts() {
    int n = 0;
    for (b2Contact* c = Physics::Box2DWorld().GetContactList(); c; c = c->GetNext())
        if (c->GetFixtureA()->GetFilterData().categoryBits == 1u << kParticleLayer &&
            c->GetFixtureB()->GetFilterData().categoryBits == 1u << kParticleLayer)
            ++n;
    return n;
}

class ParticlePassTest : public PhysicsTest {
protected:
    void TearDown() override {
        physics_detail::World::Get().particlesAllowed =
            physics_detail::World::DefaultParticlesAllowed();
        PhysicsTest::TearDown();
    }
};

struct Pile {
    float top = 0, bottom = 0;  // highest and lowest centre
    float fastest = 0;
    int outside = 0;  // centres through a wall or the floor
    int particleContacts = 0;
};

// 80 particles poured into a box 1.2 wide, let settle for 4 s.
Pile PourIntoABox(bool particles) {
    UseParticles(particles);
    StaticBox({0, -0.1f}, {1.6f, 0.2f});
    StaticBox({-0.7f, 1.5f}, {0.2f, 3.2f});
    StaticBox({0.7f, 1.5f}, {0.2f, 3.2f});
    const auto drops = Pour({0, 0.5f}, 80, 5);
    Engine::StepFrames(240);
    Pile p{-100, 100, 0, 0, ParticleContacts()};
    for (GameObject* d : drops) {
        const Vec2 at = d->position();
        p.top = std::max(p.top, at.y);
        p.bottom = std::min(p.bottom, at.y);
        p.fastest = std::max(p.fastest, d->GetComponent<Rigidbody>()->velocity().Length());
        if (at.y < 0 || std::abs(at.x) > 0.6f) ++p.outside;
    }
    return p;
}

TEST_F(ParticlePassTest, APileRestsAsBox2DCirclesRestWithoutTheirContacts) {
    const Pile box2d = PourIntoABox(false);
    Engine::Reset();
    SceneManager::LoadScene("PhysicsTest");
    const Pile pass = PourIntoABox(true);

    EXPECT_GT(box2d.particleContacts, 100) << "Box2D's own pile touches itself";
    EXPECT_EQ(pass.particleContacts, 0) << "the pass leaves Box2D no particle pair";
    EXPECT_EQ(pass.outside, 0);
    EXPECT_NEAR(pass.bottom, kRadius, 0.02f) << "the lowest row sits on the floor";
    // 80 particles five or six a row: about fifteen rows. The pass packs them as tightly as
    // Box2D did, within a quarter of a row, and the pile is at rest.
    EXPECT_NEAR(pass.top, box2d.top, 0.05f);
    EXPECT_LT(pass.fastest, 0.2f);
}

// A seesaw with a tray each side: water in the left one, a box in the right one heavier than
// the water's lowest row but lighter than all of it. Only water that weighs with every row tips
// the left side down onto its stop.
TEST_F(ParticlePassTest, AllTheWaterWeighsOnTheTrayThatHoldsIt) {
    for (bool particles : {false, true}) {
        SCOPED_TRACE(particles ? "particle pass" : "Box2D contacts");
        Engine::Reset();
        SceneManager::LoadScene("PhysicsTest");
        UseParticles(particles);
        StaticBox({-2, -0.55f}, {0.2f, 0.2f});
        StaticBox({2, -0.55f}, {0.2f, 0.2f});
        auto* beam = GameObject::Create("Beam");
        auto* body = beam->AddComponent<Rigidbody>();
        body->SetMass(0.5f);
        beam->AddComponent<BoxCollider>()->SetSize({4, 0.1f});
        for (float x : {-1.95f, -0.85f, 0.85f, 1.95f}) {
            auto* wall = GameObject::Create("Wall", beam);
            wall->SetLocalPosition({x, 0.6f});
            wall->AddComponent<BoxCollider>()->SetSize({0.1f, 1.2f});
        }
        beam->AddComponent<HingeJoint>();
        auto* weight = DynamicBox({1.4f, 0.3f}, {0.5f, 0.5f});
        weight->GetComponent<Rigidbody>()->SetMass(0.6f);  // water: 40 x 0.03 = 1.2
        Pour({-1.4f, 0.3f}, 40, 4);
        Engine::StepFrames(300);
        EXPECT_GT(body->rotation(), 5.f) << "the water's side goes down";
    }
}

// A closed box with walls a quarter of a particle thick, packed with particles squeezed to
// two thirds of their size apart, falls onto the floor: they must part without leaving it, as
// Box2D's circles do. (Handing the water's weight straight to the light box as impulses threw
// it about so hard that thousands of particle frames ended outside; a balloon leaked alike.)
TEST_F(ParticlePassTest, PackedParticlesNeverLeaveAThinSkin) {
    UseParticles(true);
    StaticBox({0, -0.5f}, {10, 1});
    auto* box = GameObject::Create("Skin");
    box->SetPosition({0, 3});
    box->AddComponent<Rigidbody>()->SetMass(0.2f);
    const struct {
        Vec2 at, size;
    } walls[] = {{{0, -0.6f}, {1.25f, 0.025f}},
                 {{0, 0.6f}, {1.25f, 0.025f}},
                 {{-0.6f, 0}, {0.025f, 1.25f}},
                 {{0.6f, 0}, {0.025f, 1.25f}}};
    for (const auto& w : walls) {
        auto* wall = GameObject::Create("Wall", box);
        wall->SetLocalPosition(w.at);
        wall->AddComponent<BoxCollider>()->SetSize(w.size);
    }
    std::vector<GameObject*> drops;
    for (int i = 0; i < 64; ++i)
        drops.push_back(
            Particle({-0.49f + 0.14f * float(i % 8), 3 - 0.49f + 0.14f * float(i / 8)}));
    int outside = 0;
    for (int f = 0; f < 120; ++f) {
        Engine::StepFrames(1);
        const Vec2 centre = box->position();
        for (GameObject* d : drops) {
            const Vec2 local = (d->position() - centre).Rotated(-box->rotation());
            if (std::abs(local.x) > 0.6f || std::abs(local.y) > 0.6f) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
}

// A particle pressed from above straight down onto one resting on the floor, a hair off centre.
// What holds each takes nearly all of their push; solving the pair through the sliver of slide
// left once shot both out sideways (3 units/s at once), and in a deep pool such pairs threw the
// water and the glasses in it about.
TEST_F(ParticlePassTest, AParticlePressedOntoAnotherIsNotShotOutSideways) {
    UseParticles(true);
    StaticBox({0, -0.1f}, {3.4f, 0.2f});
    GameObject* under = Particle({0, kRadius});
    GameObject* over = Particle({0.01f, 2.9f * kRadius});
    GameObject* weight = DynamicBox({0.01f, 3.9f * kRadius + 0.25f}, {0.5f, 0.5f});
    weight->GetComponent<Rigidbody>()->SetMass(1);
    float fastest = 0;
    for (int f = 0; f < 30; ++f) {
        Engine::StepFrames(1);
        for (GameObject* d : {under, over})
            fastest = std::max(fastest, std::abs(d->GetComponent<Rigidbody>()->velocity().x));
    }
    EXPECT_LT(fastest, 0.5f);
}

}  // namespace
}  // namespace physics_test
