/*
 * Runs shapes, capsules, boards, pinned items and small behaviour components inside a level scene.
 * Many tests build items from a level text, step the engine and compare sizes, masses and
 * positions; others put components on bare objects to reach states that no template gives. Bodies
 * made from a text hold still until StartSimulation, so tests of motion have to call it. Items()
 * gives what the level built in the order of the text, which is why tests can pick items by index.
 */
#include "engine/core/input.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "framework/spawner.h"
#include "level_fixture.h"
#include "simulation/items/reactive.h"
#include "simulation/items/shapes.h"
#include "simulation/items/sized_items.h"
#include "simulation/items/sleep_start.h"

namespace {

using namespace level_test;
using namespace veved::items;
using engine::Vec2;

::testing::AssertionResult Near(Vec2 got, Vec2 want, float tol = 0.02f) {
    // The tolerance bounds the straight-line distance and not each axis, and a distance equal to
    // it still passes.
    if ((got - want).Length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") is not near (" << want.x << ", " << want.y << ")";
}

TEST_F(LevelTest, CustomAndStaticShapesReadTheirData) {
    // Each item takes three fields: name, transform and data. The data of StarStatic1 is broken
    // JSON on purpose, since a static shape has to be built whatever stands there.
    level->Deserialize(
        "Star1|0 0 0 1 1|{\"customData\":\"hot\"}|Star2|2 0 0 1 1|{}|StarStatic1|0 3 0 1 1|{oops",
        "t");
    auto* star = Find<CustomDataShape>("Star1");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetCustomData(), "hot");
    star->Deserialize("");  // empty keeps what it has
    EXPECT_EQ(star->GetCustomData(), "hot");
    EXPECT_EQ(star->Serialize(), "{\"customData\":\"hot\"}");
    EXPECT_EQ(Find<CustomDataShape>("Star2")->GetCustomData(), "");
    // A static shape ignores any data and writes none.
    Item* still = Find<Item>("StarStatic1");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->Serialize(), "");
    EXPECT_EQ(still->KindName(), "StarStatic1");
}

TEST_F(LevelTest, RestingBodiesWaitForTheStart) {
    level->Deserialize(
        "Ball1|0 3 0 1 1|{}|Board|2 3 0 1 1|{\"size\":{\"x\":1,\"y\":0.3}}|"
        "Capsule1|-2 3 0 1 1|{\"length\":1}|Hexagon1|3 3 20 1 1|{}",
        "t");
    ASSERT_EQ(level->SleepStarts().size(), 4u);
    std::vector<Vec2> before;
    // The positions are copied before any step, so that both the rest and the fall are measured
    // from where the text put the bodies.
    for (auto* i : Items()) before.push_back(i->gameObject()->position());
    // A full second, in which a body already simulated would have fallen several units.
    engine::Engine::StepFrames(60);
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(Items()[k]->gameObject()->position(), before[k]) << Names()[k];
    level->StartSimulation();
    engine::Engine::StepFrames(30);
    // Half a second of free fall under ordinary gravity covers about 1.2 units, just past the 1
    // asked for here.
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_LT(Items()[k]->gameObject()->position().y, before[k].y - 1) << Names()[k];
}

TEST_F(LevelTest, ABodySimulatedBeforeItStartsStaysDynamic) {
    // The level starts before the ball exists, so that start cannot wake it and the test has to
    // call Simulate itself.
    level->StartSimulation();
    engine::GameObject* go = engine::Templates::Instantiate("Items/Ball1", level->gameObject());
    auto* sleep = go->GetComponent<SleepStart>();
    // Called before the first frame, and so before the component's own start. That later start
    // must not put the body back to sleep by making it kinematic.
    sleep->Simulate();
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(sleep->rb()->isKinematic());
}

