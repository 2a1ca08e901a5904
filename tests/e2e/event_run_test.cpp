// Each seasonal event played as a person would find it today: opened through the
// live-operations file, its banner tapped on the classic home screen, Play in its popup, its
// first level won by the level's first hint, and the event's progress moved. An event whose
// mode is not in the game yet is skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "events/events.h"
#include "harness/ui_driver.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_popup_scenes.h"
#include "menus/scene_names.h"
#include "menus/settings/tos_controller.h"
#include "modes/flow_table.h"
#include "platform/files.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::Events;
using veved::event_popup::PopupSettings;

class EventRunTest : public SessionTest, public testing::WithParamInterface<PopupSettings> {
protected:
    static bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

TEST_P(EventRunTest, OpenedThroughLiveOpsBannerPopupPlayAndAWonFirstLevel) {
    const PopupSettings& p = GetParam();
    if (!veved::flows::FlowTable::MakeFlow(p.gameClass))
        GTEST_SKIP() << p.gameClass << " has no mode in the game yet";

    // A player past level 1 on the classic home screen, the event opened now.
    veved::MainController::playAtStart = false;
    SecurePrefs::SetInt(veved::AppController::GetLevelPrefsKey("main", "1"), 3);
    SecurePrefs::SetBool(veved::TOSController::PrefsTosAccepted, true);
    std::ofstream(platform::Files::PersistentDataPath() + "/live_ops.json")
        << R"({"events_open": [")" << p.eventId << R"("]})";
    Launch();
    const std::string banner = std::string("PanelEventPromo_") + p.eventId;
    ASSERT_TRUE(
        Until([&] { return harness::FindPath(banner) && !veved::PanelFade::IsFading(); }, 20 * 60));
    Frames(30);

    ASSERT_TRUE(harness::TapPath(banner));
    ASSERT_TRUE(Until([] { return veved::EventChallengeController::Instance() != nullptr; }, 10));
    Frames(15);  // the window's punch
    ASSERT_TRUE(harness::TapPath(std::string(p.sceneName) + "/Window/ButtonPlay"));
    ASSERT_TRUE(Until(
        [&] {
            return Game() && Level() && veved::GameController::selectedGameClass == p.gameClass &&
                   Game()->CurrentLevel() == 1 && !veved::PanelFade::IsFading();
        },
        10 * 60));
    EXPECT_FALSE(engine::SceneManager::IsLoaded(p.sceneName)) << "Play closes the popup";
    EXPECT_FALSE(veved::MainController::Instance()->canvas.Get()->activeSelf())
        << "the home screen's menu is put away, so the stroke reaches the level";
    Frames(10);

    Stroke(FirstHint());
    ASSERT_TRUE(Until([] { return Game()->IsCompleted(); }, 30 * 60));
    const auto& event = Events::GetEvent(p.eventId);
    EXPECT_TRUE(Until([&] { return event.GetProgress("level") >= 1; }, 10 * 60));
    EXPECT_EQ(event.GetProgress("level"), 1);
}

INSTANTIATE_TEST_SUITE_P(EachEvent, EventRunTest, testing::ValuesIn(veved::event_popup::Popups()),
                         [](const testing::TestParamInfo<PopupSettings>& info) {
                             return std::string(info.param.eventId);
                         });

}  // namespace
}  // namespace session_test
