// Images: plain colour, fills, groups' alpha and sprites.
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace uit;

namespace {

class Images : public UiTest {};

// Pixels are packed as 0xAARRGGBB, so 0xFF800000 gives 0x80, or 128.
Uint32 Red(Uint32 argb) { return (argb >> 16) & 0xFF; }

TEST_F(Images, FillsShowTheirPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // Its meaning depends on the method: for Horizontal 0 is left and 1 right, for Vertical 1
        // is the top, and for Radial360 0 is the bottom and 2 the top.
        int origin;
        float amount;
        // Probe points in the 400 x 400 box (canvas units from its centre) and whether lit.
        std::vector<std::pair<Vec2, bool>> probes;
    };
    // Pies fill clockwise. A quarter from the top lights only the upper right, and three quarters
    // from the bottom light everything but the lower right.
    const Case cases[] = {
        {"left half",
         Image::FillMethod::Horizontal,
         0,
         0.5f,
         {{{-100, 0}, true}, {{100, 0}, false}}},
        {"right quarter",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         {{{150, 0}, true}, {{50, 0}, false}}},
        {"top half", Image::FillMethod::Vertical, 1, 0.5f, {{{0, 100}, true}, {{0, -100}, false}}},
        {"pie from the top, a quarter",
         Image::FillMethod::Radial360,
         2,
         0.25f,
         {{{100, 100}, true}, {{100, -100}, false}, {{-100, 100}, false}}},
        {"pie from the bottom, three quarters",
         Image::FillMethod::Radial360,
         0,
         0.75f,
         {{{-100, -100}, true}, {{-100, 100}, true}, {{100, 100}, true}, {{100, -100}, false}}},
    };
    // One image serves all the cases, so each must set method, origin and amount anew.
    auto* img = Box("fill", {0, 0}, {400, 400}, {1, 0, 0, 1});
    img->type = Image::Type::Filled;
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        auto f = Frame();
        for (auto& [p, lit] : c.probes)
            EXPECT_EQ(Red(At(f, Px(p))) > 200, lit) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(Images, GroupAlphaMultipliesAndFadeTweensIt) {
    auto* panel = Element("panel", {0, 0}, {600, 600});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = Element("inner", {}, {600, 600}, panel->gameObject());
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    Box("img", {}, {400, 400}, {1, 0, 0, 1}, inner->gameObject());
    outer->alpha = 0.5f;
    g2->alpha = 0.5f;
    // Nested groups multiply: 255 x 0.5 x 0.5 is about 64.
    EXPECT_NEAR(Red(At(Frame(), Px({0, 0}))), 64, 3);
    // 12 frames are the whole 0.2 s. The outer group reaches 1 while the inner stays at 0.5,
    // giving 255 x 0.5, about 128. SetUpdate(true) lets the fade run with the time scale at 0.
    tween::Fade(outer, 1.f, 0.2f).SetUpdate(true);
    Time::SetTimeScale(0);
    Engine::StepFrames(12);
    EXPECT_NEAR(Red(At(Frame(), Px({0, 0}))), 128, 3);
}

TEST_F(Images, SpriteIsDrawnAndNativeSizeComesFromTheArt) {
    // Starts at 10 x 10 so that a width above 10 can only come from SetNativeSize.
    auto* img = Box("coin", {0, 0}, {10, 10});
    img->sprite = "Art/UI/Coin.svg";
    img->SetNativeSize();
    EXPECT_GT(img->rectTransform()->size().x, 10);
    auto f = Frame();
    EXPECT_GT(Lit(f, Px(img->rect().min), Px(img->rect().max)), 50);
    // A missing picture draws the plain colour.
    img->sprite = "Art/UI/none.svg";
    // Blue is the lowest byte of the pixel, hence the mask without a shift below.
    img->color = {0, 0, 1, 1};
    EXPECT_GT(At(Frame(), Px({0, 0})) & 0xFF, 200u);
}

}  // namespace