TEST_F(LevelTest, CapsulesAreSizedByTheirLength) {
    level->Deserialize(
        "Capsule1|0 0 0 1 1|{\"length\":5,\"customData\":\"x\"}|"
        "Capsule1|2 0 0 1 1||CapsuleStatic1|4 0 0 1 1|{\"length\":1.5}",
        "t");
    engine::Engine::StepFrames(1);
    auto items = Items();
    auto* longOne = dynamic_cast<Capsule1*>(items[0]);
    // Mass follows length: 5 gives 1, the same fifth as the template's length of 2 with its mass
    // of 0.4.
    EXPECT_FLOAT_EQ(longOne->rb->mass(), 1);
    // Only the long side takes the length; the width stays 0.5. Collider and sprite have to agree,
    // or the capsule would collide where it is not drawn.
    EXPECT_EQ(longOne->capsuleCollider->size(), (Vec2{0.5f, 5}));
    EXPECT_EQ(longOne->spriteRenderer->size, (Vec2{0.5f, 5}));
    EXPECT_EQ(longOne->GetCustomData(), "x");
    // Empty data keeps the template's capsule.
    auto* kept = dynamic_cast<Capsule1*>(items[1]);
    EXPECT_FLOAT_EQ(kept->data.length, 2);
    EXPECT_FLOAT_EQ(kept->rb->mass(), 0.4f);
    EXPECT_EQ(dynamic_cast<CapsuleStatic1*>(items[2])->capsuleCollider->size(), (Vec2{0.5f, 1.5f}));
}

TEST_F(LevelTest, BoardsTakeTheirSizeOnlyWithSpriteAndCollider) {
    level->Deserialize("BoardStatic|0 0 0 1 1|{\"size\":{\"x\":3,\"y\":0.5}}", "t");
    engine::Engine::StepFrames(1);
    auto* board = dynamic_cast<BoardStatic*>(Items()[0]);
    EXPECT_EQ(board->boxCollider->size(), (Vec2{3, 0.5f}));
    EXPECT_EQ(board->spriteRenderer->size, (Vec2{3, 0.5f}));

    // This board has a sprite but no collider. Its data asks for 5 by 1, yet the sprite must keep
    // 2 by 0.4: neither part is resized alone.
    auto* bare = engine::GameObject::Create("Board", level->gameObject());
    auto* sprite = bare->AddComponent<engine::SpriteRenderer>();
    sprite->size = {2, 0.4f};
    auto* item = bare->AddComponent<Board>();
    item->spriteRenderer = sprite;
    item->Deserialize("{\"size\":{\"x\":5,\"y\":1}}");
    engine::Engine::StepFrames(1);
    EXPECT_EQ(sprite->size, (Vec2{2, 0.4f}));
}

TEST_F(LevelTest, PinnedItemsHangFromTheirPinPoint) {
    level->Deserialize(
        "PinBoard1|1 2 0 1 "
        "1|{\"mass\":2,\"size\":{\"x\":2,\"y\":0.3},\"pivot\":{\"x\":0.5,\"y\":0}}|"
        "PinShape4|-2 1 90 1 1|{\"mass\":1,\"pivot\":{\"x\":0.3,\"y\":0}}",
        "t");
    engine::Engine::StepFrames(1);
    auto* pinBoard = dynamic_cast<PinBoard1*>(Items()[0]);
    auto* pinShape = dynamic_cast<PinShapeBase*>(Items()[1]);
    engine::GameObject* board = pinBoard->spriteRenderer->gameObject();
    engine::GameObject* shape = pinShape->rb->gameObject();
    // Drawn half a unit to the left of the pin point; the turned shape 0.3 below its pin.
    EXPECT_TRUE(Near(board->position(), {0.5f, 2}));
    // The body lies at the pin minus the turned pivot. For the shape, (0.3, 0) turned by 90
    // degrees is (0, 0.3), so (-2, 1) becomes (-2, 0.7). For the board, (1, 2) minus (0.5, 0) is
    // (0.5, 2).
    EXPECT_TRUE(Near(shape->position(), {-2, 0.7f}));
    EXPECT_FLOAT_EQ(pinBoard->rb->mass(), 2);
    level->StartSimulation();
    engine::Engine::StepFrames(120);
    // The item's own object stays at the pin point. The body that is drawn and simulated is a
    // separate object set off from it.
    EXPECT_TRUE(Near(pinBoard->gameObject()->position(), {1, 2}));
    EXPECT_TRUE(Near(board->position(), {0.5f, 2}));
    // Taking the pivot from the body's space back to the world must give the pin again, which
    // shows that the joint has not drifted in two seconds.
    EXPECT_TRUE(Near(board->TransformPoint({0.5f, 0}), {1, 2}));
    EXPECT_TRUE(Near(shape->TransformPoint({0.3f, 0}), {-2, 1}));
    EXPECT_TRUE(Near(shape->position(), {-2, 0.7f}));
}

