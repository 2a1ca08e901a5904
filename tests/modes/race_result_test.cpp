// The race in the main level's result: offered once after the remote level and joined or
// declined, and a race the level just finished showing its own result before the level's.
#include <functional>

#include "app/app_controller.h"
#include "economy/race/race_controller.h"
#include "engine/core/scene.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/ui_driver.h"
#include "modes/views/main_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::RaceController;
using veved::flows::MainFlowView;

// Wins a main level by calling OnCompleted on its view, then steps frames until the race or result
// panel under test turns up. Win sets up the ink and starts the result sequence, Until polls a
// condition frame by frame, and Done waits for the sequence's end flag. One test follows the offer
// from the next button through the join to level 8. The other stores a nearly finished race first,
// so that a single win completes it and its panel comes before the level's. Remote values and
// stored race data must be in place before Win.
class RaceResultTest : public SessionTest {
protected:
    // Main level `level` won with three stars; the sequence runs.
    static MainFlowView* Win(int64_t level) {
        AppController::RegisterRemoteDefaults();
        // Turns off the bottle of a first win, so the sequence goes straight to the result panel.
        RemoteVars::ForceSet("fillBonus", std::string("0"));
        if (!harness::StartGame("main", level)) return nullptr;
        auto* view = engine::FindFirst<MainFlowView>();
        auto* meta = Level() ? Level()->Metadata() : nullptr;
        auto* dc = veved::DrawController::Instance();
        if (!view || !meta || !dc) return nullptr;
        // Both ink numbers are set by hand, 1 used of 10, so the stars don't depend on the level's
        // own budget or on any drawing.
        meta->data.ink = 10;
        dc->inkUsed = 1;
        view->OnCompleted();
        return view;
    }
    static bool Until(const std::function<bool()>& pred, float seconds = 12) {
        // Counts 60 frames to the second, so the default 12 s is 720 frames. The last check after
        // the loop catches a condition that the final frame made true.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    static bool Done(const engine::Ref<MainFlowView>& v) {
        return Until([&] { return v.Get() && v->resultSequenceDone; });
    }
};

TEST_F(RaceResultTest, TheRaceIsOfferedOnceAfterItsLevelAndTheNextLevelFollowsTheChoice) {
    AppController::RegisterRemoteDefaults();
    RemoteVars::ForceSet("raceEnabled", int32_t(1));
    engine::Ref<MainFlowView> view = Win(7);
    ASSERT_TRUE(Done(view));
    ASSERT_TRUE(harness::TapPath("PanelButtons/ButtonNextLevel"));
    ASSERT_TRUE(Until([] { return harness::FindPath("PanelJoin/ButtonJoin") != nullptr; }, 3));
    auto* race = RaceController::Instance();
    EXPECT_EQ(race->panelJoinDescriptionText->text,
              "Beat 30 levels to finish the race in 1st Place");
    EXPECT_TRUE(RaceController::HasOffered());
    // This wait also spends the 1.9 s: it returns false only if the button stayed away the whole
    // time.
    EXPECT_FALSE(
        Until([] { return harness::FindPath("PanelJoin/ButtonNoThanks") != nullptr; }, 1.9f))
        << "no thanks waits two seconds";
    ASSERT_TRUE(harness::TapPath("PanelJoin/ButtonJoin"));
    EXPECT_TRUE(RaceController::HasJoined());
    EXPECT_TRUE(Until([] { return Game() && Game()->CurrentLevel() == 8; }, 5))
        << "the next level follows the join";
}

TEST_F(RaceResultTest, AFinishedRaceShowsItsResultBeforeTheLevelsOwn) {
    // Joined, one first win from the goal, an opponent already there: the player ends 2nd.
    RaceController::Data record = RaceController::NewData();
    // The first entry is the player: 29 plus this win makes 30, the goal. The second entry already
    // has 30, which leaves second place.
    record.playerLevels = {29, 30, 3, 7, 11};
    record.playerStartingLevels = {0, 30, 3, 7, 11};
    SecurePrefs::SetString(RaceController::PrefsRaceData, RaceController::ToJson(record));
    SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp,
                         RaceController::CurrentTimestamp());
    engine::Ref<MainFlowView> view = Win(2);
    ASSERT_TRUE(view.Get());
    // Read before the race result shows. The later check is "at least 2000", so other coins paid
    // in the meantime don't break it.
    const int64_t coins = AppController::Instance()->Coins();
    ASSERT_TRUE(Until([&] { return RaceController::Instance()->IsResultShown(); }, 5));
    auto* race = RaceController::Instance();
    EXPECT_TRUE(race->panelWin->activeSelf());
    EXPECT_FALSE(view->panelResult->activeSelf()) << "the level's own panel waits";
    // Checked before the claim is tapped, so the payment can't depend on the tap.
    EXPECT_FALSE(RaceController::HasResult()) << "paid as it shows";
    EXPECT_GE(AppController::Instance()->Coins() - coins, 2000) << "the second place's coins";
    ASSERT_TRUE(Until([&] { return race->panelWinClaimButton->activeSelf(); }, 3));
    ASSERT_TRUE(harness::TapPath("PanelWin/ButtonClaim"));
    EXPECT_TRUE(Done(view));
    EXPECT_FALSE(race->IsResultShown());
    EXPECT_TRUE(view->panelResult->activeSelf());
}

}  // namespace
}  // namespace session_test
