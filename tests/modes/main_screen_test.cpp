// The main level screen's own rules: the hint button's faces and what a press costs, the ink
// label, the countdown, the idle nudge, and strokes kept off the interface.
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "framework/popup_alert.h"
#include "harness/ui_driver.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::flows::MainFlowView;

// Plays the main level through injected taps and strokes and stepped frames, then reads the result
// from the view, the stored counts and the draw controller. The view is looked up through the
// current session on each call, since a reload replaces both. Where a test needs other remote
// modes, it sets them and reloads the level before it presses anything. The number helpers for the
// ink label and the countdown are static and are checked without a level.
class MainScreenTest : public SessionTest {
protected:
    static MainFlowView* View() {
        return Game() ? dynamic_cast<MainFlowView*>(Game()->View()) : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // Loads level again and waits for its session, the fade over.
    static bool Replay(int64_t level) {
        // The reference reads null once the old session is destroyed. Instance() alone could still
        // answer with the old session in the first frames after the reload is asked for.
        engine::Ref<veved::GameController> old = Game();
        veved::MainController::Instance()->ReloadGameScene("main", level);
        for (int i = 0; i < 240; ++i) {
            if (Game() && !old.Get() && !veved::PanelFade::IsFading()) return true;
            Frames(1);
        }
        return false;
    }
    // The first pump lets the mediation finish starting and the second delivers the adverts that
    // the refresh asked for. The video face needs an advert ready before the view is read.
    static void AdvertReady() {
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
    }
};

TEST_F(MainScreenTest, HintButtonFacesAndWhatAPressCosts) {
    enum Face { Free, Inventory, Buy, Video };
    struct Row {
        const char* name;
        int64_t level, hints, coins;
        int32_t hintMode, skipMode;
        Face face;
        bool hintShown;
        int64_t hintsAfter, coinsAfter;
    } rows[] = {
        {"below level 6 the hint is free", 5, 0, 40, 1, 0, Free, true, 0, 40},
        {"a hint in stock is used", 7, 2, 40, 1, 0, Inventory, true, 1, 40},
        {"99 coins cannot buy a hint of 100", 7, 0, 99, 0, 0, Buy, false, 0, 99},
        {"150 coins buy one", 7, 0, 150, 0, 0, Buy, true, 0, 50},
        {"an advert pays for it", 7, 0, 40, 1, 0, Video, true, 0, 40},
        {"skip mode 2 skips with a hint in stock", 7, 1, 40, 1, 2, Inventory, false, 0, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        harness::FreshRun();
        ASSERT_TRUE(harness::StartGame("main", row.level));
        // The modes are forced while a level already runs, so they count only after the replay
        // below sets the level up again.
        RemoteVars::ForceSet("hint", "mode", row.hintMode);
        RemoteVars::ForceSet("skip", "mode", row.skipMode);
        ASSERT_TRUE(Replay(row.level)) << "the level set up again with the modes";
        auto* app = AppController::Instance();
        // AddHints and AddCoins take a difference, so the target minus the present count lands on
        // the row's number whatever the fresh run started with.
        app->AddHints(row.hints - AppController::Hints(), "test");
        app->AddCoins(row.coins - app->Coins(), "test");
        if (row.face == Video) AdvertReady();
        Frames(2);
        MainFlowView* view = View();
        ASSERT_TRUE(view);
        const engine::Ref<engine::GameObject>* faces[] = {
            &view->buttonHintFree, &view->buttonHintInventory, &view->buttonHintBuy,
            &view->buttonHintVideo};
        // Exactly one face may show, so the three others are checked as hidden too.
        for (int f = 0; f < 4; ++f) EXPECT_EQ(Shown(*faces[f]), f == row.face) << "face " << f;
        const auto* caption = harness::FindPath("PanelGame/ButtonHint/Caption");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->text,
                  row.skipMode == 2 ? "SKIP" : "HINT");
        engine::Log::Clear();

        ASSERT_TRUE(harness::TapPath("PanelGame/ButtonHint"));
        platform::sdk::Pump();
        Frames(2);
        EXPECT_EQ(AppController::Hints(), row.hintsAfter);
        EXPECT_EQ(app->Coins(), row.coinsAfter);
        // A skip uses up the hint, 1 to 0 in this row, but draws no lines. It leaves level 7 for
        // level 8, so the hint checks below do not apply.
        if (row.skipMode == 2) {
            EXPECT_EQ(AppController::GetLevelStars(row.level), 3) << "a skip stores 3 stars";
            EXPECT_EQ(AppController::CurrentLevel(), row.level + 1);
            continue;
        }
        EXPECT_EQ(veved::DrawController::Instance()->IsHintShown(), row.hintShown);
        // With 99 coins against a price of 100 the press takes nothing and opens the shop instead.
        if (row.face == Buy && !row.hintShown) {
            EXPECT_TRUE(app->isShopOpen) << "the shop is asked for";
        }
        if (row.face == Video) {
            EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_watch"), 1);
        }
        // The repeat press needs lines already on the screen. The counts are read again here,
        // after the first press was paid, so any further charge would show.
        if (!row.hintShown) continue;
        // A second press after the lines are shown only explains.
        const int64_t hints = AppController::Hints(), coins = app->Coins();
        ASSERT_TRUE(harness::TapPath("PanelGame/ButtonHint"));
        Frames(1);
        EXPECT_TRUE(PopupAlert::IsVisible()) << "the repeat hint's alert";
        EXPECT_EQ(AppController::Hints(), hints);
        EXPECT_EQ(app->Coins(), coins);
    }
}

TEST_F(MainScreenTest, InkLabelAndCountdownReadings) {
    struct Ink {
        float budget, used;
        const char* label;
    } inks[] = {{100, 87.5f, "12%"},
                {100, 86.5f, "14%"},
                {100, 0, "100%"},
                {100, 140, "0%"},
                {0, 0, "0%"},
                {-5, 1, "0%"},
                {100, std::nanf(""), "0%"},
                {std::nanf(""), 1, "0%"}};
    // Halves round to the even number: 100 - 87.5 leaves 12.5, read as 12%, and 100 - 86.5 leaves
    // 13.5, read as 14%. Overspent ink stops at 0%, and so does a budget or use that is not a
    // number.
    for (const Ink& i : inks)
        EXPECT_EQ(MainFlowView::InkPercent(i.budget, i.used), i.label) << i.budget << " " << i.used;
    // Part seconds round up, so 0.01 s still reads 1 and the label never shows 0 while time is
    // left.
    EXPECT_EQ(MainFlowView::CountdownSeconds(2.999f), 3);
    EXPECT_EQ(MainFlowView::CountdownSeconds(2.0f), 2);
    EXPECT_EQ(MainFlowView::CountdownSeconds(0.01f), 1);
}

TEST_F(MainScreenTest, ABudgetOfNothingShowsAnEmptyGaugeAndOneStar) {
    Play(3);
    // The budget is changed under a running level, and one frame lets the view work out its label,
    // gauge and stars from it.
    Level()->Metadata()->data.ink = 0;
    Frames(1);
    MainFlowView* view = View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->inkText.Get()->text, "0%");
    EXPECT_EQ(view->ink.Get()->fillAmount, 0);
    int marks = 0;
    for (auto& s : view->inkStars) marks += s.Get()->gameObject()->activeSelf();
    EXPECT_EQ(marks, 1);
}

