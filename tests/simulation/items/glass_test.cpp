// The fill test over the sensing circles, the moods and the smile.
#include "water_fixture.h"

#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"

namespace water_test {
namespace {

// Puts drops straight onto a glass's sensing circles, steps the engine a few frames and reads back
// the volume, the face sprite, the smile flag and the number of sounds played. The mood cases use
// a reduced glass with one circle at each of these offsets, and gravity is off so that a drop goes
// on covering the circle it was put on. Two further cases use the shipped template with gravity
// left on: one is filled from a pipe, the other falls out of the level.
constexpr Vec2 kCircles[4] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};

// A glass reduced to what the fill test reads: a body, a face and four sensing circles.
void BuildGlass4(GameObject& root) {
    root.layer = Physics::NameToLayer("Glass");
    root.AddComponent<Rigidbody>();
    GameObject::Create("Face", &root)->AddComponent<SpriteRenderer>();
    for (Vec2 c : kCircles) {
        auto* s = GameObject::Create("Sensor", &root);
        s->SetLocalPosition(c);
        auto* circle = s->AddComponent<CircleCollider>();
        // Neighbouring centres are 0.6 apart, so a drop centred on one circle is 0.46 from the
        // edge of the next and wets just its own as long as its radius is smaller than that.
        circle->SetRadius(0.14f);
        circle->SetTrigger(true);
    }
    root.AddComponent<Glass>()->soundSmile = Audio::LoadClip("smile");
}

class GlassTest : public WaterTest {
protected:
    void SetUp() override {
        WaterTest::SetUp();
        Physics::SetGravity({0, 0});  // everything stays where it is put
        Templates::Register("Test/Glass4", BuildGlass4);
    }
    Glass* MakeGlass(const std::string& data = "") {
        auto* g = Make("Test/Glass4", {0, 0})->GetComponent<Glass>();
        // The data goes in before the first frame, so the manual flags already hold when the glass
        // first updates.
        g->Deserialize(data);
        Engine::StepFrames(1);
        return g;
    }
    static std::string Face(Glass* g) { return g->face->sprite; }
};

TEST_F(GlassTest, ThreeOfFourWetIsThreeQuartersAndTheFaceStaysExcited) {
    Glass* g = MakeGlass();
    EXPECT_EQ(Face(g), g->faceSad);
    GameObject* drops[3];
    for (int i = 0; i < 3; ++i) drops[i] = SpawnDrop(kCircles[i]);
    Engine::StepFrames(2);
    // Each wet circle is worth a quarter, so three of four give 0.75, which excites the glass but
    // is not enough for a smile.
    EXPECT_FLOAT_EQ(g->Volume(), 0.75f);
    EXPECT_FALSE(g->IsSmiling());
    EXPECT_TRUE(g->IsExcited());

    // Handing the drops back uncovers the circles. The volume follows the water down, while the
    // mood does not.
    for (GameObject* d : drops) brisvel::Spawner::Instance()->UnSpawn(d);
    Engine::StepFrames(2);
    EXPECT_EQ(g->Volume(), 0) << "the water drained out";
    EXPECT_TRUE(g->IsExcited()) << "never back to sad by itself";
    EXPECT_EQ(SfxPlays(), 0);
}

TEST_F(GlassTest, AllWetSmilesOnceAndFreezesTheVolume) {
    Glass* g = MakeGlass();
    for (Vec2 c : kCircles) SpawnDrop(c);
    Engine::StepFrames(5);
    EXPECT_TRUE(g->IsSmiling());
    EXPECT_EQ(Face(g), g->faceHappy);
    EXPECT_EQ(g->Volume(), 1);
    EXPECT_EQ(SfxPlays(), 1);
    EXPECT_EQ(brisvel::AudioManager::Instance()->sfxAudioSource->lastOneShot(), g->soundSmile);

    // Taking all the water away after the smile tells a frozen volume from one still being
    // measured: the emptied circles alone would read 0. The sound count must also stay at 1.
    Pipe::ClearWaters();
    Engine::StepFrames(5);
    EXPECT_EQ(g->Volume(), 1) << "a full glass stays full";
    EXPECT_TRUE(g->IsSmiling());
    EXPECT_EQ(SfxPlays(), 1);
}

TEST_F(GlassTest, OnlySolidDropsOnTheWaterLayerCount) {
    Glass* g = MakeGlass();
    GameObject* wrongLayer = SpawnDrop(kCircles[0]);
    // Both drops sit right on a circle, so position cannot be what excludes them. This one is
    // solid but on the wrong layer, the other keeps its layer but is a trigger. Either one
    // counting would give 0.25.
    wrongLayer->layer = Layers::kDefault;
    GameObject* trigger = SpawnDrop(kCircles[1]);
    trigger->GetComponent<CircleCollider>()->SetTrigger(true);
    Engine::StepFrames(2);
    EXPECT_EQ(g->Volume(), 0);
    EXPECT_EQ(Face(g), g->faceSad);
}

TEST_F(GlassTest, ManualFlagsLeaveTheMoodToTheMode) {
    Glass* g = MakeGlass(R"({"manualSmile":true,"manualExcited":true})");
    for (Vec2 c : kCircles) SpawnDrop(c);
    Engine::StepFrames(2);
    EXPECT_EQ(g->Volume(), 1);
    EXPECT_FALSE(g->IsSmiling());
    EXPECT_EQ(Face(g), g->faceSad);
    // With manualSmile set, a volume of 1 does not bring the smile. This call still does, and it
    // plays the sound too.
    g->ForceSmile();
    EXPECT_TRUE(g->IsSmiling());
    EXPECT_EQ(SfxPlays(), 1);
}

TEST_F(GlassTest, GlassWithoutSensingCirclesIsReportedAndNeverSmiles) {
    Templates::Register("Test/GlassBare", [](GameObject& root) {
        root.AddComponent<Rigidbody>();
        GameObject::Create("Face", &root)->AddComponent<SpriteRenderer>();
        root.AddComponent<Glass>();
    });
    auto* g = Make("Test/GlassBare", {0, 0})->GetComponent<Glass>();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no sensing circles"));
    Engine::StepFrames(3);
    EXPECT_FALSE(g->IsSmiling());
    EXPECT_EQ(g->Volume(), 0);
}

// The shipped glass standing on a floor under a pipe: the pour fills it.
TEST_F(WaterTest, PouredGlassFillsAndSmiles) {
    auto* floor = GameObject::Create("Floor");
    floor->SetPosition({0, -2.2f});
    floor->AddComponent<BoxCollider>()->SetSize({6, 0.4f});
    auto* g = Make(Glass::kTemplate, {0, -1.1f})->GetComponent<Glass>();
    Pipe* pipe = MakePipe(
        R"({"direction":2,"velocity":2,"spawnRadius":0.1,"vevedInterval":0.03,"vevedCount":120})",
        {0, 2.5f});
    pipe->Open();
    // Stops in the very frame the glass smiles, so the pipe's remaining count is read at that
    // moment. The limit of 600 frames, ten seconds at 60 a second, ends the loop if the glass
    // never fills.
    for (int f = 0; f < 10 * 60 && !g->IsSmiling(); ++f) Engine::StepFrames(1);
    EXPECT_TRUE(g->IsSmiling());
    EXPECT_EQ(g->Volume(), 1);
    EXPECT_GT(pipe->vevedCount, 0) << "filled before the pipe ran dry";
    EXPECT_EQ(SfxPlays(), 1);
}

}  // namespace
}  // namespace water_test

namespace water_test {
namespace {

TEST_F(WaterTest, GlassFallingOffTheLevelLeavesPlay) {
    auto* g = Make(Glass::kTemplate, {0, -7})->GetComponent<Glass>();
    Engine::StepFrames(60);
    EXPECT_FALSE(g->rb->simulated()) << "stopped below y = -9";
    // The body may overshoot the line by part of a step before it is stopped, but it must not sink
    // three units past it.
    EXPECT_GT(g->gameObject()->position().y, -12);
}

}  // namespace
}  // namespace water_test
