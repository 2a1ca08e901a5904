// Every picture the catalogue names is in the assets, and a level's glass, pencil and water
// wear the items in use.
#include <gtest/gtest.h>

#include <string>

#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics/ink_ui.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "simulation/drawing/rainbow_ui.h"
#include "simulation/items/glass.h"
#include "simulation/veved_camera.h"
#include "support/session_fixture.h"

namespace {

using Type = veved::Cosmetics::Type;
using veved::Cosmetics;

TEST(CosmeticArt, EveryNamedPictureExists) {
    int checked = 0;
    // Expects rather than asserts, so one run names every missing picture. The counter guards
    // against a loop that found nothing to check.
    auto expect = [&](const std::string& path) {
        EXPECT_TRUE(engine::Resources::Exists(path)) << path;
        ++checked;
    };
    for (const auto& g : Cosmetics::allGlasses()) {
        expect(g.LoadGlassSprite());
        expect(g.LoadFaceSadSprite());
        expect(g.LoadFaceHappySprite());
        expect(g.LoadFaceExcitedSprite());
        for (const auto& frame : g.LoadFaceEatingSprites()) expect(frame);
    }
    for (const auto& p : Cosmetics::allPencils()) expect(p.LoadSprite());
    for (const auto& w : Cosmetics::allWaters()) expect(veved::VevedSwatchArt(w.id));
    for (const auto& i : Cosmetics::allInks()) expect(veved::InkSwatchArt(i.id));
    // Four fixed pictures for each of 47 glasses, 2 eating frames over all the glasses together,
    // 40 pencils, 46 waters and 8 inks: 284. Adding an item to the catalogue means changing its
    // term here.
    EXPECT_EQ(checked, 47 * 4 + 2 + 40 + 46 + 8);
    // An unknown water id falls back to the picture of veved-01.
    EXPECT_EQ(veved::VevedSwatchArt("nope"), veved::VevedSwatchArt("veved-01"));
}

// Gives these tests a suite name of their own on top of the session helpers such as Play and
// Level.
class CosmeticLooksTest : public session_test::SessionTest {};

TEST_F(CosmeticLooksTest, ALevelWearsTheItemsInUse) {
    // A store past its first start owns the default items (the game's start-up grants them).
    for (Type t : {Type::Glass, Type::Pencil, Type::Veved})
        Cosmetics::UnlockItem(t, Cosmetics::GetItem(t, "").id, "", false);
    // The items are put in use before Play, so the level is dressed in them as it loads.
    for (auto [type, id] : {std::pair{Type::Glass, "glass-02"},
                            {Type::Pencil, "pencil-05"},
                            {Type::Veved, "veved-05"}}) {
        Cosmetics::UnlockItem(type, id, "", false);
        Cosmetics::UseItem(type, id, false);
    }
    Play(1);
    // The cast gives null for any other kind of flow, hence the assertion before glasses is read.
    auto* flow = dynamic_cast<veved::flows::MainFlow*>(Level()->Flow());
    ASSERT_TRUE(flow);
    ASSERT_FALSE(flow->glasses.empty());
    veved::items::Glass* glass = flow->glasses[0].Get();
    const veved::CosmeticGlass& skin = Cosmetics::GetGlass("glass-02");
    EXPECT_EQ(glass->glass->sprite, skin.LoadGlassSprite());
    // Compared with a written-out colour rather than skin.color, so a changed catalogue value
    // shows up too.
    EXPECT_EQ(glass->glass->color, Cosmetics::HexToColor("#b56d29"));
    EXPECT_EQ(glass->face->sprite, skin.LoadFaceSadSprite());
    // The level starts with the sad face on view; the happy one is only held by the glass at this
    // point.
    EXPECT_EQ(glass->faceHappy, skin.LoadFaceHappySprite());
    auto* dc = veved::DrawController::Instance();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->pencil->sprite, Cosmetics::GetPencil("pencil-05").LoadSprite());
    // The water's colour is checked on the camera, not on the drops.
    EXPECT_EQ(veved::VevedCamera::Instance()->color(), Cosmetics::GetVeved("veved-05").color);
}

}  // namespace

namespace {

// Runs without a fixture, so it clears the engine itself before and after, and wires the swatch's
// parts by hand.
TEST(InkSwatch, ShowsTheRainbowOrTheTintedLiquidWithItsShine) {
    harness::FreshRun();
    auto* root = engine::GameObject::Create("Ink");
    auto* swatch = root->AddComponent<veved::InkUI>();
    auto* liquid = engine::GameObject::Create("Liquid", root)->AddComponent<engine::ui::Image>();
    auto* rainbow = engine::GameObject::Create("Rainbow", root)->AddComponent<veved::RainbowUI>();
    auto* shine = engine::GameObject::Create("Shine", root);
    swatch->liquid = liquid;
    swatch->rainbow = rainbow;
    swatch->shine = shine;
    struct Case {
        const char* id;
        bool rainbow, shine;
        const char* colour;  // of a shown liquid
    } cases[] = {{"ink-rainbow", true, false, nullptr},
                 {"ink-shiny-pink", false, true, "#ff698c"},
                 {"ink-bright-red", false, false, "#de2122"},
                 {"no-such-ink", false, false, "#000000"}};
    // One swatch goes through the cases in turn, so each Init must also undo the last: the pink
    // ink hides the rainbow, and the red one turns the shine off. An unknown id gives a plain
    // black liquid.
    for (const Case& c : cases) {
        swatch->Init(c.id);
        EXPECT_EQ(rainbow->gameObject()->activeSelf(), c.rainbow) << c.id;
        EXPECT_EQ(liquid->gameObject()->activeSelf(), !c.rainbow) << c.id;
        EXPECT_EQ(shine->activeSelf(), c.shine) << c.id;
        if (c.colour) {
            EXPECT_EQ(liquid->color, Cosmetics::HexToColor(c.colour)) << c.id;
        }
    }
    engine::Engine::Reset();
}

}  // namespace
