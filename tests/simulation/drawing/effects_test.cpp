// The line's pool rules, the rainbow run, sparkles on shining ink, hints, the tutorial pencil
// and the ink look.
#include "drawing_fixture.h"
#include "engine/render/particle_system.h"
#include "framework/spawner.h"
#include "simulation/drawing/rainbow_controller.h"
#include "simulation/drawing/rainbow_ui.h"
#include "simulation/drawing/shine_controller.h"

using namespace drawing_test;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using veved::Cosmetics;
using veved::Line;

namespace {

TEST_F(DrawingTest, LineReturnedWithItsCollidersLogsTheMistake) {
    Stroke(Path({-3, -3}, {-2, -3}));
    Line* line = LastLine();
    // Goes straight to the pool, skipping the ClearColliders step that must come first. The
    // mistake is logged once, and the line's drawn points are still emptied.
    brisvel::Spawner::Instance()->UnSpawn(line->gameObject());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                                 "ClearColliders must be called before destroying lines"),
              1u);
    EXPECT_EQ(line->lineRenderer->positionCount(), 0);
}

TEST(Rainbow, KeysRunOneLengthPerSecondAndTheSeamStaysContinuous) {
    engine::Engine::Reset();
    auto* go = GameObject::Create("Rainbow");
    auto* lr = go->AddComponent<engine::LineRenderer>();
    Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    lr->colorGradient =
        engine::Gradient({{red, 0}, {green, 0.25f}, {blue, 0.75f}, {red, 1}}, {{1, 0}});
    auto* rainbow = go->AddComponent<veved::RainbowController>();
    rainbow->lineRenderer = lr;
    // Step is called by hand for exact time: five steps of 0.1 s shift the pattern by half its
    // length.
    for (int i = 0; i < 5; ++i) rainbow->Step(0.1f);
    // Edge keys first and last; the inner keys moved by 0.5 and wrapped.
    ASSERT_EQ(rainbow->keys.size(), 4u);
    // 0.25 + 0.5 = 0.75 needs no wrap, while blue goes 0.75 + 0.5 = 1.25 and wraps to 0.25. The
    // entries keep their index, so keys is no longer in order of time.
    EXPECT_NEAR(rainbow->keys[1].time, 0.75f, 1e-4);  // green, from 0.25
    EXPECT_NEAR(rainbow->keys[2].time, 0.25f, 1e-4);  // blue, from 0.75
    // Both ends take one colour, so the wrap shows no step.
    EXPECT_EQ(rainbow->keys.front().time, 0);
    EXPECT_EQ(rainbow->keys.back().time, 1);
    EXPECT_EQ(lr->colorGradient.Evaluate(0), lr->colorGradient.Evaluate(1));
    // A second controller picks up the phase.
    auto* other = GameObject::Create("Other")->AddComponent<veved::RainbowController>();
    // This controller has no renderer set, and the keys come with their moved times: blue at 0.25,
    // not at the 0.75 of the starting gradient.
    other->CopyFromOther(*rainbow);
    EXPECT_EQ(other->keys.size(), 4u);
    EXPECT_NEAR(other->keys[2].time, 0.25f, 1e-4);
    engine::Engine::Reset();
}

