// Sprites, lines, shapes and their order, read back as pixels.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tinted_copies.h"
#include "engine/render/turned_copies.h"
#include "render_fixture.h"

using namespace engine;
using rt::Near;

namespace {

class Drawing : public rt::RenderTest {};

// Pixels more than 2 apart in any channel.
int Differing(const Picture& a, const Picture& b) {
    // Both pictures must have the same size: b is read at the coordinates of a.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !Near(a.at(x, y), b.at(x, y), 2);
    return n;
}

// One way to draw the four-coloured art, with the colours it should leave. The expected corners
// are those of the picture on screen after turning and flipping, not those of the art.
struct SpriteCase {
    const char* name;
    float rotation;
    Vec2 scale;
    bool flipX;
    Color tint;
    // Expected at the centres of the drawn quarters: top left, top right, bottom left, bottom
    // right.
    Rgba8 tl, tr, bl, br;
};

class SpriteTest : public rt::RenderTest, public testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteTest, QuartersLandWhereTheTransformPutsThem) {
    const SpriteCase& c = GetParam();
    auto* go = GameObject::Create("Sprite");
    go->SetLocalRotation(c.rotation);
    go->SetLocalScale(c.scale);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = "Test/quadrants.svg";
    s->flipX = c.flipX;
    s->color = c.tint;
    // The drawn size leaves the transform's scale out, so it is the same for the stretched case.
    EXPECT_EQ(s->drawnSize(), (Vec2{1, 1}));  // 100 x 100 art at 100 pixels per unit
    Picture p = Frame();
    // The sample points follow the scale but not the rotation; this works for the turned case
    // because a quarter turn puts quarters onto quarters. Stretched by (1.6, 0.8), they lie at 0.4
    // and 0.2 from the middle.
    float qx = 0.25f * c.scale.x, qy = 0.25f * c.scale.y;
    EXPECT_TRUE(Near(At(p, {-qx, qy}), c.tl)) << "top left";
    EXPECT_TRUE(Near(At(p, {qx, qy}), c.tr)) << "top right";
    EXPECT_TRUE(Near(At(p, {-qx, -qy}), c.bl)) << "bottom left";
    EXPECT_TRUE(Near(At(p, {qx, -qy}), c.br)) << "bottom right";
    EXPECT_TRUE(Near(At(p, {0.5f * c.scale.x + 0.1f, 0.9f}), rt::kGrey)) << "outside";
}

