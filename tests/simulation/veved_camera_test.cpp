// The water camera: drops only, shown tinted by the quad that follows the game camera.
#include "engine/render/render_fixture.h"

#include "engine/physics/physics.h"
#include "engine/render/texture_quad.h"
#include "simulation/items/veved_drop.h"
#include "simulation/veved_camera.h"
#include "simulation/water_templates.h"

namespace {

using namespace engine;
using veved::VevedCamera;

// Sets the game camera to skip the drops' layer, so a drop can reach the picture through the water
// quad alone.
class VevedCameraTest : public rt::RenderTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the camera changed below belongs to it.
        RenderTest::SetUp();
        veved::RegisterWaterTemplates();
        camera->cullingMask = ~(1u << Physics::NameToLayer("Veved"));
        camera->backgroundColor = {1, 1, 1, 1};
        // Without gravity the drop stays at the point where the pixels are read.
        Physics::SetGravity({0, 0});
    }
    void TearDown() override {
        // Gravity is a global setting and would otherwise carry over into later tests.
        Physics::ResetSettings();
        RenderTest::TearDown();
    }
};

TEST_F(VevedCameraTest, DropsShowInTheWaterColourAtTheGameCameraView) {
    auto* vc = Templates::Instantiate(VevedCamera::kTemplate)->GetComponent<VevedCamera>();
    auto* drop = Templates::Instantiate(veved::items::VevedDrop::kTemplate);
    drop->SetPosition({0.3f, -0.2f});
    camera->orthographicSize = 1.5f;
    Engine::StepFrames(1);
    EXPECT_EQ(vc->targetCamera->orthographicSize, 1.5f);
    // The orthographic size is half the view height, so 1.5 gives a quad of 3.
    EXPECT_EQ(vc->vevedRenderer->localScale().x, 3.f);

    vc->SetColor({1, 0, 0, 1});
    camera->orthographicSize = 1;
    // The water camera follows the new size during a frame, so one must pass before the picture is
    // taken.
    Engine::StepFrames(1);
    Picture p = Frame();
    EXPECT_TRUE(rt::Near(At(p, {0.3f, -0.2f}), rt::kRed, 60)) << "the drop, in the water colour";
    EXPECT_TRUE(rt::Near(At(p, {-0.5f, 0.5f}), rt::kWhite, 10)) << "no water elsewhere";

    // The game camera alone never draws a drop.
    vc->vevedMaterial->SetEnabled(false);
    // The same point was red a moment ago; with the quad's material off, the white background
    // shows.
    EXPECT_TRUE(rt::Near(At(Frame(), {0.3f, -0.2f}), rt::kWhite, 10));
}

}  // namespace