TEST_F(DrawingTest, ShiningInkPutsASparkleOnEverySegmentUntilTheSegmentGoes) {
    UseInk("ink-shiny-pink");
    // UseInk changes the store after the fixture built the controller, so the ink has to be read
    // again before drawing.
    dc->UpdatePencil();
    ASSERT_TRUE(dc->isInkShining);
    Stroke({{-3, -3}, {-1, -3}});  // a tap square and one segment of length 2
    auto* shine = veved::ShineController::Instance();
    ASSERT_EQ(shine->assigned.size(), 2u);
    auto* ps = shine->assigned[1].shine->GetComponent<engine::ParticleSystem>();
    EXPECT_NEAR(ps->rateOverTimeMultiplier, 21, 1e-3);
    EXPECT_NEAR(ps->shapeScale.x, 2, 1e-3);
    // Both pointers are taken now because the entry that holds them disappears below.
    GameObject* sparkle = shine->assigned[1].shine.Get();
    GameObject* seg = shine->assigned[1].target.Get();
    engine::Engine::StepFrames(10);
    EXPECT_NEAR(sparkle->position().y, seg->position().y, 1e-4);  // it follows the falling line
    GameObject::Destroy(seg);
    // The segment was destroyed, not returned by its line, and its entry goes within one frame.
    // The sparkle is only switched off, so it can still be asked for its state.
    engine::Engine::StepFrames(1);
    EXPECT_EQ(shine->assigned.size(), 1u);
    EXPECT_FALSE(sparkle->activeSelf());
    // No frame follows: clearing the lines must release the remaining sparkle at once.
    dc->ClearLines();
    EXPECT_TRUE(shine->assigned.empty());
}

