// The main level's result as the player meets it: the stars stored and shown, the third-star
// offer, the rating prompt, the boss offers, the chapter gate, the level picture's time-out,
// and the popups' own rules.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "modes/views/popups/result_popups.h"
#include "platform/sdk/sdk.h"
#include "platform/url_opener.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "simulation/thumbnail_capturer.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::flows::MainFlowView;
namespace popups = veved::popups;

class ResultSequenceTest : public SessionTest {
protected:
    static MainFlowView* View() { return engine::FindFirst<MainFlowView>(); }

    // Plays main level `level` and wins it with `stars` stars' worth of ink; the sequence runs.
    static MainFlowView* Win(int64_t level, int stars) {
        if (!harness::StartGame("main", level)) return nullptr;
        return WinNow(stars);
    }
    // The bottle of a first win has its own tests; these go straight to the result panel.
    static void NoBottle() { brisvel::RemoteVars::ForceSet("fillBonus", std::string("0")); }
    // Wins the level that is playing.
    static MainFlowView* WinNow(int stars) {
        NoBottle();
        auto* view = View();
        auto* meta = Level() ? Level()->Metadata() : nullptr;
        auto* dc = veved::DrawController::Instance();
        if (!view || !meta || !dc) return nullptr;
        meta->data.ink = 10;
        dc->inkUsed = stars >= 3 ? 1.0f : stars == 2 ? 5.0f : 9.0f;
        view->OnCompleted();
        return view;
    }
    // Frames until pred holds, at most `seconds` of them.
    static bool Until(const std::function<bool()>& pred, float seconds = 12) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static bool SequenceDone(const engine::Ref<MainFlowView>& view) {
        return Until([&] { return view.Get() && view->resultSequenceDone; });
    }
    static bool Loaded(const char* scene) { return engine::SceneManager::IsLoaded(scene); }
    static bool AdvertReady() {
        return Until(
            [] {
                platform::sdk::Pump();
                return moxo::AdvertFacade::IsRewardedAdAvailable();
            },
            5);
    }
};

TEST_F(ResultSequenceTest, RatingIsDueFromLevel33ThenOnceInTwenty) {
    struct Row {
        int64_t level;
        int32_t counterBefore;
        bool rated;
        bool due;
        int32_t counterAfter;
    } rows[] = {
        {32, 0, false, false, 0},  // below the remote level: not counted
        {33, 0, false, true, 1},   {40, 1, false, false, 2},
        {34, 19, false, false, 0},  // the 20th wraps the count
        {35, 0, true, false, 0},    // answered once: never again
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        harness::FreshRun();
        SecurePrefs::SetInt("rate_counter", row.counterBefore);
        if (row.rated) SecurePrefs::SetBool(AppController::PrefsRate, true);
        SecurePrefs::SetBool("boss_level_offered_4", true);  // 33 would offer a boss instead
        engine::Ref<MainFlowView> view = Win(row.level, 3);
        ASSERT_TRUE(view.Get());
        ASSERT_TRUE(SequenceDone(view));
        EXPECT_EQ(view->showRateUs, row.due);
        EXPECT_EQ(SecurePrefs::GetInt("rate_counter"), row.counterAfter);
        EXPECT_EQ(view->buttonRateUs->activeSelf(), row.due);
        // A rating prompt takes the place of the free prize.
        EXPECT_EQ(view->shownFreePrizeButton && view->shownFreePrizeButton->activeSelf(), !row.due);
    }
}

TEST_F(ResultSequenceTest, TwoStarsOfferTheThirdForAnAdvert) {
    engine::Ref<MainFlowView> view = Win(3, 2);
    ASSERT_TRUE(view.Get());
    EXPECT_EQ(AppController::GetLevelStars(3), 2) << "the result is stored before the offer";
    Seconds(1.9f);
    EXPECT_FALSE(Loaded(veved::scenes::kCompleteStars)) << "the offer waits two seconds";
    ASSERT_TRUE(Until([] { return Loaded(veved::scenes::kCompleteStars); }, 1));
    Frames(2);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCollectStarIcon), 1);
    ASSERT_TRUE(AdvertReady());
    Seconds(2.5f);  // the intro grows the buttons in
    ASSERT_TRUE(harness::TapPath("CompleteStars/Window/ButtonWatchVideo"));
    ASSERT_TRUE(Until([] { return !Loaded(veved::scenes::kCompleteStars); }, 3));
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCollectStarPush), 1);
    EXPECT_EQ(SecurePrefs::GetLong(AppController::TkCollectStarWatch), 1);
    EXPECT_EQ(AppController::GetLevelStars(3), 3);
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_EQ(view->shownStars, 3) << "the watched advert shows three stars";
}

TEST_F(ResultSequenceTest, SkippingTheThirdStarKeepsTwoAndGoesOn) {
    engine::Ref<MainFlowView> view = Win(3, 2);
    ASSERT_TRUE(view.Get());
    ASSERT_TRUE(Until([] { return Loaded(veved::scenes::kCompleteStars); }, 3));
    Frames(5);  // the back key in the middle of the intro
    engine::Input::InjectBack();
    ASSERT_TRUE(Until([] { return !Loaded(veved::scenes::kCompleteStars); }, 1));
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_EQ(AppController::GetLevelStars(3), 2);
    EXPECT_EQ(view->shownStars, 2);
    // A burst for each star shown and one for the ribbon; none for the star not won.
    ASSERT_EQ(view->confetti.size(), 4u);
    const std::vector<bool> burst = {
        view->confetti[0]->activeSelf(), view->confetti[1]->activeSelf(),
        view->confetti[2]->activeSelf(), view->confetti[3]->activeSelf()};
    EXPECT_EQ(burst, (std::vector<bool>{true, true, false, true}));
}

