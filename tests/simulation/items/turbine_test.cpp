// The turbine: its own turn, the upright arrow, and what it carries.
#include <cmath>

#include "power_fixture.h"
#include "simulation/items/sleep_start.h"
#include "simulation/items/turbine.h"
#include "simulation/level_text.h"

namespace power_test {
namespace {

using veved::items::Turbine1;

TEST_F(PowerTest, TheTurbineTurnsAtItsSpeedWithItsArrowUpright) {
    engine::Physics::SetGravity({0, 0});
    struct Case {
        // The arrow is mirrored by the sign of its x scale: -1 for a counter-clockwise turn, 1 for
        // a clockwise one. A speed of 0 counts as counter-clockwise.
        float speed, arrowX;
    };
    for (Case c : {Case{90, -1}, Case{-45, 1}, Case{0, -1}}) {
        SCOPED_TRACE(c.speed);
        auto* t = LoadOne<Turbine1>("Turbine1|0 0 30 1 1|");
        ASSERT_NE(t, nullptr);
        // The speed is set on the loaded wheel because the level text cannot set it: the wheel
        // keeps its template's 90.
        t->data.speed = c.speed;
        engine::Engine::StepFrames(1);
        const float before = t->gameObject()->rotation();
        engine::Engine::StepFrames(60);
        // Wraps the difference into -180 to 180. A turn from 30 to 345 reads as 315; adding 180
        // gives 495, which normalizes to 135, and taking 180 off leaves -45.
        const float turned =
            veved::level_text::NormalizeAngle(t->gameObject()->rotation() - before + 180) - 180;
        EXPECT_NEAR(turned, c.speed, 0.5f);
        EXPECT_TRUE(t->rb->isKinematic());
        EXPECT_FLOAT_EQ(t->rb->angularVelocity(), c.speed);
        EXPECT_EQ(t->arrow->localScale(), (Vec2{c.arrowX, 1}));
        EXPECT_NEAR(t->arrow->rotation(), 0, 1e-3);
        engine::GameObject::Destroy(t->gameObject());
        engine::Engine::StepFrames(1);
    }
}

TEST_F(PowerTest, TheTurbineKeepsItsTemplateSpeedWhateverItsData) {
    auto* t = LoadOne<Turbine1>("Turbine1|0 0 0 1 1|{\"speed\":5}");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->data.speed, 90);
    EXPECT_EQ(t->Serialize(), "");
}

// The wheel is a moving body, not a teleported one: a ball on its top tooth rides along,
// leftwards for a counter-clockwise turn, and stays put on a still wheel.
TEST_F(PowerTest, WhatRestsOnTheTurbineIsCarriedTheWayItTurns) {
    auto drift = [&](float speed) {
        // The two bars in a row enclose the turbine's empty data field, which keeps the ball's
        // fields in step.
        auto items = Load("Turbine1|0 0 0 1 1||Ball2|0 1.25 0 1 1|{}");
        auto* t = dynamic_cast<Turbine1*>(items[0]);
        t->data.speed = speed;
        engine::GameObject* ball = items[1]->gameObject();
        // The ball rests until it is told to simulate, so without this call it would not drift on
        // any wheel.
        ball->GetComponent<veved::items::SleepStart>()->Simulate();
        // A third of a second: at 90 degrees a second the wheel turns only 30 degrees.
        engine::Engine::StepFrames(20);
        const float x = ball->position().x;
        EXPECT_GT(ball->position().y, 0.6f) << "the ball rides on the wheel";
        engine::GameObject::Destroy(t->gameObject());
        engine::GameObject::Destroy(ball);
        engine::Engine::StepFrames(1);
        return x;
    };
    EXPECT_NEAR(drift(0), 0, 0.01f);
    EXPECT_LT(drift(90), -0.1f);
    EXPECT_GT(drift(-90), 0.1f);
}

}  // namespace
}  // namespace power_test