// The turn is counterclockwise: green goes from top right to top left. A tint multiplies the art
// channel by channel, so pure red leaves red and white as red and turns green and blue black. At
// half alpha, 32 is half of the grey behind, and 160 is that plus half of 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTest,
    testing::Values(
        SpriteCase{
            "plain", 0, {1, 1}, false, Color::White(), rt::kRed, rt::kGreen, rt::kBlue, rt::kWhite},
        SpriteCase{"turned",
                   90,
                   {1, 1},
                   false,
                   Color::White(),
                   rt::kGreen,
                   rt::kWhite,
                   rt::kRed,
                   rt::kBlue},
        SpriteCase{"flipped",
                   0,
                   {1, 1},
                   true,
                   Color::White(),
                   rt::kGreen,
                   rt::kRed,
                   rt::kWhite,
                   rt::kBlue},
        SpriteCase{"stretched",
                   0,
                   {1.6f, 0.8f},
                   false,
                   Color::White(),
                   rt::kRed,
                   rt::kGreen,
                   rt::kBlue,
                   rt::kWhite},
        SpriteCase{
            "tinted", 0, {1, 1}, false, {1, 0, 0, 1}, rt::kRed, rt::kBlack, rt::kBlack, rt::kRed},
        SpriteCase{"half faded",
                   0,
                   {1, 1},
                   false,
                   {1, 1, 1, 0.5f},
                   {160, 32, 32, 255},
                   {32, 160, 32, 255},
                   {32, 32, 160, 255},
                   {160, 160, 160, 255}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so the spaces have
        // to go: "half faded" becomes "half_faded".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// A tiling and offset with the colours expected along the belt. The samples stay clear of the
// edges between colours, where filtering would blend them.
struct TileCase {
    Vec2 tiling, offset;
    std::vector<std::pair<float, Rgba8>> samples;  // world x along the middle row
};

TEST_F(Drawing, TilingRepeatsAndTheOffsetScrollsTheTexture) {
    // The belt is 1 wide, so the place in the texture is (x + 0.5) * tiling + offset, wrapped to
    // 0..1, with red below 0.5 and blue above. In the last case x = 0.2 gives 0.7 * 2 - 0.25 =
    // 1.15, wrapped to 0.15: red. At x = -0.45 it gives -0.15, wrapped to 0.85: blue, so negative
    // values must wrap too.
    const TileCase cases[] = {
        {{1, 1}, {0, 0}, {{-0.25f, rt::kRed}, {0.25f, rt::kBlue}}},
        {{1, 1}, {0.5f, 0}, {{-0.25f, rt::kBlue}, {0.25f, rt::kRed}}},
        {{2, 1},
         {0, 0},
         {{-0.375f, rt::kRed}, {-0.125f, rt::kBlue}, {0.125f, rt::kRed}, {0.375f, rt::kBlue}}},
        {{2, 1},
         {-0.25f, 0},
         {{-0.45f, rt::kBlue}, {-0.3f, rt::kRed}, {0.2f, rt::kRed}, {0.45f, rt::kBlue}}},
    };
    auto* s = GameObject::Create("Belt")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/halves.svg";
    s->size = {1, 0.5f};
    // One renderer serves all the cases, so a change of tiling or offset has to show in the very
    // next frame.
    for (const auto& c : cases) {
        s->tiling = c.tiling;
        s->textureOffset = c.offset;
        Picture p = Frame();
        for (auto [x, want] : c.samples)
            EXPECT_TRUE(Near(At(p, {x, 0}), want))
                << "tiling " << c.tiling.x << " offset " << c.offset.x << " at x " << x;
    }
}

TEST_F(Drawing, OneArtTintedTwiceInAFrameKeepsEachTint) {
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    for (auto* s : {a, b}) {
        s->sprite = "Test/quadrants.svg";
        s->size = {0.8f, 0.8f};
    }
    a->gameObject()->SetLocalPosition({-0.5f, 0});
    b->gameObject()->SetLocalPosition({0.5f, 0});
    a->color = {1, 0, 0, 1};
    b->color = {0, 0, 1, 1};
    Picture p = Frame();
    // White times a tint is the tint itself, so the white quarter shows directly which colour each
    // draw used. A tint left behind on the shared art would give both sprites the same one.
    EXPECT_TRUE(Near(At(p, {-0.3f, -0.2f}), rt::kRed)) << "white quarter of the red one";
    EXPECT_TRUE(Near(At(p, {0.7f, -0.2f}), rt::kBlue)) << "white quarter of the blue one";
}

TEST_F(Drawing, NineSliceKeepsTheMarginsAndStretchesTheMiddle) {
    auto* s = GameObject::Create("Board")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/frame.svg";  // a 20-pixel red margin around blue
    // At this size the board ends at x = 0.9 and y = 0.3. Stretched, the margin begins at 0.9 -
    // 0.36 = 0.54; sliced, at 0.9 - 0.2 = 0.7. The sample at 0.65 lies between the two and tells
    // them apart.
    s->size = {1.8f, 0.6f};
    Picture p = Frame();
    EXPECT_TRUE(Near(At(p, {0.65f, 0}), rt::kRed)) << "stretched: the margin grows to 0.36";
    s->slice = {20, 20, 20, 20};
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0.65f, 0}), rt::kBlue)) << "sliced: the margin stays 0.2";
    EXPECT_TRUE(Near(At(p, {0.8f, 0}), rt::kRed));
    // The margin keeps its 0.2 in height as well: it runs from y = 0.1 to 0.3, leaving a blue band
    // only 0.2 high.
    EXPECT_TRUE(Near(At(p, {0, 0.25f}), rt::kRed));
    EXPECT_TRUE(Near(At(p, {0, 0.05f}), rt::kBlue));
    EXPECT_TRUE(Near(At(p, {0.95f, 0}), rt::kGrey, 0));
}

