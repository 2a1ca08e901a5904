// The home screen's event banners: shown only inside their event's window while it is not
// completed, refreshed only when asked, and their time-left and progress texts.
#include <gtest/gtest.h>

#include <string>

#include "economy/game_clock.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "events/events.h"
#include "framework/localization.h"
#include "harness/fresh_run.h"
#include "menus/widgets/panel_event_promo.h"
#include "platform/culture.h"

namespace {

using engine::GameObject;
using veved::Events;
using veved::GameClock;
using veved::PanelEventPromo;

// The bounds of the winter event's window, 31 days apart. They have to agree with the event's own
// entry, since the tests step one second outside on either side.
constexpr int64_t kWinterStart = 1575936000;
constexpr int64_t kWinterFinish = 1578614400;

// Time here is the member `now`. A test moves the clock by assigning to it, and the banners see
// the change when they next read the time or are refreshed.
class EventPromoTest : public testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        // The lambda reads `now` through the fixture on each call, so an assignment works at once.
        // It must be removed in TearDown, because the fixture is gone afterwards.
        GameClock::SetForTests([this] { return now; });
        // Runs after the clock is set, so the events never start out on the real time.
        Events::Init();
    }
    void TearDown() override {
        GameClock::SetForTests(nullptr);
        // Undoes the German format set by the last test, which would otherwise change the number
        // texts of the tests after it.
        platform::Culture::SetDevice("C");
        engine::Engine::Reset();
    }

    // A banner with both texts, started on the next frame.
    PanelEventPromo* Banner(const std::string& id, const std::string& variable = "level") {
        auto* go = GameObject::Create("PanelEventPromo");
        auto* banner = go->AddComponent<PanelEventPromo>();
        // The id and the variable are filled in before the frame below, in which the banner starts
        // and reads them.
        banner->id = id;
        banner->progressVariableName = variable;
        banner->timerText = GameObject::Create("Timer", go)->AddComponent<engine::ui::Text>();
        banner->progressText = GameObject::Create("Progress", go)->AddComponent<engine::ui::Text>();
        engine::Engine::StepFrames(1);
        return banner;
    }
    static bool Shown(PanelEventPromo* b) { return b->gameObject()->activeSelf(); }

    // By default 100 seconds into the window, so a test that sets no time finds the winter event
    // open.
    int64_t now = kWinterStart + 100;
};

TEST_F(EventPromoTest, VisibleOnlyInsideTheWindowAndUntilCompletedAtEachRefresh) {
    // One second before the window opens, the banner hides at its start.
    now = kWinterStart - 1;
    auto* early = Banner("winter2019");
    EXPECT_FALSE(Shown(early));

    now = kWinterStart + 100;
    auto* banner = Banner("winter2019");
    EXPECT_TRUE(Shown(banner));
    // The first banner started too early and is asked again now that the window is open; a banner
    // once hidden can come back.
    early->UpdateVisibility();
    EXPECT_TRUE(Shown(early));

    // The end passes: the banner stays until the next refresh, reading zero meanwhile.
    now = kWinterFinish + 1;
    // A plain frame updates the text but not the visibility. The time left is -1 by now and reads
    // as zero.
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(banner->timerText->text, "00:00:00");
    banner->UpdateVisibility();
    EXPECT_FALSE(Shown(banner));

    // The tenth level completes the event, and its banner hides for good.
    now = kWinterStart + 100;
    // Time goes back inside the window first, so the hiding checked at the end can come only from
    // the completed event.
    banner->UpdateVisibility();
    ASSERT_TRUE(Shown(banner));
    // The target is ten levels, so ten steps of 1 complete the event exactly.
    for (int i = 0; i < 10; ++i) Events::IncrementProgress("winter2019", "level", 1, true);
    ASSERT_TRUE(Events::IsCompleted("winter2019"));
    banner->UpdateVisibility();
    EXPECT_FALSE(Shown(banner));
}

TEST_F(EventPromoTest, UnknownIdsHideAndAnEmptyIdLeavesTheBannerAlone) {
    auto* unknown = Banner("no_such_event");
    EXPECT_FALSE(Shown(unknown));
    // Compares addresses: an unknown id falls back to the very object kept for the dummy event, so
    // the pointer is not null.
    EXPECT_EQ(unknown->eventItem, &Events::GetEvent("dummy_event"));

    auto* blank = Banner("");
    // With an empty id the banner looks up no event, so it stays visible, keeps a null item and
    // writes nothing to its timer.
    EXPECT_TRUE(Shown(blank));
    EXPECT_EQ(blank->eventItem, nullptr);
    EXPECT_EQ(blank->timerText->text, "");
}

TEST_F(EventPromoTest, TheTimerShowsDaysFromADayOnElseHoursMinutesSeconds) {
    const std::string oneDay = brisvel::Localization::GetText("days_left", {{"0", "1"}});
    // Makes sure a real text came back and not the key itself; otherwise the rows below could
    // agree without saying anything about the wording.
    ASSERT_NE(oneDay, "days_left");
    // Whole days are rounded down: 90,000 seconds is a day and an hour and reads as one day, and 2
    // days 23 hours reads as two. One second under a day, 86,399, changes over to the clock form,
    // and a negative rest reads as zero.
    struct Row {
        int64_t left;
        std::string shown;
    } rows[] = {
        {90'000, oneDay},
        {86'400, oneDay},
        {2 * 86'400 + 23 * 3600, brisvel::Localization::GetText("days_left", {{"0", "2"}})},
        {86'399, "23:59:59"},
        {3'605, "01:00:05"},
        {599, "00:09:59"},
        {0, "00:00:00"},
        {-5, "00:00:00"},
    };
    for (const Row& r : rows) EXPECT_EQ(PanelEventPromo::TimerText(r.left), r.shown) << r.left;

    // On the banner, from the event's own clock.
    now = kWinterFinish - 3'605;
    // 3605 seconds before the end is one hour and five seconds.
    auto* banner = Banner("winter2019");
    EXPECT_EQ(banner->timerText->text, "01:00:05");
}

TEST_F(EventPromoTest, ProgressReadsAgainstTheTargetInTheDeviceFormat) {
    auto* banner = Banner("winter2019");
    EXPECT_EQ(banner->progressText->text, "0/10");
    for (int i = 0; i < 3; ++i) Events::IncrementProgress("winter2019", "level", 1, true);
    // The progress text follows on the next frame, without a call to UpdateVisibility.
    engine::Engine::StepFrames(1);
    EXPECT_EQ(banner->progressText->text, "3/10");

    platform::Culture::SetDevice("de_DE.UTF-8");
    // The decimal sign comes from the device's culture, so 2.5 is written with a comma, while the
    // whole target of 75 has no decimals.
    EXPECT_EQ(PanelEventPromo::ProgressText(2.5f, 75), "2,5/75");
}

}  // namespace