TEST_F(DrawingTest, HintBoxesReachTheOriginAndNeverShrinkBelowATenth) {
    struct Case {
        std::vector<Vec2> points;
        Vec2 offset, size;
    };
    // The box spans the points and the origin, and is 0.1 larger than that span on both axes. For
    // (1, 1) and (3, 2) the span is 0 to 3 by 0 to 2, so the centre is (1.5, 1) and the size 3.1
    // by 2.1.
    const std::vector<Case> cases = {
        {{{1, 1}, {3, 2}}, {1.5f, 1}, {3.1f, 2.1f}},  // one side of the origin
        {{{0, 0}}, {0, 0}, {0.1f, 0.1f}},
        {{{-1, 0}, {1, 0}}, {0, 0}, {2.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        auto* go = engine::Templates::Instantiate(veved::drawing_templates::kHint);
        auto* hint = go->GetComponent<veved::Hint>();
        hint->SetData(c.points);
        EXPECT_NEAR(hint->boxCollider->offset().x, c.offset.x, 1e-5);
        EXPECT_NEAR(hint->boxCollider->offset().y, c.offset.y, 1e-5);
        EXPECT_NEAR(hint->boxCollider->size().x, c.size.x, 1e-5);
        EXPECT_NEAR(hint->boxCollider->size().y, c.size.y, 1e-5);
        EXPECT_EQ(hint->lineRenderer->positionCount(), int(c.points.size()));
    }
}

TEST_F(DrawingTest, HintsShowOncePerCallAndNeedMetadata) {
    dc->Hint();
    dc->Hint();
    // The level has two hints and both calls show them: the second call adds to the first, so
    // index 1 is the turned hint of the first call.
    ASSERT_EQ(dc->hints.size(), 4u);
    EXPECT_TRUE(dc->IsHintShown());
    EXPECT_NEAR(dc->hints[1]->gameObject()->rotation(), 90, 1e-3);
    EXPECT_EQ(dc->hints[1]->gameObject()->position(), (Vec2{0, 6}));
    dc->ClearHints();
    EXPECT_TRUE(dc->hints.empty());

    // Build replaces level and dc, and this level has no Metadata entry, so both calls below must
    // do nothing.
    Build("BoardStatic|0 0 0 1 1|{\"size\":{\"x\":2,\"y\":0.4}}");
    dc->Hint();
    dc->ShowTutorial();
    EXPECT_TRUE(dc->hints.empty());
    EXPECT_FALSE(dc->IsHintShown());
    EXPECT_FALSE(dc->IsTutorial());
}

TEST_F(DrawingTest, TutorialPencilWalksTheUnturnedFirstHintUntilTheFirstStroke) {
    // First hint turned by 90 at (1, 2); its points run from (-1, 0) to (1, 0).
    Build(
        "Metadata|0 0 0 1 1|{\"ink\":3,\"hints\":[{\"position\":{\"x\":1,\"y\":2,\"z\":0},"
        "\"rotation\":90,\"points\":[{\"x\":-1,\"y\":0},{\"x\":1,\"y\":0}]}]}");
    dc->ShowTutorial();
    ASSERT_TRUE(dc->IsTutorial());
    ASSERT_EQ(dc->tutorialPath.size(), 2u);
    // The path is the hint's points plus its position, without its turn: (-1, 0) + (1, 2) = (0,
    // 2). Turned by 90 it would run from (1, 1) to (1, 3).
    EXPECT_EQ(dc->tutorialPath[0], (engine::Vec3{0, 2, 0}));
    EXPECT_EQ(dc->tutorialPath[1], (engine::Vec3{2, 2, 0}));
    EXPECT_NEAR(dc->hints[0]->gameObject()->rotation(), 90, 1e-3);

    GameObject* pencil = dc->pencil->gameObject();
    engine::Engine::StepFrames(38);  // about halfway through the 1.25 s move
    EXPECT_NEAR(pencil->position().y, 2, 1e-4);
    EXPECT_GT(pencil->position().x, 0.5f);
    EXPECT_LT(pencil->position().x, 1.5f);
    EXPECT_FLOAT_EQ(dc->pencil->color.a, 1);
    engine::Engine::StepFrames(55);  // the move and the fade ended, and it began again
    EXPECT_LT(pencil->position().x, 0.5f);

    // A tap without movement is enough to end the tutorial and clear its hint.
    Down({-3, -3});
    Up({-3, -3});
    EXPECT_FALSE(dc->IsTutorial());
    EXPECT_TRUE(dc->hints.empty());
}

TEST_F(DrawingTest, InkLooksKeepTheRefusedLinesOwnOpacity) {
    // Repeated because the opacity has to be set, not multiplied into the previous colour:
    // multiplied, an opacity below 1 would shrink with each of the three calls.
    for (int i = 0; i < 3; ++i) dc->SetInkColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_NEAR(dc->invalidLineRenderer->startColor().a, veved::kRefusedAlpha, 1e-4);
    EXPECT_NEAR(dc->invalidLineRenderer->startColor().b, 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(dc->lineRenderer->startColor().a, 1);

    UseInk("ink-rainbow");
    dc->UpdatePencil();
    EXPECT_TRUE(dc->isInkRainbow);
    EXPECT_EQ(dc->invalidLineRenderer->colorGradient, dc->inkRainbowGradient);
    Stroke(Path({-3, -3}, {-2, -3}));
    Line* line = LastLine();
    EXPECT_TRUE(line->rainbow()->isInitialized);
    engine::Engine::StepFrames(3);
    EXPECT_NE(line->lineRenderer->colorGradient, dc->inkRainbowGradient);  // the colours run

    // Unknown ink ids fall back to the plain ink.
    Cosmetics::UseItem(Cosmetics::Type::Ink, "no-such-ink");
    dc->UpdatePencil();
    EXPECT_FALSE(dc->isInkRainbow);
    EXPECT_EQ(dc->inkColor, Cosmetics::allInks().front().color);
    EXPECT_EQ(dc->pencil->sprite, Cosmetics::GetPencil("pencil-01").LoadSprite());
}

}  // namespace

namespace {

TEST(RainbowStrip, SlidesLeftAndJumpsBackEveryTenSeconds) {
    engine::Engine::Reset();
    auto* go = GameObject::Create("Strip");
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<veved::RainbowUI>()->rainbow = rt;
    engine::Engine::StepFrames(60);
    // Sixty frames are one second, at 25.6 units per second.
    EXPECT_NEAR(rt->anchoredPosition.x, -25.6f, 1e-2);
    engine::Engine::StepFrames(550);  // past 10 s it went back by 256
    // 610 frames are about 10.17 s: -260.27 + 256 leaves -4.27.
    EXPECT_NEAR(rt->anchoredPosition.x, -25.6f * 610 / 60 + 256, 1e-2);
    engine::Engine::Reset();
}

}  // namespace