TEST_F(ResultSequenceTest, EachBossIsOfferedOnceAfterItsLevel) {
    const int64_t after[] = {5, 13, 23, 33, 43};
    for (int32_t boss = 1; boss <= 5; ++boss) {
        const int64_t level = after[boss - 1];
        SCOPED_TRACE(level);
        for (bool offeredBefore : {false, true}) {
            harness::FreshRun();
            if (offeredBefore)
                SecurePrefs::SetBool("boss_level_offered_" + std::to_string(boss), true);
            engine::Ref<MainFlowView> view = Win(level, 3);
            ASSERT_TRUE(view.Get());
            ASSERT_TRUE(SequenceDone(view));
            EXPECT_EQ(view->showBossLevel, !offeredBefore);
            if (!offeredBefore) {
                EXPECT_EQ(view->bossLevel, boss);
                EXPECT_TRUE(SecurePrefs::GetBool("boss_level_offered_" + std::to_string(boss)));
                EXPECT_FALSE(view->showRateUs) << "the offer cancels the rating prompt";
            }
        }
    }
    // A level between them offers nothing.
    harness::FreshRun();
    engine::Ref<MainFlowView> view = Win(6, 3);
    ASSERT_TRUE(view.Get());
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_FALSE(view->showBossLevel);
}

TEST_F(ResultSequenceTest, TheNextButtonOpensTheBossOfferThenTheNextLevel) {
    engine::Ref<MainFlowView> view = Win(5, 3);
    ASSERT_TRUE(view.Get());
    ASSERT_TRUE(SequenceDone(view));
    ASSERT_TRUE(harness::TapPath("PanelButtons/ButtonNextLevel"));
    EXPECT_TRUE(view->panelBoss->activeSelf());
    EXPECT_FALSE(view->panelBossNoThanks->activeSelf()) << "dismiss shows after 1.25 s";
    Seconds(1.6f);
    engine::Ref<veved::GameController> before = Game();
    ASSERT_TRUE(harness::TapPath("PanelBoss/Window/ButtonNoThanks"));
    ASSERT_TRUE(Until([&] { return !before.Get() && Game() && !veved::PanelFade::IsFading(); }));
    EXPECT_EQ(Game()->CurrentLevel(), 6);
}

TEST_F(ResultSequenceTest, AReplayKeepsTheBestAndShowsThisAttempt) {
    ASSERT_TRUE(harness::StartGame("main", 4));
    AppController::Instance()->CompleteLevel(4, 3, 10);
    engine::Ref<MainFlowView> view = WinNow(1);
    ASSERT_TRUE(view.Get());
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_EQ(AppController::GetLevelStars(4), 3);
    EXPECT_EQ(view->shownStars, 1);
}

TEST_F(ResultSequenceTest, Level20WithoutTheStarsOfChapter3ShowsTheGate) {
    // Past level 10 the Roz'u Dovaz presentation comes first, once; here it has been shown.
    SecurePrefs::SetBool("tutorial_challenge_dont_spill", true);
    engine::Ref<MainFlowView> view = Win(20, 3);
    ASSERT_TRUE(view.Get());
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_EQ(AppController::CurrentLevel(), 20) << "the gate keeps the current level";
    ASSERT_TRUE(harness::TapPath("PanelButtons/ButtonNextLevel"));
    auto* box = engine::FindFirst<PopupAlert>();
    ASSERT_TRUE(box);
    EXPECT_NE(box->textMessage->text.find("48"), std::string::npos) << box->textMessage->text;
    engine::Ref<veved::GameController> before = Game();
    ASSERT_TRUE(harness::TapPath("Window/Buttons/Button1"));
    if (engine::SceneManager::IsRegistered(veved::scenes::kLevels)) {
        EXPECT_TRUE(Until([] { return Loaded(veved::scenes::kLevels); }, 3));
        return;
    }
    ASSERT_TRUE(Until([&] { return !before.Get() && Game() && !veved::PanelFade::IsFading(); }));
    EXPECT_EQ(Game()->CurrentLevel(), 20) << "without a level select, back to the open level";
}

TEST_F(ResultSequenceTest, APictureThatNeverComesDoesNotHoldTheResult) {
    ASSERT_TRUE(harness::StartGame("main", 2));
    // A capturer that never calls back: its object is off, so its capture never starts.
    auto* capturer = veved::ThumbnailCapturer::Instance();
    ASSERT_TRUE(capturer);
    capturer->gameObject()->SetActive(false);
    NoBottle();
    engine::Ref<MainFlowView> view = View();
    view->OnCompleted();
    ASSERT_TRUE(SequenceDone(view));
    EXPECT_TRUE(view->panelResult->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("The level picture did not come within 2 s"));
}

}  // namespace
}  // namespace session_test
