// The main level screen as a player uses it: its home and retry buttons, tapped by path.
#include "engine/core/handle.h"
#include "harness/ui_driver.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using veved::GameController;

class MainLevelScreenTest : public SessionTest {
protected:
    // Frames until a session other than `old` runs with the fade over (at most 3 s).
    static GameController* NextSession(const engine::Ref<GameController>& old) {
        for (int i = 0; i < 180; ++i) {
            auto* game = GameController::Instance();
            if (game && !old.Get() && !veved::PanelFade::IsFading()) return game;
            engine::Engine::StepFrames(1);
        }
        return nullptr;
    }
};

TEST_F(MainLevelScreenTest, RetryAndHomeReloadTheLevelBehindTheFade) {
    struct Row {
        const char* button;
        int retriesAfter;  // the retry counter that the next session sees
    } rows[] = {{"PanelGame/ButtonRetry", 1}, {"PanelGame/ButtonHome", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        harness::FreshRun();
        ASSERT_TRUE(harness::StartGame("main", 3));
        engine::Ref<GameController> before = GameController::Instance();

        ASSERT_TRUE(harness::TapPath(row.button));
        EXPECT_TRUE(veved::PanelFade::IsFading()) << "the tap covers the screen";
        GameController* after = NextSession(before);
        ASSERT_TRUE(after) << "a new session starts once the old level is gone";
        EXPECT_EQ(after->CurrentLevel(), 3) << "home plays the current main level again";
        EXPECT_EQ(veved::flows::MainFlowView::retryCount, row.retriesAfter);
    }
}

TEST_F(MainLevelScreenTest, TapsIntoNothingAreReported) {
    ASSERT_TRUE(harness::StartGame("main", 1));
    EXPECT_FALSE(harness::TapPath("PanelGame/NoSuchButton"));
    EXPECT_FALSE(harness::TapPath("ButtonRetry/PanelGame")) << "the path is read top down";
    EXPECT_TRUE(harness::FindPath("ButtonRetry")) << "a lone name matches at any depth";
}

}  // namespace
}  // namespace session_test