TEST_F(Drawing, MissingArtDrawsNothingAndSaysSo) {
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/none.svg";
    // The size is given because missing art reports a size of zero; with it, the empty picture
    // comes from the missing art and not from an empty rectangle.
    s->size = {1, 1};
    Picture p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0}), rt::kGrey));
    EXPECT_EQ(TextureCache::SvgSize("Test/none.svg"), (Vec2{}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Test/none.svg"));
    EXPECT_EQ(TextureCache::SvgSize("Test/halves.svg"), (Vec2{100, 50}));
}

// Turned art at rest is turned once and then copied; the picture must not change by it.
TEST_F(Drawing, TurnedArtAtRestIsTurnedOnceAndLooksTheSame) {
    // The cache is shared between tests, so it is emptied first; otherwise the counts of kept
    // copies could start above zero.
    TextureCache::Clear();
    auto* go = GameObject::Create("Ramp");
    go->SetLocalPosition({0.13f, -0.07f});
    go->SetLocalRotation(33);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = "Test/quadrants.svg";
    // Partly transparent, so the copy has to carry the alpha and blend just as the direct drawing
    // does.
    s->color = {1, 1, 1, 0.8f};
    Picture direct = Frame();
    EXPECT_EQ(TurnedCopies::kept(), 0) << "seen once: drawn the direct way";
    // The same art at the same angle for a second frame in a row: now the turned copy is made and
    // used.
    Picture copied = Frame();
    EXPECT_EQ(TurnedCopies::kept(), 1);
    EXPECT_EQ(Differing(direct, copied), 0);

    // Moving keeps the turned picture; it lands where the object went.
    go->SetLocalPosition({-0.4f, 0.3f});
    Picture moved = Frame();
    EXPECT_EQ(TurnedCopies::kept(), 1);
    // The centres of the quarters are turned by the same 33 degrees, then looked up around the old
    // and the new position. For example (0.25, 0.25) becomes about (0.074, 0.346).
    const float c = std::cos(33 * kPi / 180), sn = std::sin(33 * kPi / 180);
    for (Vec2 q :
         {Vec2{0.25f, 0.25f}, Vec2{-0.25f, 0.25f}, Vec2{-0.25f, -0.25f}, Vec2{0.25f, -0.25f}}) {
        Vec2 turned{q.x * c - q.y * sn, q.x * sn + q.y * c};
        EXPECT_TRUE(Near(At(moved, Vec2{-0.4f, 0.3f} + turned),
                         At(copied, Vec2{0.13f, -0.07f} + turned), 2));
    }

    // Art that keeps turning is drawn directly and adds no pictures.
    for (int i = 1; i <= 5; ++i) {
        // The angles run 40, 47, 54, 61, 68, each seen for a single frame, so none reaches the
        // second sighting that makes a copy.
        go->SetLocalRotation(33.f + 7.f * float(i));
        Frame();
    }
    EXPECT_EQ(TurnedCopies::kept(), 1);

    TextureCache::Clear();
    // The angle has not changed since the loop's last frame, so a count of 0 also shows that
    // clearing forgets what had been seen once.
    Frame();
    EXPECT_EQ(TurnedCopies::kept(), 0) << "copies go with the art they were made from";
}

TEST_F(Drawing, TintedArtSeenAgainIsTintedOnceAndLooksTheSame) {
    TextureCache::Clear();
    auto* s = GameObject::Create("Glass")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/quadrants.svg";
    // Such a small angle must not keep the sprite from getting a tinted copy, since bodies at rest
    // seldom stand exactly upright.
    s->gameObject()->SetLocalRotation(0.002f);  // come to rest a hair off upright
    s->color = {0.6f, 0.8f, 0.4f, 0.7f};
    Picture direct = Frame();
    EXPECT_EQ(TintedCopies::kept(), 0) << "seen once: drawn the direct way";
    Picture copied = Frame();
    EXPECT_EQ(TintedCopies::kept(), 1);
    EXPECT_EQ(Differing(direct, copied), 0);
    // Red is 255 * 0.6 * 0.7 = 107 from the art plus 0.3 * 64 = 19 from the grey, so 126; the
    // other channels have only the 19.
    EXPECT_TRUE(Near(At(copied, {-0.25f, 0.25f}), {126, 19, 19, 255}, 3))
        << "red, tinted, over the grey";

    // A fade tints anew every frame: drawn directly, no pictures added.
    for (int i = 1; i <= 5; ++i) {
        // Alpha runs through 0.6, 0.5, 0.4, 0.3 and 0.2, and alpha is part of the tint, so no tint
        // is seen twice.
        s->color.a = 0.7f - 0.1f * float(i);
        Frame();
    }
    EXPECT_EQ(TintedCopies::kept(), 1);

    TextureCache::Clear();
    // The tint is still that of the loop's last frame, so this would be its second sighting had
    // clearing not forgotten the first.
    Frame();
    EXPECT_EQ(TintedCopies::kept(), 0) << "copies go with the art they were made from";
}

TEST_F(Drawing, LineColoursFollowTheGradientAlongItsLength) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, 0}, {0.8f, 0}});
    line->widthMultiplier = 0.2f;
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    Picture p = Frame();
    // The line is 1.6 long, so this point is 0.05 / 1.6 = 0.031 of the way along: blue is 255 *
    // 0.031 = 8 and red 247.
    EXPECT_TRUE(Near(At(p, {-0.75f, 0}), {247, 0, 8, 255}, 16));
    EXPECT_TRUE(Near(At(p, {0, 0}), {128, 0, 128, 255}, 16));
    EXPECT_TRUE(Near(At(p, {0.75f, 0}), {8, 0, 247, 255}, 16));
    EXPECT_TRUE(Near(At(p, {0, 0.08f}), {128, 0, 128, 255}, 16)) << "inside its width";
    EXPECT_TRUE(Near(At(p, {0, 0.12f}), rt::kGrey, 0)) << "beyond its width";
    EXPECT_TRUE(Near(At(p, {-0.86f, 0}), rt::kGrey, 0)) << "square end";

    // The cap adds half a width, 0.1, so the line now reaches x = -0.9. The point (-0.89, 0.09) is
    // 0.127 from the line's end: outside the round cap, though a square one would cover it.
    line->numCapVertices = 4;
    p = Frame();
    EXPECT_TRUE(Near(At(p, {-0.86f, 0}), rt::kRed, 16)) << "round end";
    EXPECT_TRUE(Near(At(p, {-0.89f, 0.09f}), rt::kGrey, 0)) << "the cap is round, not square";

    // A key in the middle is honoured even though the line has no point there.
    line->colorGradient = Gradient({{{1, 0, 0}, 0}, {{0, 1, 0}, 0.5f}, {{0, 0, 1}, 1}}, {{1, 0}});
    // The point at x = -0.4 is a quarter of the way along, halfway between the red key at 0 and
    // the green one at 0.5, hence equal red and green. Colours taken only at the line's two ends
    // would never show the green.
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0}), rt::kGreen, 16));
    EXPECT_TRUE(Near(At(p, {-0.4f, 0}), {128, 128, 0, 255}, 16));

    // Half transparent: blended over the background.
    line->colorGradient = Gradient::Solid({1, 1, 1, 0.5f});
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0}), {160, 160, 160, 255}, 6));
}

