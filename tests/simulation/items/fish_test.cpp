// The fish: winning among enough water, its gravity switch, its moods and its looks, and what
// it makes of water it cannot weigh.
#include <cmath>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "simulation/items/fish.h"

namespace {

using namespace flow_test;
using veved::items::Fish;
using Mood = Fish::Mood;
using State = Fish::StateType;

class FishTest : public FlowTest {
protected:
    // A fish at `at` in a started level; without gravity unless asked, so only the test moves it.
    Fish* MakeFish(Vec2 at = {0, 0}, bool gravity = false) {
        if (!gravity) engine::Physics::SetGravity({0, 0});
        auto* fish = dynamic_cast<Fish*>(level->SpawnItem("Fish", Transform(at), ""));
        level->StartSimulation();
        engine::Engine::StepFrames(1);
        return fish;
    }
    // count drops held still on a ring around the fish, inside its sensing circle and clear
    // of its body.
    std::vector<GameObject*> Ring(Vec2 at, int count) {
        std::vector<GameObject*> out;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * engine::kPi * float(i) / float(count);
            out.push_back(Drop(at + Vec2{std::cos(a), std::sin(a)} * 0.45f, true));
        }
        engine::Physics::SyncTransforms();
        return out;
    }
    static std::string Transform(Vec2 at) {
        return std::to_string(at.x) + " " + std::to_string(at.y) + " 0 1 1";
    }
    static bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

TEST_F(FishTest, FiveDropsForOneSecondWinFourNeverDo) {
    struct Case {
        int drops;
        bool wins;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}, Case{9, true}}) {
        SCOPED_TRACE(c.drops);
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        level = veved::MakeLevelScene(
            "Game", {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 16}});
        Fish* fish = MakeFish();
        const int sfx = SfxPlays();
        Ring({0, 0}, c.drops);
        engine::Engine::StepFrames(57);  // short of one second of steps among the water
        EXPECT_EQ(fish->State(), State::Normal);
        engine::Engine::StepFrames(c.wins ? 5 : 240);
        EXPECT_EQ(fish->State(), c.wins ? State::Win : State::Normal);
        if (!c.wins) continue;
        EXPECT_EQ(fish->mood, Mood::Happy);
        EXPECT_TRUE(fish->faceHappy->enabled());
        EXPECT_FALSE(fish->faceSad->enabled() || fish->faceExcited->enabled());
        EXPECT_TRUE(fish->particle->activeSelf());
        EXPECT_EQ(fish->rb->velocity(), (Vec2{0, 0}));
        EXPECT_EQ(SfxPlays(), sfx + 1);  // the happy sound, once
        EXPECT_EQ(fish->animator->speed, 1);
    }
}

TEST_F(FishTest, TheSecondStartsAgainWhenTheWaterThinsBelowFive) {
    Fish* fish = MakeFish();
    auto ring = Ring({0, 0}, 5);
    engine::Engine::StepFrames(48);  // 0.8 s
    ring[0]->SetPosition({3, 0});    // one drop leaves for a step
    engine::Physics::SyncTransforms();
    engine::Engine::StepFrames(1);
    EXPECT_EQ(fish->happyTimer, 0);
    ring[0]->SetPosition({0.45f, 0});
    engine::Physics::SyncTransforms();
    engine::Engine::StepFrames(56);  // 0.8 s + a step + 0.93 s: too short counted afresh
    EXPECT_EQ(fish->State(), State::Normal);
    engine::Engine::StepFrames(6);
    EXPECT_EQ(fish->State(), State::Win);
}

TEST_F(FishTest, ItFallsUntilTheFirstWaterAndNeverAfter) {
    Fish* fish = MakeFish({0, 2}, true);
    engine::Engine::StepFrames(30);
    EXPECT_LT(fish->rb->velocity().y, -3);
    EXPECT_EQ(fish->rb->gravityScale(), 1);
    // Water the fish falls into: one drop is enough.
    GameObject* drop = Drop(fish->rb->position() + Vec2{0.45f, -0.2f}, true);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(fish->rb->gravityScale(), 0);
    drop->SetActive(false);
    engine::Engine::StepFrames(60);  // its speed dies away and nothing pulls it down again
    const float y = fish->rb->position().y;
    engine::Engine::StepFrames(60);
    EXPECT_NEAR(fish->rb->position().y, y, 0.01f);
    EXPECT_EQ(fish->rb->gravityScale(), 0);
}

TEST_F(FishTest, BeforeTheStartItDoesNotMove) {
    GameObject* go = level->SpawnItem("Fish", "1 2 0 1 1", "")->gameObject();
    engine::Engine::StepFrames(90);
    EXPECT_EQ(go->position(), (Vec2{1, 2}));
    EXPECT_EQ(go->GetComponent<Fish>()->mood, Mood::Sad);
}

