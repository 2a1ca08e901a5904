// The conveyor belt: its sizing, its scrolling texture and what it carries.
#include <cmath>
#include <string>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "flow_fixture.h"
#include "simulation/items/conveyor_static.h"
#include "simulation/items/sized_items.h"
#include "simulation/level_text.h"

namespace {

using namespace flow_test;
using veved::items::ConveyorStatic;

std::string BeltText(Vec2 size, float speed, Vec2 at = {0, 0}) {
    return "ConveyorStatic|" + std::to_string(at.x) + " " + std::to_string(at.y) + " 0 1 1|" +
           ConveyorStatic::WriteData({size, speed});
}

TEST_F(FlowTest, TheBeltIsSizedFromItsData) {
    struct Case {
        Vec2 size;
        float speed;
        float repeats;
    };
    for (const Case& c :
         {Case{{2.55f, 0.5f}, 1, 10}, Case{{5.1f, 1}, -2, 20}, Case{{0.51f, 0.3f}, 0.5f, 2}}) {
        level->Deserialize(BeltText(c.size, c.speed), "t");
        engine::Engine::StepFrames(1);
        auto* belt = level->gameObject()->GetComponentsInChildren<ConveyorStatic>().back();
        SCOPED_TRACE(c.size.x);
        EXPECT_EQ(belt->spriteRenderer->size, c.size);
        EXPECT_FLOAT_EQ(belt->boxCollider->size().x, c.size.x);
        EXPECT_FLOAT_EQ(belt->boxCollider->size().y, c.size.y - 0.165f);
        EXPECT_EQ(belt->boxCollider->offset(), (Vec2{0, -0.0825f}));
        EXPECT_EQ(belt->beltMeshRenderer->size, (Vec2{c.size.x, 0.165f}));
        EXPECT_EQ(belt->outlineSpriteRenderer->size, (Vec2{c.size.x, 0.169f}));
        for (auto* part : {belt->beltMeshRenderer.Get(), belt->outlineSpriteRenderer.Get()})
            EXPECT_EQ(part->gameObject()->localPosition(), (Vec2{0, c.size.y / 2 - 0.0825f}));
        EXPECT_NEAR(belt->beltMaterial->tiling.x, c.repeats, 1e-4f);
        EXPECT_EQ(belt->beltMaterial->tiling.y, 1);
        EXPECT_EQ(belt->beltMeshRenderer->sortingLayerName, "Obstacles");
        EXPECT_EQ(belt->beltMeshRenderer->sortingOrder, 1);
        EXPECT_EQ(belt->effector->speed(), c.speed);
        EXPECT_EQ(ConveyorStatic::ReadData(belt->Serialize()).size, c.size);
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
}

TEST_F(FlowTest, ABeltWithoutItsOutlineIsNeitherSizedNorGivenASpeed) {
    GameObject* go = engine::Templates::Instantiate(ConveyorStatic::kTemplate, level->gameObject());
    auto* belt = go->GetComponent<ConveyorStatic>();
    const Vec2 drawn = belt->spriteRenderer->size;
    belt->outlineSpriteRenderer = nullptr;
    belt->Deserialize(ConveyorStatic::WriteData({{4, 1}, 3}));
    engine::Engine::StepFrames(2);
    EXPECT_EQ(belt->spriteRenderer->size, drawn);
    EXPECT_EQ(belt->effector->speed(), 0);
    EXPECT_FALSE(belt->beltMaterial);  // nor does its texture scroll
}

TEST_F(FlowTest, BadBeltDataIsRefusedByName) {
    for (const char* data : {"", "[1]", "{\"size\":{\"x\":1,\"y\":0.5},\"speed\":\"fast\"}",
                             "{\"size\":{\"x\":1,\"y\":0.5},\"speed\":1e9}"})
        EXPECT_THROW(ConveyorStatic::ReadData(data), veved::LevelFormatError) << data;
}

TEST_F(FlowTest, TheOffsetMovesTheTextureAtTheBeltSpeedAndStaysNearOneRepeat) {
    struct Case {
        float from, speed, dt, to;
    };
    // One repeat is 0.255 units: a speed of 0.0255 for one second moves a tenth of one.
    const Case cases[] = {
        {0.3f, 0, 1, 0.3f},           // still
        {0.5f, 0.0255f, 1, 0.4f},     // forward: the offset falls
        {0.05f, 0.0255f, 1, 0.95f},   // below 0 it comes back up by one
        {0.5f, -0.0255f, 1, 0.6f},    // backward: the offset grows
        {0.95f, -0.0255f, 1, 0.05f},  // past 1 it comes back down by one
        {1.2f, 0.0255f, 1, 1.1f},     // only the side it moves toward wraps
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ConveyorStatic::StepOffset(c.from, c.speed, c.dt), c.to, 1e-5f)
            << c.from << " at " << c.speed;
    // A belt far faster than a repeat a frame still keeps its offset near the range.
    float x = 0;
    for (int i = 0; i < 10000; ++i) x = ConveyorStatic::StepOffset(x, 90, 1.f / 60);
    EXPECT_GE(x, -1);
    EXPECT_LE(x, 2);
}

// What rides on the belt goes the way its texture scrolls, as fast; at speed 0 nothing goes.
TEST_F(FlowTest, ABodyAndDropsAreCarriedTheWayTheBeltScrolls) {
    for (float speed : {1.5f, -1.5f, 0.f}) {
        SCOPED_TRACE(speed);
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        level = veved::MakeLevelScene(
            "Game", {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 8}});
        const float top = 0.25f - 0.165f;
        level->Deserialize(BeltText({7, 0.5f}, speed) + "|Board|0 " + std::to_string(top + 0.155f) +
                               " 0 1 1|{\"size\":{\"x\":1,\"y\":0.3},\"customData\":\"\"}",
                           "t");
        engine::Engine::StepFrames(1);
        auto* belt = level->gameObject()->GetComponentInChildren<ConveyorStatic>();
        GameObject* board =
            level->gameObject()->GetComponentInChildren<veved::items::Board>()->gameObject();
        // The drops wait behind the board, so it never runs into them.
        const float behind = speed < 0 ? 1.f : -1.f;
        std::vector<GameObject*> drops;
        for (float x : {1.6f, 2.0f, 2.4f}) drops.push_back(Drop({behind * x, top + 0.105f}));
        level->StartSimulation();
        const float boardFrom = board->position().x;
        std::vector<float> dropsFrom;
        for (auto* d : drops) dropsFrom.push_back(d->position().x);

        // The pattern's travel: each frame's change of offset, taken the short way round.
        float offset = belt->offset.x, scrolled = 0;
        const int frames = 90;
        for (int i = 0; i < frames; ++i) {
            engine::Engine::StepFrames(1);
            float step = belt->offset.x - offset;
            step -= std::round(step);
            scrolled -= step * ConveyorStatic::kTileWidth;  // a falling offset moves it to +x
            offset = belt->offset.x;
            EXPECT_EQ(belt->beltMaterial->textureOffset, belt->offset);
        }
        const float seconds = frames / 60.f;
        EXPECT_NEAR(scrolled, speed * seconds, 0.01f);
        const float boardMoved = board->position().x - boardFrom;
        if (speed == 0) {
            EXPECT_NEAR(boardMoved, 0, 0.01f);
        } else {
            // Friction brings the board up to the belt's speed within a fraction of a second.
            EXPECT_GT(boardMoved * speed, 0);
            EXPECT_NEAR(boardMoved, scrolled, 0.35f * std::fabs(scrolled));
        }
        for (size_t i = 0; i < drops.size(); ++i) {
            const float moved = drops[i]->position().x - dropsFrom[i];
            EXPECT_NEAR(drops[i]->position().y, top + 0.1f, 0.03f) << "drop " << i << " stays on";
            if (speed == 0) EXPECT_NEAR(moved, 0, 0.01f) << "drop " << i;
            else EXPECT_GT(moved * speed, 0.15f) << "drop " << i;
        }
    }
}

}  // namespace
