// The bulb's faces and its glow.
#include "simulation/items/light_bulb.h"
#include "power_fixture.h"

namespace power_test {
namespace {

using veved::items::LightBulb;

// Calls the bulb's mood methods one after another and checks after each frame that exactly the
// matching face object is active, and whether the glow is on.
TEST_F(PowerTest, TheBulbShowsOneFaceAndKeepsItsGlowOnceHappy) {
    auto* bulb = LoadOne<LightBulb>("LightBulb|0 0 0 1 1|");
    ASSERT_NE(bulb, nullptr);
    engine::Engine::StepFrames(1);
    enum Call { None, Sad, Excited, Happy };
    struct Step {
        Call call;
        const char* face;
        bool glow;
    };
    // The order matters, since one bulb goes through all the steps. The glow is off until the
    // first Happy in the fourth step, then must survive the later Sad and Excited.
    const Step steps[] = {{None, "FaceSad", false},  {Excited, "FaceExcited", false},
                          {Sad, "FaceSad", false},   {Happy, "FaceHappy", true},
                          {Sad, "FaceSad", true},    {Excited, "FaceExcited", true},
                          {Happy, "FaceHappy", true}};
    for (const Step& s : steps) {
        if (s.call == Sad) bulb->ForceSad();
        if (s.call == Excited) bulb->ForceExcited();
        if (s.call == Happy) bulb->ForceHappy();
        engine::Engine::StepFrames(1);
        SCOPED_TRACE(s.face);
        for (auto* f : {bulb->faceSad.Get(), bulb->faceExcited.Get(), bulb->faceHappy.Get()}) {
            ASSERT_NE(f, nullptr);
            // Each face is compared by its object's name, so a second face left on fails too.
            EXPECT_EQ(f->activeSelf(), f->name == s.face) << f->name;
        }
        EXPECT_EQ(bulb->particle->activeSelf(), s.glow);
    }
    EXPECT_EQ(bulb->Serialize(), "");
}

}  // namespace
}  // namespace power_test