TEST_F(Drawing, LineCornersAreFilledOnceAndLocalPointsFollowTheObject) {
    auto* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-0.6f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.6f}});
    line->widthMultiplier = 0.2f;
    // Half transparent, so overlap shows: one layer of white over the grey gives 160, a second one
    // on top would give about 208.
    line->colorGradient = Gradient::Solid({1, 1, 1, 0.5f});
    Picture p = Frame();
    // The outer corner of the right angle is mitred; no pixel is blended twice.
    EXPECT_TRUE(Near(At(p, {0.57f, -0.57f}), {160, 160, 160, 255}, 6));
    // This point lies within the width of both segments, so it would be blended twice if each were
    // drawn as its own rectangle.
    EXPECT_TRUE(Near(At(p, {0.45f, -0.45f}), {160, 160, 160, 255}, 6));
    EXPECT_TRUE(Near(At(p, {0.0f, -0.5f}), {160, 160, 160, 255}, 6));

    // A hairpin with round corners: the turn is closed and still blended once.
    line->numCornerVertices = 4;
    // The legs are at most 0.05 apart and 0.2 wide, so they overlap along their whole length. The
    // sample lies past the turn at x = 0.3, 0.063 from it, where only the round corner reaches.
    line->SetPositions({{-0.6f, 0.2f}, {0.3f, 0.2f}, {-0.6f, 0.25f}});
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0.36f, 0.22f}), {160, 160, 160, 255}, 6));

    // The points are now relative to the object: turned by 90 degrees and raised by 0.5, the line
    // stands upright from y = 0.3 to 0.7. The second sample would be on it if the rotation were
    // ignored.
    line->useWorldSpace = false;
    line->colorGradient = Gradient::Solid({1, 0, 0, 1});
    line->SetPositions({{-0.2f, 0}, {0.2f, 0}});
    go->SetLocalPosition({0, 0.5f});
    go->SetLocalRotation(90);
    p = Frame();
    EXPECT_TRUE(Near(At(p, {0, 0.65f}), rt::kRed, 16));
    EXPECT_TRUE(Near(At(p, {0.15f, 0.5f}), rt::kGrey, 0));
}

