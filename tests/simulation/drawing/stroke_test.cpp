// Strokes on a real level: segment spacing, refusal at obstacles, the finished line's placement
// and mass, hints crossed by a stroke, the refusing mode, falling out and forced ends.
#include "drawing_fixture.h"
#include "framework/spawner.h"

using namespace drawing_test;
using engine::Vec2;
using veved::DrawController;
using veved::Line;

namespace {

TEST_F(DrawingTest, SegmentIsTriedOnlyPastTheSpacingAndOncePerFrame) {
    Vec2 a{-3, -3};
    Down(a);
    ASSERT_NE(dc->CurrentLine(), nullptr);
    EXPECT_EQ(Live(), 2);  // the press point and its zero-length first segment
    Move(a + Vec2{0.049f, 0});
    EXPECT_EQ(Live(), 2);
    Move(a + Vec2{0.051f, 0});
    EXPECT_EQ(Live(), 3);
    // A long move in one frame still adds one segment, to where the pointer is.
    Move(a + Vec2{2, 0});
    EXPECT_EQ(Live(), 4);
    EXPECT_NEAR(dc->lineRenderer->GetPosition(3).x, -1, 1e-3);
    EXPECT_NEAR(dc->InkUsed(), 2, 1e-3);
    EXPECT_EQ(dc->CurrentLine()->colliders.size(), 3u);
}

TEST_F(DrawingTest, StrokeAcrossAnObstacleKeepsTheSegmentsBeforeItAndShowsTheRefusedOne) {
    Stroke(Path({-2.5f, 0}, {2.5f, 0}, 0.25f), false);
    Line* line = dc->CurrentLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(Refused(), 2);
    Vec2 lastAccepted = dc->lineRenderer->GetPosition(Live() - 1);
    EXPECT_LT(lastAccepted.x, -1);
    EXPECT_EQ(dc->invalidLineRenderer->GetPosition(0), lastAccepted);
    EXPECT_NEAR(dc->invalidLineRenderer->GetPosition(1).x, 2.5f, 1e-3);
    for (auto& c : line->colliders) EXPECT_LT(c->gameObject()->position().x, -1);
    EXPECT_NEAR(dc->InkUsed(), lastAccepted.x + 2.5f, 1e-3);

    Up({2.5f, 0});
    EXPECT_EQ(Refused(), 0);
    EXPECT_EQ(Live(), 0);
    // The finished line now blocks: no stroke begins on it, none crosses it.
    Down({-2, 0});
    EXPECT_EQ(dc->CurrentLine(), nullptr);
    Up({-2, 0});
    Down({0, 0});  // on the board
    EXPECT_EQ(dc->CurrentLine(), nullptr);
    Up({0, 0});
}

TEST_F(DrawingTest, TapMakesOneSquareColliderOfLeastMassAndStartsTheSimulation) {
    int ended = 0;
    dc->onDrawEnded.Add([&] {
        ++ended;
        EXPECT_FALSE(level->IsSimulated());  // raised before the start
    });
    EXPECT_FALSE(level->IsSimulated());
    Down({3, -4});
    Up({3, -4});
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(level->IsSimulated());
    ASSERT_EQ(line->colliders.size(), 1u);
    EXPECT_EQ(line->colliders[0]->size(), (Vec2{veved::kLineWidth, veved::kLineWidth}));
    ASSERT_EQ(line->lineRenderer->positionCount(), 2);
    EXPECT_EQ(line->lineRenderer->GetPosition(0), line->lineRenderer->GetPosition(1));
    EXPECT_FLOAT_EQ(line->rb->mass(), 0.001f);
    EXPECT_TRUE(line->rb->simulated());
    EXPECT_EQ(dc->CurrentLine(), nullptr);
}

TEST_F(DrawingTest, LineSitsAtItsBoundsCentreWithMassFromItsLength) {
    struct Case {
        std::vector<Vec2> pts;
        float mass;
    };
    const std::vector<Case> cases = {
        {Path({-4, -3}, {-3, -3}), 0.5f},
        {Join(Path({-4, -3}, {2, -3}), Path({2, -3}, {2, -4})), 3.5f},
        {Join(Join(Path({-4, -3}, {4, -3}), Path({4, -3}, {4, -5})), Path({4, -5}, {-4, -5})),
         4.f},  // 18 units: capped
    };
    for (const Case& c : cases) {
        Build(kLevel);
        Stroke(c.pts);
        Line* line = LastLine();
        ASSERT_NE(line, nullptr);
        Vec2 lo = c.pts[0], hi = c.pts[0];
        for (Vec2 p : c.pts)
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)},
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        Vec2 centre = (lo + hi) * 0.5f;
        EXPECT_NEAR(line->rb->mass(), c.mass, 1e-3);
        // Still where it was drawn: renderer points and colliders sit back on the stroke.
        Vec2 first = line->gameObject()->TransformPoint(line->lineRenderer->GetPosition(0));
        EXPECT_NEAR(first.x, c.pts[0].x, 0.02f);
        EXPECT_NEAR(first.y, c.pts[0].y, 0.02f);
        EXPECT_NEAR(line->colliders.back()->gameObject()->position().y,
                    (c.pts.back().y + c.pts[c.pts.size() - 2].y) / 2, 0.02f);
        EXPECT_NEAR(line->gameObject()->position().x, centre.x, 0.05f);
        EXPECT_NEAR(line->gameObject()->position().y, centre.y, 0.05f);
    }
}

