/*
 * Lays out real canvases and taps real buttons to check the screen-building helpers. The fixture
 * resets the engine, sets a 540 x 960 window and loads an empty scene, so a test builds its own
 * objects under a canvas root. The layout test compares screen corners with positions worked out
 * by hand for three window shapes. The button test sends pointer events through the input system
 * and watches whether the handlers still run after their owner is destroyed. Positions are only
 * read once the canvas has been laid out, either directly or by stepping a frame.
 */
#include "framework/screen_kit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace {

namespace kit = brisvel::kit;
using engine::GameObject;
using engine::Vec2;

class ScreenKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(540, 960);
        engine::SceneManager::Register("KitTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("KitTest");
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(540, 960);
    }
    // The tap point is read from the rectangle at the time of the call: corners 0 and 2 are
    // opposite, so their average is the centre. Down and up land on the same spot, which makes
    // them one click.
    static void Tap(engine::ui::Button* b) {
        auto* rt = engine::ui::RectOf(b->gameObject());
        auto c = rt->ScreenCorners();
        Vec2 mid = (c[0] + c[2]) * 0.5f;
        engine::Input::InjectPointerDown(mid);
        engine::Input::InjectPointerUp(mid);
        engine::Engine::StepFrames(2);  // the press and the release come a frame apart
    }
};

// Where a 40 x 20 rectangle lands, in screen pixels (y up), when placed 10 units in from the
// given anchor; s is the canvas scale the window should get.
TEST_F(ScreenKitTest, PlacesByAnchorAndKeepsTheWholeReferenceInEveryWindowShape) {
    struct Window {
        int w, h;
        float s;  // screen pixels per unit: the smaller of the two ratios to 540 x 960
    };
    // For 900 x 600 the ratios are 900/540 = 1.667 and 600/960 = 0.625, so the height decides. For
    // 720 x 1560 they are 1.333 and 1.625, so the width decides. The two shapes cover both
    // directions.
    const Window windows[] = {{540, 960, 1}, {900, 600, 0.625f}, {720, 1560, 4.f / 3}};
    struct Case {
        Vec2 anchor, pos;
        Vec2 fromAnchor;  // where the centre should be, in units from the anchor point
    };
    // A gap of 10 units puts the centre of a 40 x 20 rectangle 20 + 10 = 30 across and 10 + 10 =
    // 20 up or down from a corner. The position and the expected centre are equal in each case
    // because the position places the centre, not an edge.
    const Case cases[] = {
        {kit::anchor::kTopLeft, {30, -20}, {30, -20}},
        {kit::anchor::kTop, {0, -20}, {0, -20}},
        {kit::anchor::kBottomRight, {-30, 20}, {-30, 20}},
        {kit::anchor::kCenter, {5, 5}, {5, 5}},
    };
    for (const Window& win : windows) {
        // Each window starts from a reset engine, so no canvas of the previous shape is left. The
        // size is set before the canvas is made, and loading relies on the scene registration from
        // SetUp outlasting the reset.
        engine::Engine::Reset();
        engine::Screen::SetSize(win.w, win.h);
        engine::SceneManager::LoadScene("KitTest");
        auto* root = GameObject::Create("Screen");
        auto* canvas = kit::ScreenCanvas(*root, kit::order::kScreen);
        std::vector<engine::ui::RectTransform*> rects;
        for (const Case& c : cases)
            rects.push_back(kit::Place("R", root, c.anchor, c.pos, {40, 20}));
        canvas->Layout();

        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), win.s);
        // The canvas size is in units: 900 x 600 at 0.625 gives 1440 x 960, and 720 x 1560 at 4/3
        // gives 540 x 1170. One axis matches the reference exactly and the other has room to
        // spare, which is why the smaller ratio must be 1.
        const Vec2 size = canvas->size();
        EXPECT_GE(size.x, kit::kReferenceSize.x - 0.01f) << "the reference fits across";
        EXPECT_GE(size.y, kit::kReferenceSize.y - 0.01f) << "and up";
        EXPECT_NEAR(std::min(size.x / kit::kReferenceSize.x, size.y / kit::kReferenceSize.y), 1,
                    1e-4);
        for (size_t i = 0; i < rects.size(); ++i) {
            const Case& c = cases[i];
            auto corners = rects[i]->ScreenCorners();
            // The anchor is a fraction of the window, and only the offset is scaled. An anchor of
            // (1, 0) in the 900 x 600 window with offset (-30, 20) gives 900 - 18.75 = 881.25 and
            // 0 + 12.5 = 12.5.
            const Vec2 want{c.anchor.x * float(win.w) + c.fromAnchor.x * win.s,
                            c.anchor.y * float(win.h) + c.fromAnchor.y * win.s};
            const Vec2 mid = (corners[0] + corners[2]) * 0.5f;
            EXPECT_NEAR(mid.x, want.x, 0.01f) << "case " << i;
            EXPECT_NEAR(mid.y, want.y, 0.01f) << "case " << i;
            EXPECT_NEAR(corners[2].x - corners[0].x, 40 * win.s, 0.01f) << "case " << i;
            EXPECT_NEAR(corners[2].y - corners[0].y, 20 * win.s, 0.01f) << "case " << i;
        }
    }
}

struct Owner : engine::Component {
    int clicks = 0;
    void Click() { ++clicks; }
};

TEST_F(ScreenKitTest, AButtonCallsItsOwnerOnlyWhileTheOwnerLives) {
    auto* root = GameObject::Create("Screen");
    kit::ScreenCanvas(*root, kit::order::kScreen);
    // The owner lives apart from the button, so the button outlives it.
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    int seen = 0;
    // The two buttons cover both handler forms: a pointer to a member of the owner, and a callable
    // that is handed the owner as a reference.
    auto* member = kit::Button("ByMember", root, kit::anchor::kTopLeft, {60, -60},
                               brisvel::style::Icon(""), owner, &Owner::Click);
    auto* callable = kit::Button("ByCallable", root, kit::anchor::kTopRight, {-60, -60},
                                 brisvel::style::Icon(""), owner, [&seen](Owner& o) {
                                     // This counter lives in the test and not in the owner, so it
                                     // can still be read after the owner is destroyed.
                                     ++seen;
                                     o.Click();
                                 });
    engine::Engine::StepFrames(1);

    Tap(member);
    Tap(callable);
    EXPECT_EQ(owner->clicks, 2);
    EXPECT_EQ(seen, 1);

    // The references are taken while both buttons exist. They test false if a button goes away, so
    // the check below can stop the test before the raw pointers are used.
    engine::Ref<engine::ui::Button> memberRef(member), callableRef(callable);
    GameObject::Destroy(owner->gameObject());
    engine::Engine::StepFrames(1);  // the owner's memory goes at the end of the frame
    ASSERT_TRUE(memberRef && callableRef) << "the buttons stay";
    Tap(member);
    Tap(callable);
    EXPECT_EQ(seen, 1) << "no call once the owner is gone";
}

}  // namespace
