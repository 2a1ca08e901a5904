// The pinwheel generator: power from the turns of its wheel, its record.
#include <cmath>

#include "power_fixture.h"
#include "simulation/items/pinwheel_power.h"
#include "simulation/level_text.h"

namespace power_test {
namespace {

using veved::items::PinwheelPower1;

// Checks that the generator's power is the sum of its wheel's turns, whichever way they go. Each
// frame's change of angle is first folded to at most half a circle, then its size is added to the
// power. The fold is tested alone with plain numbers, then through a wheel turned by hand, and
// last with a ball striking a paddle. The final case covers the generator's record.
TEST(PinwheelTurn, FoldsEachFramesTurnIntoHalfACircleEitherWay) {
    struct Case {
        float from, to, turn;
    };
    // Whole circles are taken off or added until the turn fits: 0 to 190 is 190 - 360 = -170, and
    // 0 to 540 is 540 - 360 = 180. A full 360 in one frame counts as no turn.
    const Case cases[] = {
        {0, 180, 180},
        {0, 190, -170},
        {0, -190, 170},
        {350, 10, 20},
        {10, 350, -20},
        {0, 360, 0},
        {0, 540, 180},
        {-720, -715, 5},
        // a wheel that has spun for long still counts a small turn exactly
        {36000, 36010, 10},
        {-36000, -36001.5f, -1.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PinwheelPower1::FoldedTurn(c.from, c.to), c.turn, 1e-3)
            << c.from << " -> " << c.to;
}

class PinwheelTest : public PowerTest {
protected:
    PinwheelPower1* Make(float angle = 0) {
        engine::Physics::SetGravity({0, 0});
        auto* p = LoadOne<PinwheelPower1>("PinwheelPower1|1 2 " + std::to_string(angle) +
                                          " 1 1|{\"maxPower\":300}");
        engine::Engine::StepFrames(2);
        return p;
    }
    // Turns the wheel by `by` degrees from where it is and plays one frame.
    static void Turn(PinwheelPower1* p, float by) {
        // One frame for each turn matters: two turns of 180 within a single frame would fold to 0.
        p->rb->SetRotation(p->rb->rotation() + by);
        engine::Engine::StepFrames(1);
    }
};

TEST_F(PinwheelTest, CountsEveryDegreeTurnedEitherWay) {
    PinwheelPower1* p = Make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Power(), 0);
    struct Step {
        float by, power;
    };
    // 190 folds to -170 and adds 170, giving 350. Then -30 and 30 add 30 each, giving 410. Last,
    // -270 folds to 90 and gives 500.
    const Step steps[] = {{180, 180}, {190, 350}, {-30, 380}, {30, 410}, {0, 410}, {-270, 500}};
    for (const Step& s : steps) {
        Turn(p, s.by);
        EXPECT_NEAR(p->Power(), s.power, 0.05f) << "after turning " << s.by;
    }
    EXPECT_FLOAT_EQ(p->data.maxPower, 300) << "power is not held to the bar";
}

TEST_F(PinwheelTest, AWheelPlacedTurnedMakesNoPowerUntilItMoves) {
    PinwheelPower1* p = Make(135);
    engine::Engine::StepFrames(10);
    EXPECT_EQ(p->Power(), 0);
    // The wheel's starting angle is taken as the point to measure from. Starting from 0 would
    // count 135 degrees that nobody turned.
    EXPECT_NEAR(p->lastRotation, 135, 1e-3);
}

TEST_F(PinwheelTest, ABallLandingOnAPaddleTurnsTheWheelAboutItsHinge) {
    // The ball starts 0.6 to the side of the hub, so its weight turns the wheel and does not just
    // press on the hinge.
    auto items = Load("PinwheelPower1|0 0 0 1 1|{\"maxPower\":100}|Ball2|0.6 1.5 0 1 1|{}");
    auto* p = dynamic_cast<PinwheelPower1*>(items[0]);
    level->StartSimulation();
    float turned = 0, last = p->rb->rotation();
    for (int i = 0; i < 90; ++i) {
        engine::Engine::StepFrames(1);
        // Adds up the turn of every frame independently, to compare with the power at the end.
        turned += std::abs(PinwheelPower1::FoldedTurn(last, p->rb->rotation()));
        last = p->rb->rotation();
    }
    EXPECT_GT(p->Power(), 10);
    EXPECT_NEAR(p->Power(), turned, 0.01f);
    EXPECT_LT(p->rb->gameObject()->position().Length(), 0.02f) << "the hinge holds the hub";
}

TEST_F(PowerTest, TheGeneratorsRecordReadsWritesAndRefusesBadNumbers) {
    auto* p = LoadOne<PinwheelPower1>("PinwheelPower1|0 0 0 1 1|{\"maxPower\":250.5}");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Serialize(), "{\"maxPower\":250.5}");
    p->Deserialize("");
    EXPECT_FLOAT_EQ(p->data.maxPower, 250.5f) << "empty keeps what it has";
    // An empty text changes nothing, but an empty object is a record without the field and sets it
    // to 0.
    p->Deserialize("{}");
    EXPECT_EQ(p->data.maxPower, 0);
    // In turn: text for a number, a negative value, one too large, an array in place of an object,
    // and text that is no JSON.
    for (const char* bad : {"{\"maxPower\":\"lots\"}", "{\"maxPower\":-1}", "{\"maxPower\":1e9}",
                            "[1]", "maxPower"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(p->Deserialize(bad), veved::LevelFormatError);
    }
    EXPECT_EQ(p->data.maxPower, 0) << "a refused record leaves the old one";
}

}  // namespace
}  // namespace power_test