TEST_F(DrawingTest, StrokeCrossingHintsBecomesThoseHintsAndCountsOnlyItsOwnInk) {
    dc->Hint();
    ASSERT_EQ(dc->hints.size(), 2u);
    // Across the upright hint at (0, 6) first, then down across the flat one at (0, 4).
    auto pts = Join(Path({0.5f, 6}, {-0.5f, 6}), Path({-0.5f, 6}, {-0.5f, 3.5f}));
    Stroke(pts);
    // The drawn one went back to its pool (and came out again for the first hint).
    ASSERT_EQ(dc->lines.size(), 3u);
    EXPECT_EQ(dc->lines[0], dc->lines[1]);
    Line* upright = dc->lines[1].Get();
    Line* flat = dc->lines[2].Get();
    EXPECT_EQ(upright->gameObject()->position(), (Vec2{0, 6}));
    EXPECT_NEAR(upright->gameObject()->rotation(), 90, 1e-3);
    EXPECT_EQ(flat->gameObject()->position(), (Vec2{0, 4}));
    // The turned hint falls from where it was shown: its segment stands on x = 0.
    ASSERT_EQ(upright->colliders.size(), 1u);
    EXPECT_NEAR(upright->colliders[0]->gameObject()->position().x, 0, 1e-4);
    EXPECT_NEAR(upright->colliders[0]->gameObject()->rotation(), 90, 1e-3);
    EXPECT_FLOAT_EQ(upright->rb->mass(), 1);  // length 2
    EXPECT_TRUE(upright->rb->simulated());
    EXPECT_NEAR(dc->InkUsed(), 1 + 2.5f, 1e-3);
    EXPECT_TRUE(dc->hints.empty());
    EXPECT_TRUE(level->IsSimulated());
}

TEST_F(DrawingTest, InvalidOnlyRefusesEverySegment) {
    dc->SetDrawMode(DrawController::DrawMode::InvalidOnly);
    Stroke(Path({-3, -3}, {-2, -3}), false);
    Line* line = dc->CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(Refused(), 2);
    EXPECT_TRUE(line->colliders.empty());
    EXPECT_EQ(dc->InkUsed(), 0);
    Up({-2, -3});
    EXPECT_TRUE(level->IsSimulated());
    EXPECT_TRUE(LastLine()->rb->simulated());
}

TEST_F(DrawingTest, LineBelowTheFloorLeavesWithItsCollidersBackInTheirPool) {
    Stroke(Path({-3, -3}, {-2, -3}));
    Line* line = LastLine();
    ASSERT_EQ(line->colliders.size(), 6u);
    ExpectFallsAwayPooled(line);
    // The pool hands the same objects out again.
    Stroke(Path({-3, -3}, {-2, -3}));
    EXPECT_EQ(LastLine(), line);
}

TEST_F(DrawingTest, CompletingTheLevelEndsAnOpenStroke) {
    struct Completes : veved::flows::BaseFlow {
        bool* done;
        explicit Completes(bool* d) : done(d) {}
        State OnUpdate() override { return *done ? State::Completed : State::Progress; }
    };
    bool done = false;
    Build("");
    level->Initialize(std::make_unique<Completes>(&done));
    // As the game session does on completion.
    level->onCompleted.Add([this] {
        dc->UpdateDrawings(true);
        dc->SetDrawMode(DrawController::DrawMode::Disabled);
    });
    Down({0, 0});
    Up({0, 0});
    Stroke(Path({-3, -3}, {-2, -3}), false);
    ASSERT_NE(dc->CurrentLine(), nullptr);
    done = true;
    Move({-1.5f, -3});
    EXPECT_EQ(dc->CurrentLine(), nullptr);
    EXPECT_EQ(dc->lines.size(), 2u);
    EXPECT_TRUE(LastLine()->rb->simulated());
    EXPECT_EQ(Live(), 0);
}

TEST_F(DrawingTest, FullPointBufferEndsTheStrokeThere) {
    Build("");
    // Back and forth over free space: 1,100 points of 0.06.
    std::vector<Vec2> pts;
    for (int i = 0; i < 1100; ++i) {
        int k = i % 100;
        float x = -3 + 0.06f * float((i / 100) % 2 ? 100 - k : k);
        pts.push_back({x, -3 - 0.02f * float(i / 100)});
    }
    Stroke(pts, false);
    ASSERT_EQ(dc->lines.size(), 1u);
    Line* line = LastLine();
    EXPECT_EQ(dc->CurrentLine(), nullptr);
    EXPECT_EQ(line->lineRenderer->positionCount(), DrawController::kMaxLinePoints);
    EXPECT_EQ(line->colliders.size(), size_t(DrawController::kMaxLinePoints - 1));
    // Holding on does not start another until the finger lifts.
    Move(pts.back() + Vec2{0, -2});
    EXPECT_EQ(dc->CurrentLine(), nullptr);
    Up(pts.back());
}

}  // namespace