// Two overlapping shapes, A made before B, and which of them should be seen.
struct OrderCase {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
};

TEST_F(Drawing, SortingLayersThenOrdersThenCreationDecideWhatIsOnTop) {
    const OrderCase cases[] = {
        {"Default", 0, "Default", 0, false},  // same: the later one wins
        {"Default", 1, "Default", 0, true},      {"Line", 0, "Obstacles", 10, true},
        {"Background", 5, "Default", -3, false}, {"Veved", 0, "Line", 0, false},
    };
    // A layer outranks an order: "Line" covers "Obstacles" although its order is 0 against 10, and
    // "Background" stays below "Default" with 5 against -3. The order counts only within a layer,
    // and creation only when both are equal.
    for (const auto& c : cases) {
        auto* a = GameObject::Create("A")->AddComponent<ShapeRenderer>();
        auto* b = GameObject::Create("B")->AddComponent<ShapeRenderer>();
        a->color = {1, 0, 0, 1};
        b->color = {0, 0, 1, 1};
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        EXPECT_TRUE(Near(At(Frame(), {0, 0}), c.aOnTop ? rt::kRed : rt::kBlue, 0))
            << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
        // Both shapes sit at the origin, so this pair has to be gone before the next one is drawn
        // there.
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Engine::StepFrames(1);
    }
}

TEST_F(Drawing, CullingMaskAndInactiveObjectsHideRenderers) {
    auto* go = GameObject::Create("Disc");
    go->layer = 5;
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->kind = ShapeRenderer::Kind::Circle;
    shape->radius = 0.5f;
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), rt::kWhite, 0));
    // This point is 0.64 from the centre, outside the radius of 0.5, yet inside the square around
    // the disc.
    EXPECT_TRUE(Near(At(Frame(), {0.45f, 0.45f}), rt::kGrey, 0)) << "round, not a box";
    camera->cullingMask = ~(1u << 5);
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), rt::kGrey, 0));
    // The mask is put back first, so that only the inactive object can explain the empty picture
    // that follows.
    camera->cullingMask = ~0u;
    go->SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), rt::kGrey, 0));
}