TEST_F(FishTest, FastMovesExciteItOnceAndItStaysExcited) {
    struct Case {
        Vec2 velocity;
        bool excites;
    };
    const Case cases[] = {{{0.29f, 0}, false}, {{0.31f, 0}, true}, {{-0.31f, 0}, true},
                          {{0, 5.9f}, false},  {{0, -6.1f}, true}, {{0, 6.1f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        level = veved::MakeLevelScene("Game");
        Fish* fish = MakeFish();  // no water and no gravity: its velocity is left as it is
        const int sfx = SfxPlays();
        fish->rb->SetVelocity(c.velocity);
        engine::Engine::StepFrames(3);
        EXPECT_EQ(fish->mood, c.excites ? Mood::Excited : Mood::Sad);
        EXPECT_EQ(fish->animator->speed, c.excites ? 5 : 0);
        EXPECT_EQ(SfxPlays(), sfx + (c.excites ? 1 : 0));
        fish->rb->SetVelocity({0, 0});
        engine::Engine::StepFrames(3);
        EXPECT_EQ(fish->mood, c.excites ? Mood::Excited : Mood::Sad);
        EXPECT_EQ(SfxPlays(), sfx + (c.excites ? 1 : 0));
    }
}

TEST_F(FishTest, TheModelFacesItsWayTiltsWithItAndBobs) {
    Fish* fish = MakeFish();
    GameObject* model = fish->model.Get();
    ASSERT_EQ(model, fish->gameObject()->child(0));
    // Up and to the right: turned at once to face +x, nose up by 40 x sin 45 degrees.
    fish->rb->SetVelocity({1, 1});
    engine::Engine::StepFrames(1);
    EXPECT_LT(model->localScale().x, 0);
    EXPECT_NEAR(model->localRotation(), 40 * std::sqrt(0.5f), 0.01f);
    // Level and to the left: turned again, the tilt taken at once.
    fish->rb->SetVelocity({-1, 0});
    engine::Engine::StepFrames(1);
    EXPECT_GT(model->localScale().x, 0);
    EXPECT_NEAR(model->localRotation(), 0, 0.01f);
    // Up while facing the same way: the nose rises at 60 degrees a second at most.
    fish->rb->SetVelocity({-1, 1});
    engine::Engine::StepFrames(6);
    EXPECT_NEAR(engine::mathf::Repeat360(model->localRotation()), 360 - 6, 0.01f);
    // Slow: back toward level, as slowly.
    fish->rb->SetVelocity({0, 0});
    engine::Engine::StepFrames(3);
    EXPECT_NEAR(engine::mathf::Repeat360(model->localRotation()), 360 - 3, 0.01f);
    // Excited, it swims: the model bobs by 0.066 at most.
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        engine::Engine::StepFrames(1);
        EXPECT_EQ(model->localPosition().x, 0);
        highest = std::max(highest, std::fabs(model->localPosition().y));
    }
    EXPECT_NEAR(highest, 0.066f, 0.002f);
}

// Water it cannot weigh: drops right on its centre, or "Veved" colliders without a body.
TEST_F(FishTest, UnweighableWaterLeavesNoNaNAndBodilessCollidersCountForNothing) {
    Fish* fish = MakeFish();
    const Vec2 at = fish->rb->position();
    for (int i = 0; i < 6; ++i) {
        // On the centre, pushing nothing.
        Drop(at, true)->GetComponent<engine::CircleCollider>()->SetTrigger(true);
    }
    engine::Physics::SyncTransforms();
    const Fish::Sense s = fish->SenseWater(at, fish->vevedSpeedMult);
    EXPECT_EQ(s.n, 6);
    EXPECT_EQ(s.target, (Vec2{0, 0}));
    engine::Engine::StepFrames(70);
    EXPECT_TRUE(Finite(fish->rb->position()));
    EXPECT_TRUE(Finite(fish->rb->velocity()));
    EXPECT_EQ(fish->State(), State::Win);  // water on it is still water around it

    engine::Engine::Reset();
    engine::Physics::ResetSettings();
    level = veved::MakeLevelScene(
        "Game", {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 16}});
    fish = MakeFish();
    const int water = engine::LayerMask::NameToLayer("Veved");
    for (int i = 0; i < 5; ++i) {
        GameObject* still = GameObject::Create("Still water", level->gameObject());
        still->layer = water;
        still->SetPosition(Vec2{0.45f, 0}.Rotated(72.f * float(i)) + Vec2{0, 0.05f});
        still->AddComponent<engine::CircleCollider>()->SetRadius(0.1f);
    }
    engine::Engine::StepFrames(2);
    EXPECT_EQ(fish->SenseWater(fish->rb->position(), 1).n, 0);
    Ring(fish->rb->position(), 4);
    engine::Engine::StepFrames(120);
    EXPECT_EQ(fish->State(), State::Normal);  // four drops and five bodiless colliders
    EXPECT_TRUE(Finite(fish->rb->position()));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
