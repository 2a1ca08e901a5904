// The developer panel of development builds: opened by its key on a main level, it solves the
// level with water in every glass, then goes on; its variant switches replay the level.
#include <SDL2/SDL_keycode.h>

#include "engine/ui/button.h"
#include "harness/ui_driver.h"
#include "menus/panel_debug.h"
#include "services/moxo_controller.h"
#include "support/session_fixture.h"

// A release build has no developer panel to test.
#if VEVED_DEV_PANEL
namespace session_test {
namespace {

using veved::flows::MainFlowView;

// Opens the developer panel by its key on main level 2, presses its buttons and checks the effect
// on the level, the view and the run. The helpers walk from Game() to its MainFlowView and on to
// panelDebug, giving null at the first missing link. They look everything up afresh on each call,
// as a change of level replaces the screen.
class DevPanelTest : public SessionTest {
protected:
    static MainFlowView* View() {
        return Game() ? dynamic_cast<MainFlowView*>(Game()->View()) : nullptr;
    }
    static engine::GameObject* Panel() {
        auto* v = View();
        return v ? v->panelDebug.Get() : nullptr;
    }
    static void OpenPanel() {
        engine::Input::InjectKey(veved::PanelDebug::kOpenKey);
        Frames(3);
    }
};

TEST_F(DevPanelTest, TheKeyOpensItAndTheFirstPressSolvesTheSecondGoesOn) {
    Play(2);
    // Later lines dereference Panel() directly, so a missing panel has to stop the test here.
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->activeSelf()) << "hidden until asked for";
    engine::Input::InjectKey(SDLK_SPACE);
    Frames(2);
    EXPECT_FALSE(Panel()->activeSelf()) << "the space bar is not its key";
    OpenPanel();
    ASSERT_TRUE(Panel()->activeSelf()) << "kept open on the main screen";

    ASSERT_TRUE(harness::TapPath("PanelDebug/ButtonSkip"));
    EXPECT_TRUE(View()->skipped);
    EXPECT_TRUE(Level()->IsSimulated());
    EXPECT_FALSE(moxo::MoxoController::IsInputEnabled());
    EXPECT_TRUE(Panel()->activeSelf()) << "stays for the second press";

    auto* panel = Panel()->GetComponent<veved::PanelDebug>();
    // Empties once the old level's controller is gone, which tells the next level from this one.
    engine::Ref<veved::GameController> before = Game();
    // Input was switched off by the first press, so the second is a direct call and not a tap.
    panel->SkipLevel();
    EXPECT_FALSE(Panel()->activeSelf()) << "the second press closes it";
    // Waits at most 240 frames for the old controller to go and a new one to stand.
    for (int i = 0; i < 240 && (before.Get() || !Game()); ++i) Frames(1);
    ASSERT_TRUE(Game());
    EXPECT_EQ(Game()->CurrentLevel(), 3);
}

TEST_F(DevPanelTest, AVariantSwitchReplaysTheLevelAndGreysItsButton) {
    Play(2);
    OpenPanel();
    ASSERT_TRUE(harness::TapPath("PanelDebug/ButtonVariantB"));
    EXPECT_EQ(brisvel::RemoteVars::Get<std::string>("levelVariant"), "b");
    EXPECT_EQ(MainFlowView::retryCount, 1) << "the level is played again";
    auto* view = View();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->panelDebugButtons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* button =
            view->panelDebugButtons[i].Get()->gameObject()->GetComponent<engine::ui::Button>();
        // Index 1 is variant B, the one just chosen; the other two must stay pressable.
        EXPECT_EQ(button->interactable, i != 1) << i;
    }
}

}  // namespace
}  // namespace session_test
#endif