TEST_F(MainScreenTest, TheCountdownReadsThreeTwoOneOnceThreeSecondsRemain) {
    Play(3);
    // With 5 s in all and the label due for the last 3, it should first appear 2 s into the
    // simulation.
    Game()->simulationMaxDuration = 5;
    Game()->simulationMinResetDuration = 3;
    Game()->customFailedRetry = [] {};  // the water may run out first: the clock goes on
    Level()->StartSimulation();
    // Held as a reference because the view can be destroyed while frames are stepped, and the loop
    // tests it before each use.
    engine::Ref<MainFlowView> view = View();
    std::vector<std::string> readings;
    float shownAt = -1;
    for (int f = 0; f < 12 * 60 && view.Get() && Game()->TimeRemaining() > 0; ++f) {
        Frames(1);
        if (!view.Get() || !Shown(view.Get()->panelTimer)) continue;
        if (shownAt < 0) shownAt = Level()->SimulationTime();
        const std::string& t = view.Get()->panelTimerText.Get()->text;
        // A reading is kept only when it changes, so the many frames that show the same number
        // count once and the order is still checked.
        if (readings.empty() || readings.back() != t) readings.push_back(t);
    }
    EXPECT_GE(shownAt, 2.0f) << "hidden while more than 3 s remain";
    EXPECT_EQ(readings, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(MainScreenTest, TheHintButtonIsNudgedAfterTenIdleSecondsThenEveryThree) {
    Play(7);
    engine::GameObject* hint = View()->buttonHint.Get();
    // Starting from zero puts the two checks at 9.9 s and 10.1 s, on either side of the 10 s mark.
    View()->playerIdleDuration = 0;  // the level's start counted too
    Seconds(9.9f);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "not before 10 s";
    Seconds(0.2f);
    EXPECT_TRUE(engine::tween::IsTweening(hint));
    Seconds(1);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "one short nudge";
    // This is 13.05 s after the zeroing, just past 3 s from the first nudge.
    Seconds(1.95f);
    EXPECT_TRUE(engine::tween::IsTweening(hint)) << "again 3 s after the first";

    engine::Input::InjectPointerDown({270, 400});
    Frames(2);
    EXPECT_FALSE(engine::tween::IsTweening(hint)) << "a touch stops it at once";
    // The limit is a little over one frame of 1/60 s, so the idle time cannot have been growing
    // while the finger is down.
    EXPECT_LT(View()->playerIdleDuration, 0.02f) << "held: counted from 0 again";
    engine::Input::InjectPointerUp({270, 400});
    Frames(1);
}

TEST_F(MainScreenTest, StrokesStayOffTheLabelsAndTheScreensEdge) {
    Play(3);
    auto* dc = veved::DrawController::Instance();
    // Started on the level number: nothing is drawn.
    const Vec2 label = harness::ScreenCentre(harness::FindPath("PanelGame/LevelText"));
    engine::Input::InjectPointerDown(label);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectPointerMove(label + Vec2{8.0f * float(i), 0});
        Frames(1);
    }
    engine::Input::InjectPointerUp(label + Vec2{80, 0});
    Frames(1);
    EXPECT_EQ(dc->InkUsed(), 0) << "a stroke never starts on a label";

    // Run off the left edge: the stroke ends there and spends nothing more.
    const Vec2 start{120, 480};
    engine::Input::InjectPointerDown(start);
    Frames(1);
    // Six steps of 20 pixels from x = 120 end exactly at x = 0.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::InjectPointerMove(start - Vec2{20.0f * float(i), 0});
        Frames(1);
    }
    const float atEdge = dc->InkUsed();
    EXPECT_GT(atEdge, 0);
    // These moves run from x = -10 to x = -100 with the finger still down, so only the edge can
    // end the stroke.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectPointerMove(Vec2{-10.0f * float(i), 480});
        Frames(1);
    }
    engine::Input::InjectPointerUp(Vec2{-100, 480});
    Frames(1);
    EXPECT_NEAR(dc->InkUsed(), atEdge, 0.3f) << "no ink spent off the screen";
}

}  // namespace
}  // namespace session_test
