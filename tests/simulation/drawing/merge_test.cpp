#include <box2d/box2d.h>

#include "drawing_fixture.h"

using namespace drawing_test;
using engine::Vec2;
using veved::Line;

namespace {

// A straight stroke falls as a few long boxes, yet keeps one pooled collider object per segment:
// the shape, the mass and the return to the pool are those of the segments it was drawn with.
TEST_F(DrawingTest, StraightStrokeFallsAsFewBoxesAndReturnsEverySegment) {
    dc->mergeStraightRuns = true;
    Stroke(Path({-3, -3}, {-1, -3}, 0.06f));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->colliders.size(), 35u);  // the tap square and 34 segments

    int boxes = 0, fixtures = 0;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    b2Body* body = nullptr;
    for (auto& c : line->colliders) {
        fixtures += int(c->fixtures().size());
        EXPECT_EQ(c->gameObject()->parent(), line->gameObject());
        if (!c->enabled()) continue;
        ++boxes;
        Vec2 a, b;
        ASSERT_TRUE(c->GetBounds(a, b));
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
        body = c->fixtures().front()->GetBody();
    }
    EXPECT_LE(boxes, 3);
    EXPECT_EQ(fixtures, boxes);
    // Still the boxes drawn, as thick as drawn (seen from the body, which has yet to move to
    // the line's place), weighing what its length says.
    ASSERT_NE(body, nullptr);
    Vec2 at{body->GetPosition().x, body->GetPosition().y};
    lo -= at;
    hi -= at;
    float half = veved::kLineWidth / 2 + b2_polygonRadius, step = 2.f / 34;
    EXPECT_NEAR(lo.x, -1 - half, 1e-3f);
    EXPECT_NEAR(hi.x, 1 - step / 2 + half, 1e-3f);
    EXPECT_NEAR(lo.y, -half, 1e-3f);
    EXPECT_NEAR(hi.y, half, 1e-3f);
    EXPECT_NEAR(body->GetMass(), 1.0f, 1e-3f);

    ExpectFallsAwayPooled(line);
    // A bent stroke drawn with the same pooled objects: only the tap square joins the first
    // segment, the others come back as plain segment boxes.
    Stroke({{-3, -3}, {-2.9f, -2.9f}, {-2.8f, -3}, {-2.7f, -2.9f}});
    auto& again = LastLine()->colliders;
    ASSERT_EQ(again.size(), 4u);
    EXPECT_FALSE(again[1]->enabled());
    for (size_t i : {2u, 3u}) {
        EXPECT_TRUE(again[i]->enabled());
        EXPECT_EQ(again[i]->offset(), (Vec2{0, 0}));
        EXPECT_EQ(again[i]->size(), (Vec2{veved::kLineWidth, veved::kLineWidth}));
    }
}

}  // namespace
