// Scroll views: drags, flings, bounds and the controls inside them.
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace uit;

namespace {

class Scroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 600 x 600 view on content 3000 high, its top at the view's top.
        auto* viewImg = Box("view", {0, 0}, {600, 600}, {0.2f, 0.2f, 0.2f, 1});
        view = viewImg->rectTransform();
        view->gameObject()->AddComponent<RectMask2D>();
        content = Element("content", {0, 0}, {600, 3000}, view->gameObject());
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        content->anchoredPosition = {};
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        Engine::StepFrames(1);
    }
    float Y() const { return content->anchoredPosition.y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(Scroll, FlungContentGlidesAndSlowsDown) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag(Px({0, -200}), {0, 15}, 10);  // upwards, 150 px = 300 canvas units, released moving
    float atRelease = Y();
    EXPECT_GT(atRelease, 250);
    EXPECT_GT(scroll->velocity.y, 100);
    std::vector<float> steps;
    float last = Y();
    for (int i = 0; i < 60; ++i) {
        Engine::StepFrames(1);
        steps.push_back(Y() - last);
        last = Y();
    }
    EXPECT_GT(Y(), atRelease + 50);
    EXPECT_GT(steps.front(), 0);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << i;
    EXPECT_LT(steps.back(), steps.front() * 0.3f);
    Engine::StepFrames(600);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
    float p = scroll->verticalNormalizedPosition();
    EXPECT_GT(p, 0);
    EXPECT_LT(p, 1);
}

TEST_F(Scroll, BoundsHoldTheContentInsideTheView) {
    struct Case {
        ScrollRect::MovementType type;
        float maxOvershoot;  // canvas units past the top while dragging down
    };
    for (auto c : {Case{ScrollRect::MovementType::Elastic, 400},
                   Case{ScrollRect::MovementType::Clamped, 0.01f}}) {
        scroll->movementType = c.type;
        content->anchoredPosition = {};
        // Pull down past the top: elastic stretches less than the finger moved, clamped not at all.
        Drag(Px({0, 100}), {0, -20}, 20, false);
        EXPECT_LT(Y(), 0.01f);
        EXPECT_GT(Y(), -c.maxOvershoot);
        Input::InjectPointerUp(Px({0, -300}));
        Engine::StepFrames(120);
        EXPECT_NEAR(Y(), 0, 1);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    }
    scroll->SetVerticalNormalizedPosition(0);  // bottom: content's bottom on the view's bottom
    EXPECT_NEAR(Y(), 2400, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 1200, 1e-2f);
}

TEST_F(Scroll, DraggingOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    auto* btn = Box("btn", {0, -150}, {300, 150}, Color::White(), content->gameObject());
    btn->rectTransform()->anchorMin = btn->rectTransform()->anchorMax = {0.5f, 1};
    btn->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Engine::StepFrames(1);
    Vec2 on = Px({0, 150});  // the button's centre on screen (the view's top is at 300)
    Drag(on, {0, 4}, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(Y(), 50);
    scroll->StopMovement();
    content->anchoredPosition = {};
    Engine::StepFrames(1);
    Tap(on);
    EXPECT_EQ(clicks, 1);
    // Content scrolled out of the view is clipped: touches there do not reach it.
    content->anchoredPosition = {0, 400};
    Engine::StepFrames(1);
    Tap(Px({0, 150 + 400}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