TEST_F(LevelTest, TheFallGuardStopsABodyOnceBelowTheLine) {
    struct Case {
        bool destroy;
        bool unSpawn;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.destroy);
        auto* go = engine::GameObject::Create("Falling", level->gameObject());
        go->SetPosition({0, -9});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Without gravity only the SetPosition calls move the body, so the test decides exactly
        // when it crosses the line.
        rb->SetGravityScale(0);
        go->AddComponent<engine::CircleCollider>();
        auto* guard = go->AddComponent<Rigidbody2DStopper>();
        guard->destroyOnDisabled = c.destroy;
        // No pool handed this object out, so in the second case it has to be destroyed even with
        // unSpawnOnDisabled set.
        guard->unSpawnOnDisabled = c.unSpawn;
        int fired = 0;
        guard->onDisabled += [&] { ++fired; };
        // The Ref turns false once its object is destroyed, where the raw pointer would be left
        // dangling.
        engine::Ref<engine::GameObject> alive(go);
        engine::Engine::StepFrames(3);
        EXPECT_EQ(fired, 0);  // exactly on the line keeps going
        rb->SetPosition({0, -9.01f});
        engine::Engine::StepFrames(3);
        // Three frames below the line and still one call: the guard fires on the crossing and not
        // in each frame.
        EXPECT_EQ(fired, 1);
        if (c.destroy) {
            EXPECT_FALSE(alive);
            // The body and the guard went with the object, so the checks below must not touch
            // them.
            continue;
        }
        EXPECT_FALSE(rb->simulated());
        EXPECT_FALSE(guard->enabled());
        rb->SetPosition({0, -20});
        guard->SetEnabled(true);  // enabled again it re-arms, and fires once more
        engine::Engine::StepFrames(3);
        EXPECT_EQ(fired, 2);
    }
}

TEST_F(LevelTest, ATapRemovesOnlyTheObjectHitFirst) {
    // "Under" is made first, so a point test finds it before "Top".
    auto make = [&](const char* name, Vec2 at) {
        auto* go = engine::GameObject::Create(name, level->gameObject());
        go->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        return go->AddComponent<RemoveOnTouch>();
    };
    // The boxes are one unit wide, so Under covers x from -0.5 to 0.5 and Top from -0.1 to 0.9. A
    // tap at 0.2 lies in both, one at 0.8 only in Top.
    engine::Ref<RemoveOnTouch> under = make("Under", {0, 0});
    engine::Ref<RemoveOnTouch> top = make("Top", {0.4f, 0});
    int removed = 0;
    top->onRemoved += [&] { ++removed; };
    engine::Engine::StepFrames(1);
    engine::Camera* cam = engine::Camera::main();
    auto tap = [&](Vec2 world) {
        // Pointer input is given in screen pixels, so the world point has to go through the
        // camera.
        Vec2 px = cam->WorldToScreenPoint(world);
        engine::Input::InjectPointerDown(px);
        engine::Input::InjectPointerUp(px);
        engine::Engine::StepFrames(3);
    };
    tap({0.2f, 0});  // both hold the point: the first found is Under's
    EXPECT_FALSE(under);
    // Top also holds the tapped point. It survives because a component removes its object only
    // when that object is the one the point test returns.
    EXPECT_TRUE(top);
    EXPECT_EQ(removed, 0);
    tap({0.8f, 0});
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(top);
}

TEST_F(LevelTest, AnEffectWithNoDurationGoesBackInItsFirstFrame) {
    engine::Templates::Register("Test/Effect", [](engine::GameObject& go) {
        go.AddComponent<ParticleTimer>()->duration = 0;
    });
    engine::Templates::Register("Test/SlowEffect", [](engine::GameObject& go) {
        go.AddComponent<ParticleTimer>()->duration = 0.5f;
    });
    // The reset ends the fixture's scene, so level has to be set anew. The templates registered
    // above stay known and serve the pools below.
    engine::Engine::Reset();
    level =
        veved::MakeLevelScene("Game", {{"fx", "Test/Effect", 1}, {"slow", "Test/SlowEffect", 1}});
    auto* spawner = brisvel::Spawner::Instance();
    ASSERT_NE(spawner, nullptr);
    spawner->Spawn("fx");
    spawner->Spawn("slow");
    engine::Engine::StepFrames(1);
    ASSERT_EQ(spawner->ActiveObjects().size(), 1u);
    EXPECT_EQ(spawner->ActiveObjects()[0]->name, "SlowEffect");
    // The slow effect lasts 0.5 s, which is 30 frames. With the frame already stepped this makes
    // 31, enough to pass its end.
    engine::Engine::StepFrames(30);
    EXPECT_TRUE(spawner->ActiveObjects().empty());
}

}  // namespace
