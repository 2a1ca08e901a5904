/*
 * Checks a balloon holding water drops, from its saved text to its popping. Level text or a
 * template makes the balloon, frames are stepped so that drops appear and bodies move, and then
 * drop positions, colliders, sound plays and logged errors are read back. Geometry is judged by
 * distance from the balloon's centre against the two rim radii. Bodies rest until the simulation
 * is started, so tests that need motion start it first.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "simulation/items/balloon.h"
#include "simulation/level_text.h"
#include "thermal_fixture.h"

namespace {

using namespace thermal_test;
using veved::items::Balloon;

// Both radii are for scale 1, so a scaled balloon needs them multiplied: at 1.4 the inner one is
// 1.12.
constexpr float kInner = 0.8f, kOuter = 0.9f;  // the template's rim

// Measures to the drops' centres, not their edges. An empty list gives 0, which passes any upper
// bound, so the callers' checks on the number of drops matter too.
float Farthest(const std::vector<GameObject*>& drops, Vec2 from) {
    float d = 0;
    for (auto* g : drops) d = std::max(d, Vec2::Distance(g->position(), from));
    return d;
}

// One balloon takes the cases in order, so "{}" after a count of 12 also shows that a missing
// count becomes 0 instead of keeping the old value.
TEST_F(ThermalTest, BalloonDataIsItsCount) {
    struct Case {
        const char* text;
        int count;  // -1: refused
    } cases[] = {{"{\"count\":12}", 12},  {"{}", 0},   {"{\"count\":-1}", -1},
                 {"{\"count\":1e9}", -1}, {"[3]", -1}, {"", -1}};
    auto* go = engine::Templates::Instantiate("Items/Balloon", level->gameObject());
    auto* balloon = go->GetComponent<Balloon>();
    EXPECT_EQ(balloon->data.count, Balloon::kNewCount);
    for (const auto& c : cases) {
        if (c.count < 0) {
            EXPECT_THROW(balloon->Deserialize(c.text), veved::LevelFormatError) << c.text;
            continue;
        }
        balloon->Deserialize(c.text);
        EXPECT_EQ(balloon->data.count, c.count) << c.text;
        EXPECT_EQ(balloon->Serialize(), "{\"count\":" + std::to_string(c.count) + "}");
    }
}

// The drops start spread over the inside, none on another or on the rim, and stay inside.
TEST_F(ThermalTest, BalloonDropsStartSpreadInsideAndStayThere) {
    struct Case {
        int count;
        float scale;
        bool fits;
    } cases[] = {{0, 1, true}, {1, 1, true}, {35, 1, true}, {35, 1.4f, true}, {35, 0.6f, false}};
    for (const auto& c : cases) {
        // The drop and error counts below are exact for one case, so each case repeats the set-up.
        SetUp();
        SCOPED_TRACE(std::to_string(c.count) + " drops at scale " + std::to_string(c.scale));
        const std::string s = std::to_string(c.scale);
        level->Deserialize(
            "Balloon|0 1 0 " + s + " " + s + "|{\"count\":" + std::to_string(c.count) + "}", "t");
        auto* balloon = level->gameObject()->GetComponentInChildren<Balloon>();
        // Asking for far more spots than could fit yields the capacity at this scale, which is the
        // number of drops expected when the count is too large.
        const size_t room = balloon->DropSpots(1000).size();
        Frames(1);
        auto drops = Out("VevedDrop");
        EXPECT_EQ(drops.size(), c.fits ? size_t(c.count) : room);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "do not fit"), c.fits ? 0u : 1u);
        const Vec2 centre{0, 1};
        const float r = VevedDrop::kRadius;
        // A drop's centre must stay its own radius short of the inner rim; 0.02 is tolerance.
        EXPECT_LE(Farthest(drops, centre), kInner * c.scale - r + 0.02f);
        for (size_t i = 0; i < drops.size(); ++i)
            for (size_t j = i + 1; j < drops.size(); ++j)
                ASSERT_GE(Vec2::Distance(drops[i]->position(), drops[j]->position()),
                          2 * r - 0.02f);
        // Resting, then falling with the level started: the rim holds them all.
        Frames(60);
        level->StartSimulation();
        Frames(30);
        // The balloon has been falling, so its present position replaces the fixed starting
        // centre.
        EXPECT_LE(Farthest(Out("VevedDrop"), balloon->gameObject()->position()), kOuter * c.scale);
        EXPECT_EQ(Out("VevedDrop").size(), drops.size());
    }
}

// The spikes stand at equal distances either side of the balloon's x, so both contacts come
// together and could each ask for a pop.
TEST_F(ThermalTest, TwoSpikesPopABalloonOnceWithItsSound) {
    // An empty balloon falls onto two spikes at once.
    auto items = Load(
        "Balloon|0 1.2 0 1 1|{\"count\":0}|Spike|-0.45 -0.25 0 1 1||"
        "Spike|0.45 -0.25 0 1 1|");
    auto* balloon = dynamic_cast<Balloon*>(items[0]);
    ASSERT_NE(balloon, nullptr);
    Frames(30);
    EXPECT_FALSE(balloon->IsPopping());  // resting until the level starts
    level->StartSimulation();
    for (int i = 0; i < 60 && !balloon->IsPopping(); ++i) Frames(1);
    ASSERT_TRUE(balloon->IsPopping());
    EXPECT_EQ(SfxPlays(), 1);
    EXPECT_EQ(brisvel::AudioManager::Instance()->sfxAudioSource->lastOneShot(),
              engine::Audio::LoadClip("balloon_pop"));
    balloon->Pop();
    Frames(5);
    EXPECT_EQ(SfxPlays(), 1);
    // The skin fades out in a third of a second while the balloon swells, then it goes.
    GameObject* go = balloon->gameObject();
    EXPECT_TRUE(go->activeSelf());
    // With the 5 frames above this makes 25, past the 20 that a third of a second takes at 60 a
    // second.
    Frames(20);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_GT(go->localScale().x, 1.3f);
    EXPECT_LT(go->localScale().x, 1.4f);
    EXPECT_EQ(SfxPlays(), 1);
}

TEST_F(ThermalTest, APoppedBalloonCollidesWithNothing) {
    auto items = Load(
        "Balloon|0 0 0 1 1|{\"count\":35}|BoardStatic|0 -1.2 0 1 1|{\"size\":{\"x\":6,\"y\":0.4}}");
    auto* balloon = dynamic_cast<Balloon*>(items[0]);
    level->StartSimulation();
    Frames(60);  // resting on the board, full
    // Taken after the balloon has settled and before the pop, as the fixed point from which the
    // later spread is measured.
    const Vec2 centre = balloon->gameObject()->position();
    EXPECT_LE(Farthest(Out("VevedDrop"), centre), kOuter);
    balloon->Pop();
    for (auto* c : balloon->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(c->isActiveAndEnabled());
    // Nothing finds the rim any more: the water spreads out over the board and a spike under
    // it stays quiet.
    std::array<engine::Collider*, 4> hits{};
    // 0.85 lies midway between the inner and outer radii, inside the rim's thickness.
    const Vec2 rim = centre + Vec2{0.85f, 0};
    const int n = engine::Physics::OverlapPoint(rim, hits);
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(hits[size_t(i)]->gameObject() == balloon->gameObject());
    engine::Templates::Instantiate("Items/Spike", centre, 0, level->gameObject());
    Frames(60);
    // At least 1.4 from the centre, farther than an intact rim would let a drop go.
    EXPECT_GT(Farthest(Out("VevedDrop"), centre), kOuter + 0.5f);
    EXPECT_EQ(Out("VevedDrop").size(), 35u);
    EXPECT_EQ(SfxPlays(), 1);
}

}  // namespace
