/*
 * Puts UI components on small objects, steps the engine by counted frames and reads back what
 * changed. The fixture gives each test a fresh engine, a portrait screen and one canvas, and the
 * tests then compare anchors, clicks, sibling order, particle counts, mesh vertices or rotation.
 * Screen size, time scale and the two safe area settings are global, so a test changes them for
 * every component alive at that moment. Most checks rest on frame counts, with one frame taken as
 * a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "framework/safe_area.h"
#include "framework/spinning_light.h"
#include "framework/touchable.h"
#include "framework/ui_order.h"
#include "framework/unscaled_time_particle_system.h"

namespace {

using engine::Vec2;

// The canvas pointer is raw and refers to an object of the engine, so it is good only from SetUp
// until the reset in TearDown.
class UiComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(540, 960);
        engine::SceneManager::Register("UiTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("UiTest");
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
        // The reference size equals the screen size, so one canvas unit is one pixel and the
        // middle of the screen is (270, 480), the point the tap test presses.
        canvas->referenceResolution = {540, 960};
    }
    void TearDown() override {
        // These two are static and outlive the test. Left set, they would inset the panels of
        // whichever test runs next.
        brisvel::SafeArea::deviceSafeArea = nullptr;
        brisvel::SafeArea::globalSafeAreaPadding = {};
        engine::Screen::SetSize(540, 960);
        engine::Engine::Reset();
    }
    engine::ui::RectTransform* Rect(const char* name, engine::GameObject* parent = nullptr) {
        return engine::ui::CreateRect(name, parent ? parent : canvas->gameObject());
    }
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(UiComponentsTest, SafeAreaFitsAnchorsOnlyWhenTheAreaChanges) {
    auto* rt = Rect("Panel");
    // Both anchors start at the centre, a value no fit to the whole screen gives, so the 0 and 1
    // below can only come from the component.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* safe = rt->gameObject()->AddComponent<brisvel::SafeArea>();
    engine::Engine::StepFrames(1);
    EXPECT_EQ(rt->anchorMin, Vec2(0, 0)) << "no cut-outs: the whole screen";
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));

    // An unchanged area is not applied again.
    rt->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    // The hand-set anchors act as a marker: had the component fitted the panel again, they would
    // be back at 0 and 1.
    engine::Engine::StepFrames(1);
    EXPECT_EQ(rt->anchorMin, Vec2(0.2f, 0.2f));

    // The device turns to landscape with a notch on the left: re-fitted on the next frame.
    engine::Screen::SetSize(960, 540);
    brisvel::SafeArea::deviceSafeArea = [] { return brisvel::ScreenRect{96, 0, 864, 540}; };
    engine::Engine::StepFrames(1);
    // The left inset is 96 / 960 = 0.1. The right edge is 96 + 864 = 960, the full width, so the
    // maximum anchor stays at 1.
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.1f);
    EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.0f);
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
    EXPECT_EQ(safe->lastSafeArea(), (brisvel::ScreenRect{96, 0, 864, 540}));

    // A reserved banner area of 54 px at the bottom pads every panel.
    brisvel::SafeArea::globalSafeAreaPadding = {0, 54, 0, -54};
    // Only the padding has changed, not the screen or the device area, and that alone must cause a
    // new fit. The padding is added field by field: y becomes 0 + 54 and the height 540 - 54 =
    // 486, so the bottom anchor is 54 / 540 = 0.1 and the top one 540 / 540 = 1.
    engine::Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.1f);
    EXPECT_FLOAT_EQ(rt->anchorMax.y, 1.0f);
}

// Counts the clicks that reach it, so a blocked tap shows as an unchanged count.
struct ClickTarget : engine::ui::Graphic, engine::ui::PointerHandler {
    int clicks = 0;
    bool HandlesPress() const override { return true; }
    void OnPointerClick(const engine::ui::PointerEventData&) override { ++clicks; }
};

TEST_F(UiComponentsTest, ActiveTouchableBlocksEverythingBehindIt) {
    auto* button = Rect("Button");
    auto* target = button->gameObject()->AddComponent<ClickTarget>();
    // Created after the button under the same canvas, so it is the later sibling and lies in
    // front. Stretched, it covers the point that is tapped.
    auto* blocker = Rect("Blocker");
    blocker->Stretch();
    blocker->gameObject()->AddComponent<brisvel::Touchable>();

    // Press and release fall on the same point, which makes them a click, and the frames after
    // them let the input be handled.
    auto tap = [] {
        engine::Input::InjectPointerDown({270, 480});
        engine::Input::InjectPointerUp({270, 480});
        engine::Engine::StepFrames(3);
    };
    tap();
    EXPECT_EQ(target->clicks, 0);
    // The second tap is the control: it lands on the button, which proves that the first one
    // missed because of the blocker and not because of the position.
    blocker->gameObject()->SetActive(false);
    tap();
    EXPECT_EQ(target->clicks, 1);
}

TEST_F(UiComponentsTest, UIOrderTakesItsSiblingIndexWhenCreated) {
    auto* parent = Rect("List")->gameObject();
    for (const char* n : {"a", "b", "c"}) Rect(n, parent);
    engine::Templates::Register("Test/Ordered", [](engine::GameObject& root) {
        // Three children exist already, so a plain append would land at index 3. With index 1 the
        // order becomes a, the new object, b, c.
        root.AddComponent<brisvel::UIOrder>()->index = 1;
    });
    auto* made = engine::Templates::Instantiate("Test/Ordered", parent);
    // No frame is stepped before this check, so the object must be in its place by the time
    // Instantiate returns.
    EXPECT_EQ(made->siblingIndex(), 1u);
    EXPECT_EQ(parent->child(0)->name, "a");
    EXPECT_EQ(parent->child(2)->name, "b");
}

TEST_F(UiComponentsTest, UnscaledParticlesKeepMovingWhileTheGameIsPaused) {
    // The two systems differ only in the driver component, so a difference in their particles
    // comes from it alone.
    auto make = [](const char* name, bool unscaled) {
        auto* o = engine::GameObject::Create(name);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        if (unscaled) o->AddComponent<brisvel::UnscaledTimeParticleSystem>();
        return ps;
    };
    auto* plain = make("plain", false);
    auto* realTime = make("realTime", true);
    engine::Time::SetTimeScale(0);
    // Thirty frames pass while game time stands still. The plain system must stay at zero, which
    // also shows that nothing is emitted at the start.
    engine::Engine::StepFrames(30);
    EXPECT_EQ(plain->particleCount(), 0);
    EXPECT_GT(realTime->particleCount(), 0);

    // Disabled, it stops; enabled again, it goes on without a restart.
    auto* driver = realTime->gameObject()->GetComponent<brisvel::UnscaledTimeParticleSystem>();
    driver->SetEnabled(false);
    // Both values are kept because the count alone could stay level while old particles die and
    // new ones are born.
    const int count = realTime->particleCount();
    const float t = realTime->time();
    engine::Engine::StepFrames(10);
    EXPECT_EQ(realTime->particleCount(), count);
    EXPECT_FLOAT_EQ(realTime->time(), t);
    driver->SetEnabled(true);
    engine::Engine::StepFrames(1);
    // A restarted system would stand at one frame's time, far below the t gathered over thirty
    // frames, so a larger value means it went on.
    EXPECT_GT(realTime->time(), t);
}

TEST_F(UiComponentsTest, SpinningLightMeshHasOneFanOfRays) {
    auto* rt = Rect("Light");
    rt->SetSize({200, 100});
    auto* light = rt->gameObject()->AddComponent<brisvel::SpinningLight>();
    light->color = {1, 0.5f, 0, 0.8f};
    light->segmentCount = 30;
    light->lightFactor = 0.1f;
    brisvel::SpinningLight::Mesh mesh;
    light->PopulateMesh(mesh);
    // One centre vertex plus two for each ray gives 1 + 2 * 30 = 61, and one triangle for each ray
    // gives 3 * 30 = 90 indices. Ray i uses vertices 2i + 1 and 2i + 2, so the last index is 60.
    ASSERT_EQ(mesh.vertices.size(), 61u);
    ASSERT_EQ(mesh.indices.size(), 90u);
    EXPECT_EQ(mesh.indices[3 * 29 + 2], 60);
    const auto& c = mesh.vertices[0];
    EXPECT_EQ(c.position, Vec2(0, 0));
    // Channels are rounded, not cut: 0.5 * 255 = 127.5 becomes 128, and 0.8 * 255 = 204.
    EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{255, 128, 0, 204}));
    // Ray 0 points straight up, reaching the ellipse inside the 200 x 100 rectangle.
    EXPECT_NEAR(mesh.vertices[1].position.x, -mesh.vertices[2].position.x, 1e-4);
    // The factor 0.1 is the ray's full angle in radians, so its edges lie 0.05 either side of
    // straight up, on an ellipse with a half height of 50. The outer vertices keep the colour but
    // have alpha 0, so the ray fades towards the rim.
    EXPECT_NEAR(mesh.vertices[1].position.y, 50 * std::cos(0.05f), 1e-3);
    EXPECT_EQ(mesh.vertices[1].a, 0);
    EXPECT_EQ(mesh.vertices[1].r, 255);

    // Rays as wide as their spacing meet their neighbours; narrower ones leave gaps.
    light->lightFactor = 2 * engine::kPi / 30;
    light->PopulateMesh(mesh);
    // Compares the end of each ray with the start of the next, from rays 0 and 1 to rays 28 and
    // 29. The closing pair, 29 and 0, is not compared.
    for (int i = 0; i + 1 < 30; ++i) {
        Vec2 endOfRay = mesh.vertices[2 * i + 2].position;
        Vec2 startOfNext = mesh.vertices[2 * (i + 1) + 1].position;
        EXPECT_NEAR(Vec2::Distance(endOfRay, startOfNext), 0, 1e-3) << i;
    }
}

TEST_F(UiComponentsTest, SpinningLightTurnsAndGrowsOnItsOwnClock) {
    struct Case {
        brisvel::SpinningLight::UpdateType type;
        bool movesWhilePaused;
    };
    for (Case c : {Case{brisvel::SpinningLight::UpdateType::Normal, false},
                   Case{brisvel::SpinningLight::UpdateType::UnscaledTime, true}}) {
        SCOPED_TRACE(int(c.type));
        engine::Time::SetTimeScale(1);
        auto* rt = Rect("Light");
        // The object is inactive while the fields are set, so that its first activation already
        // sees the intro, the clock type and the paused time.
        rt->gameObject()->SetActive(false);
        auto* light = rt->gameObject()->AddComponent<brisvel::SpinningLight>();
        light->updateType = c.type;
        light->velocity = 60;
        light->intro = true;
        light->introDuration = 0.5f;

        engine::Time::SetTimeScale(0);
        rt->gameObject()->SetActive(true);
        // The scale is zero at once on activation, before a frame has run, so the light never
        // flashes at full size.
        EXPECT_EQ(rt->gameObject()->localScale(), Vec2(0, 0));
        // Sixty frames are one second: the 0.5 s intro is over and 60 degrees per second make 60
        // degrees. The tolerance of 3 allows for three frames more or less.
        engine::Engine::StepFrames(60);
        const float turned = rt->gameObject()->localRotation();
        if (c.movesWhilePaused) {
            EXPECT_EQ(rt->gameObject()->localScale(), Vec2(1, 1));
            EXPECT_NEAR(turned, 60.0f, 3.0f);
        } else {
            EXPECT_EQ(rt->gameObject()->localScale(), Vec2(0, 0));
            EXPECT_FLOAT_EQ(turned, 0.0f);
        }

        // On game time: half a second grows it fully and turns it 30 degrees.
        engine::Time::SetTimeScale(1);
        // Switching off and on starts the intro again. The rotation is set to 0 by hand because
        // the unscaled case has already turned by about 60 degrees.
        rt->gameObject()->SetActive(false);
        rt->gameObject()->SetLocalRotation(0);
        rt->gameObject()->SetActive(true);
        // One frame more than the 30 that make half a second, so that rounding in the summed time
        // cannot leave the scale just short of 1. At one degree a frame the turn is 31.
        engine::Engine::StepFrames(31);
        EXPECT_EQ(rt->gameObject()->localScale(), Vec2(1, 1));
        EXPECT_NEAR(rt->gameObject()->localRotation(), 31.0f, 1.5f);

        // Disabled, it stops turning.
        light->SetEnabled(false);
        const float at = rt->gameObject()->localRotation();
        engine::Engine::StepFrames(10);
        EXPECT_FLOAT_EQ(rt->gameObject()->localRotation(), at);
        engine::GameObject::Destroy(rt->gameObject());
        // Gives the engine a frame to finish the removal before the next case builds its own
        // light.
        engine::Engine::StepFrames(1);
    }
}

}  // namespace
