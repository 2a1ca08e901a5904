// Lines keep their triangles between frames: what is drawn after edits must match a fresh build.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "render_fixture.h"

using namespace engine;
using rt::Near;

namespace {

class LineCache : public rt::RenderTest {
protected:
    // Draws red, 0.1 units (10 pixels) wide, on the given object or on a new one. Width and colour
    // are the same along the whole length, so a new point at the end leaves the look of earlier
    // ones alone.
    LineRenderer* Ink(GameObject* go = nullptr) {
        auto* line = (go ? go : GameObject::Create("Line"))->AddComponent<LineRenderer>();
        line->SetWidth(0.1f, 0.1f);
        line->numCapVertices = 4;
        line->numCornerVertices = 2;
        line->colorGradient = Gradient::Solid({1, 0, 0, 1});
        return line;
    }
    // The fixture's camera: 100 px per unit.
    static void ExpectSameAsFresh(const LineRenderer& line) {
        // Builds the line from nothing into a separate mesh at the same scale and wants exact
        // equality, not closeness. Call it after Frame(), so that the drawn mesh has caught up
        // with the edits.
        LineRenderer::Mesh fresh;
        line.BuildMesh(fresh, 100);
        const auto& drawn = line.drawnMesh();
        ASSERT_EQ(drawn.positions.size(), fresh.positions.size());
        EXPECT_EQ(drawn.positions, fresh.positions);
        EXPECT_EQ(drawn.colors, fresh.colors);
        EXPECT_EQ(drawn.indices, fresh.indices);
    }
};

// Points move right by 0.03 each time, so no two coincide, and the sine keeps bending the line.
// Point 39 is at x = 0.27, still in view.
Vec2 Wiggle(int i) { return {-0.9f + 0.03f * float(i), 0.4f * std::sin(0.7f * float(i))}; }

TEST_F(LineCache, EditsAtTheEndExtendWhatWasBuiltAndMatchAFreshBuild) {
    auto* line = Ink();
    for (int i = 0; i < 40; ++i) {
        line->AddPosition(Wiggle(i));
        Frame();
        ExpectSameAsFresh(*line);
    }
    // The one rebuild counted is the first build; the other 39 points were added to it.
    EXPECT_EQ(line->fullRebuilds(), 1) << "growing never rebuilt the whole line";

    struct Edit {
        const char* what;
        void (*apply)(LineRenderer&);
    };
    // The edits pile up on one line, so their order matters: the shrink to 25 points is what makes
    // index 24 the last one. The counts then run 26, 28, 1 and 2.
    const Edit edits[] = {
        {"shrink", [](LineRenderer& l) { l.SetPositionCount(25); }},
        {"move the last point",
         [](LineRenderer& l) {
             l.SetPosition(24, {0.5f, -0.6f});
         }},
        {"move a middle point",
         [](LineRenderer& l) {
             l.SetPosition(10, {0, 0.8f});
         }},
        {"a point on top of the last",
         [](LineRenderer& l) {
             // 0.0005 units is a twentieth of a pixel, so the new segment has almost no length.
             l.AddPosition(l.GetPosition(l.positionCount() - 1) + Vec2{0.0005f, 0});
         }},
        {"longer by whole positions",
         [](LineRenderer& l) {
             auto p = l.positions();
             p.push_back({0.7f, 0.7f});
             p.push_back({0.8f, 0.2f});
             l.SetPositions(p);
         }},
        {"down to one point", [](LineRenderer& l) { l.SetPositionCount(1); }},
        {"and on again",
         [](LineRenderer& l) {
             l.AddPosition({0.3f, 0.3f});
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        e.apply(*line);
        Frame();
        ExpectSameAsFresh(*line);
    }

    // Along-the-length width or colour changes every point as the line grows.
    line->SetWidth(0.2f, 0.05f);
    line->AddPosition({0.9f, 0.9f});
    Frame();
    ExpectSameAsFresh(*line);
}

TEST_F(LineCache, ChangedSettingsAndMovesShowOnTheNextFrame) {
    auto* go = GameObject::Create("Line");
    auto* line = Ink(go);
    // Positions are now local to the object, which the moves below rely on.
    line->useWorldSpace = false;
    line->SetPositions({{-0.5f, 0}, {0.5f, 0}});
    Picture p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0}), rt::kRed, 16));

    line->colorGradient = Gradient::Solid({0, 0, 1, 1});
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0}), rt::kBlue, 16));

    line->widthMultiplier = 0.4f;
    p = Frame();
    // 0.15 from the middle lies outside the old half width of 0.05 and inside the new one of 0.2.
    EXPECT_TRUE(Near(At(p, {0, 0.15f}), rt::kBlue, 16));

    // Turning and moving the object moves the kept triangles; scaling it rebuilds them, since
    // the width is in world units.
    const int rebuilds = line->fullRebuilds();
    go->SetLocalPosition({0, 0.5f});
    go->SetLocalRotation(90);
    p = Frame();
    // The line now stands upright at x = 0, from y = 0 to 1, so this point is near its top end.
    EXPECT_TRUE(Near(At(p, {0, 0.9f}), rt::kBlue, 16));
    // This point was on the line while it lay flat.
    EXPECT_TRUE(Near(At(p, {-0.3f, 0}), rt::kGrey, 0));
    EXPECT_EQ(line->fullRebuilds(), rebuilds);
    go->SetLocalScale({2, 2});
    p = Frame();
    // Doubled in length, the line starts at y = -0.5; before the scaling it did not reach this far
    // down.
    EXPECT_TRUE(Near(At(p, {0, -0.4f}), rt::kBlue, 16));
    EXPECT_TRUE(Near(At(p, {0.15f, -0.4f}), rt::kBlue, 16)) << "still 0.4 wide, not 0.8";
    // Outside the half width of 0.2, but it would be covered if the scale had doubled the width to
    // a half of 0.4.
    EXPECT_TRUE(Near(At(p, {0.25f, -0.4f}), rt::kGrey, 0));
}

