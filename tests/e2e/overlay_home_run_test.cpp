// A fresh install with the overlay home screen, played through main level 8 as a player does:
// each level's hint drawn, the result tapped through, the popups closed, the columns checked as
// each level opens them, a key collected, and the race offered after level 7 and joined.
#include <set>
#include <string>

#include "economy/race/race_controller.h"
#include "harness/ui_driver.h"
#include "menus/overlay_home/new_menu_controller.h"
#include "support/result_driver.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::NewMenuController;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }

// The overlay's buttons showing now, by object name.
std::set<std::string> ShownButtons(NewMenuController* c) {
    std::set<std::string> out;
    for (auto* b : {&c->buttonSettings, &c->buttonShop, &c->buttonCosmetic, &c->buttonChallenge,
                    &c->buttonVIP, &c->buttonLevels, &c->buttonFreeSpin, &c->tapToPlay})
        if (Shown(*b)) out.insert(b->Get()->name);
    return out;
}

class OverlayRunTest : public SessionTest {
protected:
    // Until main level `level` plays with the fade over (at most 10 s).
    static bool LevelPlays(int64_t level) {
        for (int f = 0; f < 600; ++f) {
            auto* game = Game();
            if (game && Level() && game->CurrentLevel() == level && !veved::PanelFade::IsFading())
                return true;
            Frames(1);
        }
        return false;
    }
    // The next level, with a boss level's offer on the way declined.
    static bool NextLevelPlaysDecliningTheBoss(const engine::Ref<veved::GameController>& old) {
        for (int f = 0; f < 900; ++f) {
            if (harness::FindPath("PanelBoss/Window/ButtonNoThanks"))
                harness::TapPath("PanelBoss/Window/ButtonNoThanks");
            if (!old.Get() && Game() && !veved::PanelFade::IsFading()) return true;
            Frames(1);
        }
        return false;
    }
    // The popups a show may bring, closed as a player closes them.
    static void ClosePopups() {
        for (int round = 0; round < 10; ++round) {
            Frames(20);
            bool closed = false;
            for (const char* b :
                 {"Review/Window/ButtonClose", "BonusLevelOffer/Window/ButtonClose"})
                if (harness::FindPath(b)) closed = harness::TapPath(b) || closed;
            if (!closed) return;
        }
    }
};

TEST_F(OverlayRunTest, FreshInstallThroughLevel8WithTheColumnsAndTheRace) {
    veved::MainController::playAtStart = false;  // the real start sequence
    AppController::RegisterRemoteDefaults();
    RemoteVars::ForceSet("HomeScreen", int32_t(1));
    RemoteVars::ForceSet("raceEnabled", int32_t(1));
    Launch();

    const std::set<std::string> level2 = {"ButtonSettings", "TapToPlay", "ButtonCosmetic",
                                          "ButtonShop", "ButtonLevels"};
    auto with = [](std::set<std::string> s, std::initializer_list<const char*> more) {
        for (const char* m : more) s.insert(m);
        return s;
    };
    const std::set<std::string> expected[] = {
        {"ButtonSettings"},  // level 1: a new player draws at once
        level2,
        level2,
        level2,
        level2,
        with(level2, {"ButtonFreeSpin"}),
        with(level2, {"ButtonFreeSpin"}),
        with(level2, {"ButtonFreeSpin", "ButtonVIP"}),
    };

    int keyLevels = 0;
    for (int64_t level = 1; level <= 8; ++level) {
        SCOPED_TRACE("main level " + std::to_string(level));
        ASSERT_TRUE(LevelPlays(level));
        const auto text = AppController::Instance()->LoadLevel("main", level);
        const bool keyed = text && text->find("|Key|") != std::string::npos;
        const int32_t keysBefore = SecurePrefs::GetInt(AppController::NewMenuCollectedKeys);
        auto* menu = NewMenuController::Instance();
        ASSERT_TRUE(menu) << "the overlay is the home screen";
        EXPECT_EQ(ShownButtons(menu), expected[level - 1]);
        Frames(20);  // the popups a show brings come up
        EXPECT_EQ(harness::FindPath("Review/Window") != nullptr, level == 3) << "closed: answered";
        EXPECT_EQ(harness::FindPath("BonusLevelOffer/Window") != nullptr, level == 5)
            << "after a first win of level 4";
        ClosePopups();
        if (menu->IsVisible()) {
            ASSERT_TRUE(harness::TapPath("NewMenu/TapToPlay"));
            EXPECT_FALSE(menu->IsVisible());
            Seconds(1);  // the columns out of the way
        }
        Stroke(FirstHint());
        for (int f = 0; f < 1200 && Game() && !Game()->IsCompleted(); ++f) Frames(1);
        ASSERT_TRUE(Game() && Game()->IsCompleted());
        if (keyed) {
            ++keyLevels;
            EXPECT_EQ(SecurePrefs::GetInt(AppController::NewMenuCollectedKeys), keysBefore + 1)
                << "the winning pour collects the level's key";
        }
        engine::Ref<veved::GameController> old = Game();
        ASSERT_TRUE(FinishResult());
        if (level == 8) break;
        if (level == 7) {
            // The race is offered before the next level, and joined.
            for (int f = 0; f < 600 && !harness::FindPath("ButtonJoin"); ++f) {
                if (harness::FindPath("PanelBoss/Window/ButtonNoThanks"))
                    harness::TapPath("PanelBoss/Window/ButtonNoThanks");
                Frames(1);
            }
            ASSERT_TRUE(harness::TapPath("ButtonJoin"));
            EXPECT_TRUE(veved::RaceController::HasJoined());
        }
        ASSERT_TRUE(NextLevelPlaysDecliningTheBoss(old));
    }
    EXPECT_EQ(AppController::GetLevelStars(8), 3);
    EXPECT_GE(keyLevels, 1) << "a key lies in the first eight main levels";
    EXPECT_TRUE(SecurePrefs::HasKey(veved::RaceController::PrefsRaceData))
        << "joined, the race keeps its record";
}

}  // namespace
}  // namespace session_test
