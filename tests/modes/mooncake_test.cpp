// The Mooncake event's days: the rule with its mooncakes, the stars and the ink gauge, what a
// result writes (days, stamps, the grand prize once) and saves, the result's way on with its
// 24-hour wait, the event's look given back on leaving, and the tutorial line of day 1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "events/events.h"
#include "framework/localization.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/flows/mooncake_flow.h"
#include "modes/views/mooncake_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/ice.h"
#include "simulation/items/metadata.h"
#include "simulation/items/mooncake.h"
#include "simulation/items/pipe.h"
#include "simulation/items/tutorial_mooncake.h"
#include "simulation/level_controller.h"
#include "simulation/veved_camera.h"
#include "support/game_test.h"

namespace {

using veved::Cosmetics;
using veved::DrawController;
using veved::Events;
using veved::GameClock;
using veved::flows::BaseFlow;
using veved::flows::MooncakeFlow;
using veved::flows::MooncakeFlowView;
using veved::items::Mooncake;

// Plays days of the event against a clock that the tests move by hand, and checks the verdicts,
// the progress written and the buttons offered afterwards. Some tests set the state of cakes,
// pipes or ink directly and ask the flow for its answer. Others draw the level's own hint, let the
// simulation run to its end and then read the view. Progress set up as a starting point is written
// before the day starts. The results are read back through the same event object that the game
// writes to.
constexpr int64_t kNow = 1'900'000'000;  // Unix seconds
// The same moment in the form the saved timestamp uses: Unix seconds with the clock's epoch offset
// added. The unit is still seconds, so 5000 s later is this plus 5000.
constexpr int64_t kNowTicks = kNow + GameClock::kUnixEpochTickSeconds;

class MooncakeTest : public game_test::GameTest {
protected:
    void SetUp() override {
        game_test::GameTest::SetUp();
        now = kNow;
        // The function reads the member on each call, so a test moves the game's time just by
        // changing now, even in the middle of a level.
        GameClock::SetForTests([this] { return now; });
    }
    void TearDown() override {
        // The installed function holds a pointer to this fixture, so it is taken out before the
        // fixture goes away.
        GameClock::SetForTests(nullptr);
        game_test::GameTest::TearDown();
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    // Null when no level is loaded and also when the loaded level runs another mode's flow.
    static MooncakeFlow* Flow() {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<MooncakeFlow*>(level->Flow()) : nullptr;
    }
    static MooncakeFlowView* View() {
        return Game() ? dynamic_cast<MooncakeFlowView*>(Game()->View()) : nullptr;
    }
    static const veved::EventItem& Event() { return Events::GetEvent("mooncake2019"); }
    // The condition is tested before the first step and once more after the last, so one that
    // comes true on the final frame still counts. The default limit is 20 s at 60 frames a second.
    static bool Until(const std::function<bool()>& done, int frames = 20 * 60) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Start(int64_t day) {
        ASSERT_TRUE(harness::StartGame("mooncake2019", day));
        ASSERT_TRUE(Flow());
        ASSERT_TRUE(View());
        // The counter is cleared and the hook added only once the level is up, so saves counts
        // what the day itself saves and nothing from the start.
        saves = 0;
        moxo::MoxoController::Instance()->onBeforeSaveProgress.Add([this] { ++saves; });
    }
    // Takes world points and gives each its own frame, so the game sees the press, every move and
    // the release as separate input. The release repeats the last point and adds no length.
    static void Stroke(const std::vector<engine::Vec2>& world) {
        auto px = [](engine::Vec2 p) { return engine::Camera::main()->WorldToScreenPoint(p); };
        engine::Input::InjectPointerDown(px(world.front()));
        Frames(1);
        for (size_t i = 1; i < world.size(); ++i) {
            engine::Input::InjectPointerMove(px(world[i]));
            Frames(1);
        }
        engine::Input::InjectPointerUp(px(world.back()));
        Frames(1);
    }
    static std::vector<engine::Vec2> Hint() {
        const auto& h = veved::LevelController::Instance()->Metadata()->data.hints.front();
        std::vector<engine::Vec2> corners, out;
        // The hint's points are local to it: each is turned by the hint's rotation first and then
        // shifted by its position.
        for (engine::Vec2 p : h.points)
            corners.push_back(engine::Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
        out.push_back(corners.front());
        // Long edges are cut into steps of about 0.2 units so that the stroke follows the line. An
        // edge of 0.9 gives 4.5, cut to 4 steps of 0.225; one of 0.1 gives 0, raised to 1 so that
        // its end is still reached. Steps count from 1 because the edge's start is already in the
        // list.
        for (size_t i = 1; i < corners.size(); ++i) {
            const int n =
                std::max(1, int(engine::Vec2::Distance(corners[i - 1], corners[i]) / 0.2f));
            for (int k = 1; k <= n; ++k)
                out.push_back(engine::Vec2::Lerp(corners[i - 1], corners[i], float(k) / float(n)));
        }
        return out;
    }
    // Draws the day's hint and waits for the result to finish.
    void WinByHint() {
        Stroke(Hint());
        // Either ending stops the wait, so a lost attempt fails at the next line instead of
        // running out the 40 s.
        ASSERT_TRUE(Until([] { return Game()->IsCompleted() || Game()->IsRetrying(); }, 40 * 60));
        ASSERT_TRUE(Game()->IsCompleted());
        // The level counts as completed before the view has finished its result, and the buttons
        // are settled only when resultDone is set.
        ASSERT_TRUE(Until([] { return View() && View()->resultDone; }));
    }

    int64_t now = kNow;
    int saves = 0;
};

TEST_F(MooncakeTest, StarsAndTheInkGaugeFollowTheInkLeftAndNeverShowANumberThatIsNotOne) {
    Start(2);
    auto* meta = veved::LevelController::Instance()->Metadata();
    auto* dc = DrawController::Instance();
    struct Case {
        float budget, used;
        int stars;
        const char* percent;
    } cases[] = {
        {10, 0, 3, "100%"},   {10, 3.3f, 3, "67%"}, {10, 3.5f, 2, "65%"}, {10, 6.6f, 2, "34%"},
        {10, 6.8f, 1, "32%"}, {10, 14, 1, "0%"},    {200, 103, 2, "48%"},  // 48.5 % to the even
        {200, 101, 2, "50%"},                                              // 49.5 % to the even
        {0, 0, 1, "0%"},      {0, 2, 1, "0%"},      {-5, 1, 1, "0%"},
    };
    // The stars are worked out from the ink at the moment of the call, while the label, the gauge
    // and the star marks need a frame to follow. The third star goes between 67% and 65% left and
    // the second between 34% and 32%. The last star stays even with the budget overspent or zero.
    for (const Case& c : cases) {
        meta->data.ink = c.budget;
        dc->inkUsed = c.used;
        EXPECT_EQ(Flow()->GetStarReceived(), c.stars) << c.budget << " " << c.used;
        Frames(1);
        EXPECT_EQ(View()->inkText->text, c.percent) << c.budget << " " << c.used;
        const float value = View()->ink->value();
        // A budget of 0 with nothing used would be 0 / 0, so the gauge is checked to be a real
        // number and not below zero.
        EXPECT_TRUE(std::isfinite(value) && value >= 0) << c.budget << " " << c.used;
        int shown = 0;
        for (auto& s : View()->inkStars) shown += s->gameObject()->activeSelf();
        EXPECT_EQ(shown, c.stars);
    }
}

TEST_F(MooncakeTest, AMooncakeMustBeEatenAndAFallenOneLosesEvenWithEveryGlassSmiling) {
    Start(2);
    MooncakeFlow* flow = Flow();
    ASSERT_EQ(flow->mooncakes.size(), 1u);
    ASSERT_FALSE(flow->glasses.empty());
    // Every glass smiles and every pipe is empty, so the cake alone decides the answer in the
    // cases below.
    for (auto& g : flow->glasses) g->ForceSmile();
    for (auto& p : flow->pipes) p->vevedCount = 0;
    Mooncake* cake = flow->mooncakes.front().Get();

    struct Case {
        Mooncake::State state;
        BaseFlow::State answer;
    } cases[] = {
        {Mooncake::State::Idle, BaseFlow::State::Failed},  // the water has stopped
        {Mooncake::State::Fallen, BaseFlow::State::Failed},
        {Mooncake::State::Eaten, BaseFlow::State::Completed},
    };
    for (const Case& c : cases) {
        cake->state = c.state;
        const int32_t before = MooncakeFlowView::retryCount;
        EXPECT_EQ(flow->OnUpdate(), c.answer) << int(c.state);
        // A failure raises the counter by exactly one and a completion leaves it alone; the
        // comparison reads true as 1 and false as 0.
        EXPECT_EQ(MooncakeFlowView::retryCount - before, c.answer == BaseFlow::State::Failed);
    }
    // Water still to come keeps an uneaten cake in play; a fallen one loses at once.
    flow->pipes.front()->vevedCount = 10;
    cake->state = Mooncake::State::Idle;
    EXPECT_EQ(flow->OnUpdate(), BaseFlow::State::Progress);
    cake->state = Mooncake::State::Fallen;
    EXPECT_EQ(flow->OnUpdate(), BaseFlow::State::Failed);
}

TEST_F(MooncakeTest, AResultWritesTheDayAndItsStampsAndSavesAtOnce) {
    Start(1);
    const veved::EventItem& e = Event();
    // Starts as true so that the check below proves RecordDay writes the answer itself when no
    // prize is paid.
    bool paid = true;
    // A first completion with 2 stars, saved with what it wrote.
    int64_t savedStamps = -1;
    // Reads the stamps at the moment of saving. A save made before the stamps were written would
    // show here as something other than 2.
    moxo::MoxoController::Instance()->onBeforeSaveProgress.Add(
        [&] { savedStamps = int64_t(e.GetProgress("stamp")); });
    EXPECT_EQ(MooncakeFlowView::RecordDay(e, 1, 2, &paid), 2);
    EXPECT_FALSE(paid);
    EXPECT_EQ(e.GetProgress("level"), 1);
    EXPECT_EQ(e.GetProgressLong("timestamp"), kNowTicks);
    EXPECT_EQ(e.GetProgressLong("level_1"), 2);
    EXPECT_EQ(e.GetProgress("stamp"), 2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedStamps, 2);

    // Later replays: a better one adds the difference, a worse one changes nothing; neither
    // moves the time of the highest day.
    now += 5000;
    // The value returned is the best result kept for the day, so the 1-star replay answers 3 as
    // well. The stamps go from 2 to 3, by the one star gained.
    EXPECT_EQ(MooncakeFlowView::RecordDay(e, 1, 3, &paid), 3);
    EXPECT_EQ(MooncakeFlowView::RecordDay(e, 1, 1, &paid), 3);
    EXPECT_EQ(e.GetProgressLong("level_1"), 3);
    EXPECT_EQ(e.GetProgress("stamp"), 3);
    EXPECT_EQ(e.GetProgressLong("timestamp"), kNowTicks);
    // One save for each of the three results so far, including the replay that changed nothing.
    EXPECT_EQ(saves, 3);

    // Day 2 is new: the highest day and its time move; day 1 replayed after it leaves them.
    EXPECT_EQ(MooncakeFlowView::RecordDay(e, 2, 1, &paid), 1);
    EXPECT_EQ(e.GetProgress("level"), 2);
    EXPECT_EQ(e.GetProgressLong("timestamp"), kNowTicks + 5000);
    now += 100;
    // Equals day 1's best, so no stamp is added: 3 from day 1 and 1 from day 2 make the 4 below.
    MooncakeFlowView::RecordDay(e, 1, 3, &paid);
    EXPECT_EQ(e.GetProgress("level"), 2);
    EXPECT_EQ(e.GetProgressLong("timestamp"), kNowTicks + 5000);
    EXPECT_EQ(e.GetProgress("stamp"), 4);
}

TEST_F(MooncakeTest, TheGrandPrizeIsPaidOnceWhenTheStampsReach75) {
    Start(1);
    const veved::EventItem& e = Event();
    const std::vector<std::pair<Cosmetics::Type, const char*>> prize = {
        {Cosmetics::Type::Pencil, "pencil-mooncake-boy"},
        {Cosmetics::Type::Veved, "veved-mooncake-boy"},
        {Cosmetics::Type::Glass, "glass-mooncake-boy"},
        {Cosmetics::Type::Pencil, "pencil-mooncake-girl"},
        {Cosmetics::Type::Veved, "veved-mooncake-girl"},
        {Cosmetics::Type::Glass, "glass-mooncake-girl"},
        {Cosmetics::Type::Pencil, "pencil-mooncake-goddess"},
        {Cosmetics::Type::Veved, "veved-mooncake-goddess"},
        {Cosmetics::Type::Glass, "glass-mooncake-goddess"}};
    // Every player holds these; the prize is their badges and the goddess set put on.
    for (auto& [type, id] : prize) ASSERT_FALSE(Cosmetics::IsBadgeEnabled(type, id)) << id;

    // Three stars take the stamps from 73 to 76, past 75 without landing on it, so the prize must
    // go by reaching or passing the mark.
    e.SetProgress("stamp", 73, false);
    bool claimedWhenSaved = false;
    moxo::MoxoController::Instance()->onBeforeSaveProgress.Add(
        [&] { claimedWhenSaved = e.GetProgressLong("claimed") == 1; });
    bool paid = false;
    MooncakeFlowView::RecordDay(e, 25, 3, &paid);
    EXPECT_TRUE(paid);
    EXPECT_EQ(e.GetProgress("stamp"), 76);
    EXPECT_EQ(e.GetProgressLong("claimed"), 1);
    EXPECT_TRUE(e.IsCompleted());
    EXPECT_TRUE(claimedWhenSaved) << "the prize is in the save made by the result";
    for (auto& [type, id] : prize) {
        EXPECT_TRUE(Cosmetics::HasItem(type, id)) << id;
        // The goddess set is put on, which clears its badges; the others keep theirs.
        const bool goddess = std::string(id).find("goddess") != std::string::npos;
        EXPECT_EQ(Cosmetics::IsBadgeEnabled(type, id), !goddess) << id;
    }
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-mooncake-goddess");
    EXPECT_EQ(Cosmetics::GetUsedVeved().id, "veved-mooncake-goddess");
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-mooncake-goddess");

    // Further stamps pay nothing more, even with the equipped items changed in between.
    Cosmetics::UseItem(Cosmetics::Type::Glass, "glass-mooncake-boy");
    // Stamps go on adding up after the prize, 76 + 2 + 2 = 80, but the claimed mark stops a second
    // payment. A second one would also put the goddess glass back on, which the last check would
    // catch.
    MooncakeFlowView::RecordDay(e, 26, 2, &paid);
    EXPECT_FALSE(paid);
    MooncakeFlowView::RecordDay(e, 27, 2, &paid);
    EXPECT_FALSE(paid);
    EXPECT_EQ(e.GetProgress("stamp"), 80);
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-mooncake-boy");
}

TEST_F(MooncakeTest, TheResultThatPaysTheGrandPrizeWaitsForItsWindowToClose) {
    Event().SetProgress("stamp", 73, false);
    Start(2);
    // WinByHint is not used here because it waits for resultDone, and that stays false until the
    // prize window is closed.
    Stroke(Hint());
    ASSERT_TRUE(Until([] { return Game()->IsCompleted() || Game()->IsRetrying(); }, 40 * 60));
    ASSERT_TRUE(Game()->IsCompleted());
    MooncakeFlowView* view = View();
    ASSERT_TRUE(Until([&] { return view->windowCompleteCanvas->activeSelf(); }));
    EXPECT_TRUE(view->grandPrizePaid);
    EXPECT_EQ(Event().GetProgress("stamp"), 76);
    // Five seconds show that the window does not close by itself.
    Frames(5 * 60);
    EXPECT_TRUE(view->windowCompleteCanvas->activeSelf());
    EXPECT_FALSE(view->resultDone) << "the result waits for the player";
    // The panel for the next day is still at scale 0 behind the window and reaches 1 only when the
    // result has finished.
    EXPECT_EQ(view->panelNextLevel->localScale().x, 0);
    ASSERT_TRUE(harness::TapPath("WindowCompleteCanvas/WindowComplete/ButtonClose"));
    ASSERT_TRUE(Until([&] { return view->resultDone; }));
    EXPECT_EQ(view->panelNextLevel->localScale().x, 1);
}

TEST_F(MooncakeTest, TheCountdownReadsHoursMinutesAndSeconds) {
    struct Case {
        int64_t remaining;
        const char* text;
    } cases[] = {{86'400, "24:00:00"}, {86'399, "23:59:59"}, {36'000, "10:00:00"},
                 {35'999, "09:59:59"}, {600, "00:10:00"},    {599, "00:09:59"},
                 {9, "00:00:09"},      {0, "00:00:00"},      {-30, "00:00:00"}};
    // Hours are not carried over into days, so a full day reads 24:00:00. Each part is padded to
    // two digits, and a wait already over reads zero instead of a negative time.
    for (const Case& c : cases) EXPECT_EQ(MooncakeFlowView::FormatCountdown(c.remaining), c.text);
}

TEST_F(MooncakeTest, ANewDayOpensTheNextOnly24HoursLater) {
    Start(1);
    WinByHint();
    MooncakeFlowView* view = View();
    const veved::EventItem& e = Event();
    EXPECT_EQ(e.GetProgress("level"), 1);
    // A fresh event has no other stamps, so the total equals the stars of day 1.
    EXPECT_EQ(e.GetProgress("stamp"), float(e.GetProgressLong("level_1")));
    EXPECT_GE(saves, 1);
    EXPECT_TRUE(view->panelNextLevel->activeSelf());
    EXPECT_FALSE(view->buttonNextLevel->activeSelf());
    EXPECT_FALSE(view->buttonOk->activeSelf());
    // The test clock stood still through the whole level and its result, so not one second of the
    // wait has passed.
    EXPECT_EQ(view->panelNextLevelTimerText->text, "24:00:00");
    now += 3600;
    Frames(1);
    EXPECT_EQ(view->panelNextLevelTimerText->text, "23:00:00");
    // Together with the hour above, exactly 86,400 s have passed since the day was completed,
    // which already counts as over.
    now += 86'400 - 3600;
    Frames(2);
    EXPECT_FALSE(view->panelNextLevel->activeSelf());
    EXPECT_TRUE(view->buttonNextLevel->activeSelf()) << "the wait is over";
}

TEST_F(MooncakeTest, AReplayOffersNextLevelAtOnceButWithinTheDayItTakesTheAdvert) {
    // Day 3 replayed while day 7 is the highest, completed 100 s ago: Next Level at once, but
    // it asks for the advert, which zeroes the time and loads day 4.
    const veved::EventItem& e = Event();
    e.SetProgress("level", 7, false);
    e.SetProgressLong("timestamp", kNowTicks - 100, false);
    Start(3);
    WinByHint();
    MooncakeFlowView* view = View();
    EXPECT_TRUE(view->buttonNextLevel->activeSelf());
    EXPECT_FALSE(view->panelNextLevel->activeSelf());
    // The advert arrives through the platform's pump, so each check pumps first. NextLevel needs
    // one ready to show.
    ASSERT_TRUE(Until([] {
        platform::sdk::Pump();
        return moxo::AdvertFacade::IsRewardedAdAvailable();
    }));
    engine::Ref<MooncakeFlowView> old = view;
    view->NextLevel();
    // The old view has to be gone first, or the wait could end on the view that is being left.
    ASSERT_TRUE(Until([&] { return !old.Get() && View() && !veved::PanelFade::IsFading(); }));
    // A time of zero lies far more than 24 hours back, so no wait is left. The day loaded follows
    // the one played, 3 + 1 = 4, and the highest day stays at 7.
    EXPECT_EQ(e.GetProgressLong("timestamp"), 0);
    EXPECT_EQ(Game()->CurrentLevel(), 4);
    EXPECT_EQ(e.GetProgress("level"), 7);
}

TEST_F(MooncakeTest, TheLastDayOffersOkAndOkGoesHome) {
    Start(30);
    WinByHint();
    MooncakeFlowView* view = View();
    EXPECT_TRUE(view->buttonOk->activeSelf());
    EXPECT_FALSE(view->buttonNextLevel->activeSelf());
    EXPECT_FALSE(view->panelNextLevel->activeSelf());
    // Day 30 has no day after it, so going on leaves the level instead of loading one.
    view->ForceNextLevel();
    ASSERT_TRUE(Until([] { return !View() && !veved::PanelFade::IsFading(); }));
    EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kGame) && View());
}

TEST_F(MooncakeTest, TheEventsLookIsWornInTheLevelAndGivenBackOnLeaving) {
    // The player's own look is read before the level starts, because the level puts the event's
    // colours on.
    const engine::Color equipped = Cosmetics::GetUsedVeved().color;
    const engine::Color goddess = Cosmetics::GetVeved("veved-mooncake-goddess").color;
    const std::string usedGlass = Cosmetics::GetUsedGlass().id;
    Start(2);
    Frames(2);
    // The ice colour is static and outlives the level, so it has to be set back on leaving; the
    // last check of this test reads it again.
    EXPECT_EQ(veved::items::Ice::color, goddess);
    EXPECT_EQ(veved::VevedCamera::Instance()->color(), goddess);
    auto* dc = DrawController::Instance();
    EXPECT_EQ(dc->pencil->sprite, Cosmetics::GetPencil("pencil-mooncake-goddess").LoadSprite());
    EXPECT_EQ(dc->inkColor, (engine::Color{0, 0, 0, 1}));
    for (auto& g : Flow()->glasses) EXPECT_TRUE(g->data.disableTheme);
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, usedGlass) << "nothing equipped changes";

    View()->Home();
    ASSERT_TRUE(Until([] { return !View() && !veved::PanelFade::IsFading(); }));
    Frames(2);
    EXPECT_EQ(veved::items::Ice::color, equipped);
}

TEST_F(MooncakeTest, DayOnesTutorialShowsUntilTheFirstStrokeBegins) {
    Start(1);
    engine::GameObject* tutorial = nullptr;
    // The tutorial is found by its component among the level's direct children, so its object's
    // name does not matter.
    for (auto* root : veved::LevelController::Instance()->gameObject()->children())
        if (root->GetComponent<veved::items::TutorialMooncake1>()) tutorial = root;
    ASSERT_TRUE(tutorial);
    auto* item = tutorial->GetComponent<veved::items::TutorialMooncake1>();
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_EQ(item->text->text, brisvel::Localization::GetText("mooncake2019_tutorial"));
    const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint({0, -7});
    engine::Input::InjectPointerDown(at);
    Frames(1);
    // Hidden on the press itself, while the finger is still down.
    EXPECT_FALSE(tutorial->activeSelf());
    engine::Input::InjectPointerUp(at);
    Frames(1);
    // The release must not bring it back.
    EXPECT_FALSE(tutorial->activeSelf());
}

}  // namespace
