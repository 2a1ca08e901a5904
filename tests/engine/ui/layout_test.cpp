// Rectangles, layout groups and fitted content.
#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace uit;

namespace {

class Layouts : public UiTest {
protected:
    // A child's rectangle in its parent's space: lower-left and upper-right.
    static Rect InParent(RectTransform* rt) {
        Rect r = rt->rect();
        Vec2 p = rt->gameObject()->localPosition();
        return {r.min + p, r.max + p};
    }
    std::vector<RectTransform*> Kids(RectTransform* parent, std::vector<Vec2> sizes) {
        std::vector<RectTransform*> out;
        for (auto s : sizes) out.push_back(Element("kid", {}, s, parent->gameObject()));
        return out;
    }
};

TEST_F(Layouts, AnchorsPivotAndScalePlaceTheRectangle) {
    // Stretched with insets of 100 on each side, inside the whole canvas (1080 x 1920).
    auto* panel = Element("panel", {}, {});
    panel->Stretch();
    panel->sizeDelta = {-200, -200};
    auto* corner = Element("corner", {50, -50}, {100, 100}, panel->gameObject());
    corner->anchorMin = corner->anchorMax = {0, 1};  // top-left
    corner->pivot = {0, 1};
    Engine::StepFrames(1);
    EXPECT_EQ(panel->size(), (Vec2{880, 1720}));
    auto c = corner->ScreenCorners();  // lower-left first, in screen pixels
    EXPECT_NEAR(c[1].x, (100 + 50) * 0.5f, 1e-3f);
    EXPECT_NEAR(c[1].y, 960 - (100 + 50) * 0.5f, 1e-3f);
    EXPECT_NEAR(c[3].x - c[0].x, 50, 1e-3f);

    // Scale applies about the pivot: the top-left corner stays put while the box doubles.
    corner->gameObject()->SetLocalScale({2, 2});
    auto d = corner->ScreenCorners();
    EXPECT_NEAR(d[1].x, c[1].x, 1e-3f);
    EXPECT_NEAR(d[1].y, c[1].y, 1e-3f);
    EXPECT_NEAR(d[3].x - d[0].x, 100, 1e-3f);

    // A move of the object (a tween) is taken back into the anchored position.
    tween::Move(corner->gameObject(), corner->gameObject()->position() + Vec2{10, 0}, 0.1f);
    Engine::StepFrames(10);
    EXPECT_NEAR(corner->anchoredPosition.x, 50 + 20, 1e-2f);  // 10 px is 20 canvas units
}

TEST_F(Layouts, GroupsPlaceTheirChildren) {
    auto* col = Element("col", {}, {400, 1000});
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    auto vk = Kids(col, {{100, 50}, {200, 60}});
    auto* row = Element("row", {}, {600, 200});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto hk = Kids(row, {{10, 10}, {10, 10}, {10, 10}});
    auto* gridRt = Element("grid", {}, {350, 500});
    auto* g = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    auto gk = Kids(gridRt, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    gk[4]->gameObject()->SetActive(false);  // inactive children take no cell
    Engine::StepFrames(1);

    // Column: top padding 30, centred in the 370 wide inner area (left 10, right 20).
    Rect a = InParent(vk[0]), b = InParent(vk[1]);
    EXPECT_NEAR(a.max.y, 500 - 30, 1e-3f);
    EXPECT_NEAR(a.center().x, -200 + 10 + 185, 1e-3f);
    EXPECT_NEAR(b.max.y, a.min.y - 5, 1e-3f);
    EXPECT_EQ(b.size(), (Vec2{200, 60}));
    EXPECT_EQ(v->PreferredSize(), (Vec2{200 + 30, 50 + 60 + 5 + 70}));

    // Row: three equal shares of 600 - 2 x 10, full height.
    for (int i = 0; i < 3; ++i) {
        Rect r = InParent(hk[i]);
        EXPECT_NEAR(r.width(), (600 - 20) / 3.f, 1e-3f);
        EXPECT_NEAR(r.height(), 200, 1e-3f);
        EXPECT_NEAR(r.min.x, -300 + i * ((600 - 20) / 3.f + 10), 1e-3f);
    }

    // Grid: 350 wide holds 3 cells of 100 with 10 between; four children make two rows.
    int cols = 0, rows = 0;
    g->GridSize(cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
    Rect g3 = InParent(gk[3]);
    EXPECT_NEAR(g3.min.x, -175, 1e-3f);
    EXPECT_NEAR(g3.max.y, 250 - 80 - 20, 1e-3f);
    EXPECT_NEAR(InParent(gk[2]).min.x, -175 + 220, 1e-3f);
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 1;
    Engine::StepFrames(1);
    EXPECT_NEAR(InParent(gk[3]).max.y, 250 - 3 * 100, 1e-3f);
}

TEST_F(Layouts, FitterSizesScrollContentToItsChildren) {
    auto* content = Element("content", {}, {500, 10});
    content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->fitHeight = true;
    Kids(content, {{500, 100}, {500, 100}, {500, 100}});
    Engine::StepFrames(1);
    EXPECT_EQ(content->size(), (Vec2{500, 320}));
    Kids(content, {{500, 100}});
    Engine::StepFrames(1);
    EXPECT_EQ(content->size(), (Vec2{500, 430}));
}

}  // namespace