// The camera does not clear what opaque art drawn first covered the frame before; everything
// else, and whatever that art stops covering, must still be cleared.
TEST_F(Drawing, ClearingSparesOnlyWhatOpaqueArtCoversAgain) {
    auto* back = GameObject::Create("Back")->AddComponent<SpriteRenderer>();
    back->sprite = "Test/quadrants.svg";  // opaque
    back->size = {1, 1};
    // Puts the art below the mark, so that it is drawn first; only then can it stand in for the
    // clear.
    back->sortingOrder = -1;
    back->gameObject()->SetLocalPosition({-0.5f, 0});  // the left half of the view
    auto* mark = GameObject::Create("Mark")->AddComponent<ShapeRenderer>();
    mark->kind = ShapeRenderer::Kind::Circle;
    mark->radius = 0.1f;
    mark->color = {0, 1, 0, 1};
    // On the art's white and red quarters, and where the art is only once it has moved right.
    const Vec2 under{-0.25f, -0.25f}, left{-0.75f, 0.25f}, beside{0.25f, 0.25f};
    // One frame's setup and the colours expected at the three sample points. The mark and the art
    // are both described in full, so a step does not inherit settings from the one before.
    struct Step {
        const char* what;
        Vec2 markAt;  // none at (9, 9)
        float backX, backAlpha, backTurn;
        Rgba8 under, beside, left;
    };
    // The order matters, because a step checks that nothing is left from the frame before it. When
    // the art moves from -0.5 to 0.5, the two points on the left must return to grey, though the
    // previous frame had spared them from the clear. The repeated half turns go through upright
    // art, so the change from covered to cleared is tried again.
    const Step steps[] = {
        {"first frame", under, -0.5f, 1, 0, rt::kGreen, rt::kGrey, rt::kRed},
        {"mark moved off the art", beside, -0.5f, 1, 0, rt::kWhite, rt::kGreen, rt::kRed},
        {"mark gone", {9, 9}, -0.5f, 1, 0, rt::kWhite, rt::kGrey, rt::kRed},
        {"art moved right", {9, 9}, 0.5f, 1, 0, rt::kGrey, rt::kRed, rt::kGrey},
        {"art faded", {9, 9}, 0.5f, 0, 0, rt::kGrey, rt::kGrey, rt::kGrey},
        {"art back", {9, 9}, -0.5f, 1, 0, rt::kWhite, rt::kGrey, rt::kRed},
        // Turned art is blended, not copied opaque: it covers nothing the clear may skip.
        {"art turned", {9, 9}, 0.5f, 1, 180, rt::kGrey, rt::kWhite, rt::kGrey},
        {"art upright", {9, 9}, 0.5f, 1, 0, rt::kGrey, rt::kRed, rt::kGrey},
        {"art turned again", {9, 9}, 0.5f, 1, 180, rt::kGrey, rt::kWhite, rt::kGrey},
    };
    for (const Step& st : steps) {
        mark->gameObject()->SetLocalPosition(st.markAt);
        back->gameObject()->SetLocalPosition({st.backX, 0});
        back->gameObject()->SetLocalRotation(st.backTurn);
        // With alpha 0 the art stays in its place but paints nothing, so its area must be cleared
        // although its rectangle has not moved.
        back->color.a = st.backAlpha;
        Picture p = Frame();
        // The tolerance is 0 here: a faint remainder of the last frame must count as a failure.
        EXPECT_TRUE(Near(At(p, under), st.under, 0)) << st.what << ": under the mark";
        EXPECT_TRUE(Near(At(p, beside), st.beside, 0)) << st.what << ": beside the art";
        EXPECT_TRUE(Near(At(p, left), st.left, 0)) << st.what << ": on the art's left half";
    }
}

TEST_F(Drawing, ConcavePolygonsFillOnlyTheirInside) {
    auto* shape = GameObject::Create("L")->AddComponent<ShapeRenderer>();
    shape->kind = ShapeRenderer::Kind::Polygon;
    // An L, clockwise.
    shape->points = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {0.5f, 0}, {0.5f, -0.5f}};
    Picture p = Frame();
    // Both arms are sampled, and then the quarter missing from the surrounding square, which
    // filling the shape's bounds would paint white as well.
    EXPECT_TRUE(Near(At(p, {-0.25f, 0.25f}), rt::kWhite, 0));
    EXPECT_TRUE(Near(At(p, {0.25f, -0.25f}), rt::kWhite, 0));
    EXPECT_TRUE(Near(At(p, {0.25f, 0.25f}), rt::kGrey, 0)) << "the notch";
}

}  // namespace