// Points on a straight run add no triangles, but every bend stays where it was drawn; a long
// slanted segment is cut into pieces, which covers the same pixels.
TEST_F(LineCache, StraightRunsAreDrawnAsFewTrianglesAndBendsStay) {
    auto* line = Ink();
    for (int i = 0; i <= 100; ++i)
        line->AddPosition({-0.8f + 0.008f * float(i), -0.5f});  // to (0, -0.5)
    for (int i = 1; i <= 100; ++i)
        line->AddPosition({0.008f * float(i), -0.5f + 0.008f * float(i)});
    Picture p = Frame();
    ExpectSameAsFresh(*line);
    // Two triangles for each of the 200 segments would come to 400.
    EXPECT_LT(line->drawnMesh().indices.size() / 3, 60u) << "200 points on two straight runs";
    EXPECT_TRUE(Near(At(p, {-0.4f, -0.5f}), rt::kRed, 16));
    // 0.03 below the corner is still within the half width of 0.05.
    EXPECT_TRUE(Near(At(p, {0.0f, -0.53f}), rt::kRed, 16)) << "the bend";
    EXPECT_TRUE(Near(At(p, {0.4f, -0.1f}), rt::kRed, 16));
    // Where the first run would have gone on had the bend been lost.
    EXPECT_TRUE(Near(At(p, {0.4f, -0.5f}), rt::kGrey, 0));

    auto* slant = Ink();
    slant->SetPositions({{-0.9f, 0.9f}, {0.9f, 0.1f}});
    p = Frame();
    EXPECT_GT(slant->drawnMesh().indices.size() / 3, 20u) << "caps take 12; the run two uncut";
    for (float f : {0.1f, 0.37f, 0.5f, 0.81f})
        EXPECT_TRUE(Near(At(p, {-0.9f + 1.8f * f, 0.9f - 0.8f * f}), rt::kRed, 16)) << f;
}

TEST_F(LineCache, AnOpaqueLineLeavesBlendingOnForWhatFollows) {
    auto* solid = Ink();
    solid->SetPositions({{-0.8f, 0.5f}, {0.8f, 0.5f}});
    auto* glass = Ink();
    glass->colorGradient = Gradient::Solid({1, 1, 1, 0.5f});
    glass->SetPositions({{-0.8f, -0.5f}, {0.8f, -0.5f}});
    Picture p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0.5f}), rt::kRed, 0));
    // Half white over the grey background is 64 + 0.5 * 191, about 160. With blending left off it
    // would be 255.
    EXPECT_TRUE(Near(At(p, {0, -0.5f}), {160, 160, 160, 255}, 6));
}

}  // namespace
