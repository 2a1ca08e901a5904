// The level select as a player uses it, over the real game: the chapter gates by stars, the
// texts of both panels, where each list starts, the alerts of closed chapters and levels, the
// saved thumbnails, choosing a level, and the ways home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/level_select/levels_controller.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "simulation/game_controller.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::LevelsCategoryItem;
using veved::LevelsController;
using veved::LevelsItem;

// Each test writes what it needs to the store, opens the level select through the home screen and
// then acts through injected taps and back keys, stepping the engine's frames itself. The helpers
// keep no state: they read and change the store, the engine and the live screen. Stars go in
// before Open in these tests, so that the screen is built from them. After an action that changes
// the panel or the scene, Settle has to run before the result is read.
class LevelSelectTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Until the fade has been still for a few frames: a new screen starts its uncover a frame
    // after the cover's callback loaded it (at most 4 s).
    static void Settle() {
        // A fading frame sets the count back to zero, so the gap between a cover and the next
        // uncover is not taken for the end. Still, still, fading counts 1, 2, 0 and then needs
        // three more still frames. When the bound is reached the helper just returns, and the
        // checks after it decide.
        for (int i = 0, still = 0; i < 240 && still < 3; ++i) {
            Frames(1);
            still = veved::PanelFade::IsFading() ? 0 : still + 1;
        }
    }
    // Stars of main levels as the store keeps them, and their total.
    static void Stars(const std::vector<std::pair<int64_t, int32_t>>& levels, int64_t total = -1) {
        int64_t sum = 0;
        for (auto [level, stars] : levels) {
            SecurePrefs::SetInt(AppController::GetLevelPrefsKey("main", std::to_string(level)),
                                stars);
            sum += stars;
        }
        // A negative total means the sum of the listed stars. A given total is stored as it is and
        // may differ from that sum, which lets a test open chapters without filling in their
        // levels: an empty list with 96 stores 96.
        SecurePrefs::SetLong(AppController::PrefsStars, total < 0 ? sum : total);
    }
    // The game on main level `level`, then the level select opened from the home screen.
    static LevelsController* Open(int64_t level = 1) {
        // A function that returns a value cannot use ASSERT_TRUE, so a failed start is only
        // recorded here. The result may be null, and callers check it before they use it.
        EXPECT_TRUE(harness::StartGame("main", level));
        veved::MainController::Instance()->ChooseLevels();
        Settle();
        auto all = engine::FindAll<LevelsController>();
        return all.empty() ? nullptr : all.front();
    }
    static bool Tap(engine::GameObject* obj) {
        if (!obj) return false;
        const engine::Vec2 at = harness::ScreenCentre(obj);
        // The point is taken once, before the press, so that press and release land on the same
        // place. Each gets its own frame. True means that the tap was injected, not that anything
        // answered it.
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
        return true;
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) {
        // A missing text gives a value that no expected string matches, so the comparison fails
        // readably instead of dereferencing null.
        return t.Get() ? t.Get()->text : "<none>";
    }
    static bool Active(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static std::vector<LevelsItem*> Levels(LevelsController* c) {
        std::vector<LevelsItem*> out;
        // References whose item is gone are skipped, so the size of the result is the number of
        // live tiles.
        for (auto& i : c->levelItems)
            if (i.Get()) out.push_back(i.Get());
        return out;
    }
    // The alert's title and message, then its button tapped; empty when none is up.
    static std::string TakeAlert() {
        auto alerts = engine::FindAll<PopupAlert>();
        if (alerts.empty()) return "";
        auto* a = alerts.front();
        // The texts are copied before the tap, because the pointer to the alert may not outlive
        // its closing.
        std::string s = a->textTitle.Get()->text + " | " + a->textMessage.Get()->text;
        EXPECT_TRUE(harness::TapPath("PopupAlert/Window/Buttons/Button1"));
        Frames(2);
        EXPECT_FALSE(PopupAlert::IsVisible()) << "its one button closes it";
        return s;
    }
};

TEST_F(LevelSelectTest, ListsStartWhereTheOpenChaptersAndSolvedLevelsAre) {
    // The rows agree with 1 - (open - 1.5) / (count - 1), kept between 0 and 1. Five of twenty
    // gives 1 - 3.5 / 19, about 0.816. One of twenty would go above 1 and three of two would give
    // -0.5, so both are clamped. A single chapter has no range to divide by and gives 1.
    struct Chapters {
        int64_t open, count;
        float at;
    } chapters[] = {
        {5, 20, 1 - 3.5f / 19}, {1, 20, 1}, {20, 20, 1 - 18.5f / 19}, {1, 1, 1}, {3, 2, 0}};
    for (auto c : chapters)
        EXPECT_FLOAT_EQ(LevelsController::ChapterSnap(c.open, c.count), c.at)
            << c.open << " of " << c.count;
    // The index is the number of solved levels: up to three start at 1, four and five at the
    // middle, six and more at 0. These values are exact in a float, so plain equality is enough.
    const float levels[] = {1, 1, 1, 1, 0.5f, 0.5f, 0, 0, 0, 0, 0};
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(LevelsController::LevelSnap(k), levels[k]) << k;

    // On screen: 96 stars open five of the twenty chapters.
    Stars({}, 96);
    auto* c = Open();
    ASSERT_TRUE(c);
    ASSERT_EQ(AppController::Instance()->ChapterCount(), 20);
    // The same value as the first row of the table, this time read back from the live list.
    EXPECT_NEAR(c->categoryScrollRect.Get()->verticalNormalizedPosition(), 1 - 3.5f / 19, 1e-3);
}

TEST_F(LevelSelectTest, ChaptersOpenAtTwentyFourStarsEach) {
    // The rows sit on both sides of each threshold and follow stars / 24 + 1 in whole numbers: 23
    // gives 1, 24 gives 2, 47 still 2 and 48 gives 3.
    struct Row {
        int64_t stars;
        int open;
    } rows[] = {{0, 1}, {23, 1}, {24, 2}, {47, 2}, {48, 3}};
    for (auto row : rows) {
        SCOPED_TRACE(row.stars);
        // Each row starts over, with the stars stored after FreshRun and before Open. Open returns
        // the first controller it finds, so the engine is also reset at the end of the row to keep
        // an old screen from being found.
        harness::FreshRun();
        Stars({}, row.stars);
        auto* c = Open();
        ASSERT_TRUE(c);
        auto tiles = c->chapterItems();
        ASSERT_EQ(tiles.size(), 20u);
        int open = 0;
        for (auto* t : tiles) open += !Active(t->panelLocked);
        EXPECT_EQ(open, row.open);
        // The count alone would also fit if the wrong tiles were open. With 48 stars three are
        // open, and the third tile has to be one of them.
        EXPECT_FALSE(Active(tiles[size_t(row.open - 1)]->panelLocked)) << "the open ones first";
        // The fourth chapter comes after three steps of 24 stars, which makes 72.
        EXPECT_EQ(Text(tiles[3]->starNeededText), "72");
        engine::Engine::Reset();
    }
}

TEST_F(LevelSelectTest, PanelsShowRangesStarsAndProgress) {
    // The listed stars add up to 6 while the stored total is 30, so the header's 30 can only come
    // from the total and the tile's 5 from its own levels. Thirty is also enough to open the
    // second chapter, which is tapped further down.
    Stars({{1, 3}, {2, 2}, {11, 1}}, 30);
    auto* c = Open();
    ASSERT_TRUE(c);
    auto tiles = c->chapterItems();
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(Text(c->levelText), "1-200");
    // Two hundred levels with three stars each make 600.
    EXPECT_EQ(Text(c->starText), "30/600");
    EXPECT_EQ(Text(tiles[0]->levelText), "1-10");
    EXPECT_EQ(Text(tiles[0]->starText), "5/30");
    EXPECT_EQ(Text(tiles[1]->levelText), "11-20");
    EXPECT_EQ(Text(tiles[1]->starText), "1/30");
    EXPECT_EQ(Text(tiles[19]->levelText), "191-200");
    EXPECT_EQ(c->comingSoon.Get()->parent()->children().back(), c->comingSoon.Get())
        << "the closing entry ends the list";

    ASSERT_TRUE(Tap(tiles[0]->gameObject()));
    Settle();
    EXPECT_FALSE(Active(c->panelCategory));
    EXPECT_TRUE(Active(c->panelLevels));
    EXPECT_EQ(Text(c->levelText), "LEVEL 1-10");
    EXPECT_EQ(Text(c->levelStarText), "5/30");
    // Levels 1 and 2 have stars, so two of the chapter's ten count as completed.
    EXPECT_EQ(Text(c->levelCompletedText), "2/10");
    EXPECT_EQ(c->levelCompletedBar.Get()->value(), 2);
    EXPECT_EQ(c->levelCompletedBar.Get()->maxValue, 10);
    auto levels = Levels(c);
    ASSERT_EQ(levels.size(), 10u);
    const int32_t stars[] = {3, 2, 0};
    const bool open[] = {true, true, true, false};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(levels[i]->level, int64_t(i + 1));
        EXPECT_EQ(Text(levels[i]->levelText), std::to_string(i + 1));
        EXPECT_EQ(Active(levels[i]->panelLocked), !open[i]) << "one past the last solved opens";
        // The star table has three entries, so the fourth tile is checked for its number and lock
        // only.
        if (i >= 3) continue;
        EXPECT_EQ(Active(levels[i]->checkImage), stars[i] > 0);
        // The first images up to the level's star count are lit: level 2, with two stars, shows
        // active, active, inactive.
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(levels[i]->starImages[s].Get()->sprite,
                      int32_t(s) < stars[i] ? levels[i]->starActive : levels[i]->starInactive);
    }
    EXPECT_FLOAT_EQ(c->levelScrollRect.Get()->verticalNormalizedPosition(), 1);

    // Another chapter replaces the tiles rather than adding to them.
    engine::Input::InjectBack();
    Settle();
    EXPECT_TRUE(Active(c->panelCategory)) << "the back key goes back to the chapters";
    EXPECT_TRUE(c->levelItems.empty());
    ASSERT_TRUE(Tap(tiles[1]->gameObject()));
    Settle();
    levels = Levels(c);
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels.front()->level, 11);
    EXPECT_EQ(Text(c->levelText), "LEVEL 11-20");
    // This counts the tiles in the whole engine, not just those the controller lists, so tiles
    // left over from the first chapter would make it 20.
    EXPECT_EQ(engine::FindAll<LevelsItem>().size(), 10u);
}

TEST_F(LevelSelectTest, ClosedChaptersAndLevelsExplainThemselves) {
    // Three stars are below the 24 of the second chapter. With only level 1 solved, level 2 is
    // open and level 3 is the first closed one.
    Stars({{1, 3}}, 3);
    auto* c = Open();
    ASSERT_TRUE(c);
    auto tiles = c->chapterItems();
    ASSERT_TRUE(Tap(tiles[1]->gameObject()));
    Frames(2);
    EXPECT_EQ(TakeAlert(), "Not enough stars | Collect 24 stars to unlock this chapter.");
    EXPECT_TRUE(Active(c->panelCategory)) << "the screen stays as it was";
    // No fade has begun, so the refused tap started no change of panel.
    EXPECT_FALSE(veved::PanelFade::IsFading());

    ASSERT_TRUE(Tap(tiles[0]->gameObject()));
    Settle();
    auto levels = Levels(c);
    ASSERT_GE(levels.size(), 3u);
    ASSERT_TRUE(Tap(levels[2]->gameObject()));
    Frames(2);
    EXPECT_EQ(TakeAlert(), "Locked | Finish the previous levels to unlock this one.");
    EXPECT_TRUE(Active(c->panelLevels));
    EXPECT_EQ(AppController::CurrentLevel(), 1) << "a closed level is not chosen";
}

TEST_F(LevelSelectTest, ChoosingALevelPlaysIt) {
    // Levels 1 to 4 are solved and the game stands on 5, so tapping the second tile has to move
    // the current level back from 5 to 2.
    Stars({{1, 3}, {2, 3}, {3, 1}, {4, 2}}, 9);
    auto* c = Open(5);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Tap(c->chapterItems()[0]->gameObject()));
    Settle();
    ASSERT_TRUE(Tap(Levels(c)[1]->gameObject()));
    Settle();
    EXPECT_EQ(AppController::CurrentLevel(), 2) << "a lower level becomes the current one";
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kLevels));
    auto* game = veved::GameController::Instance();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(veved::GameController::selectedGameClass, "main");
}

TEST_F(LevelSelectTest, HomeAndTheBackKeyGoHome) {
    // From the level panel two back keys are needed: the first returns to the chapters with the
    // scene still loaded, and the second leaves for home.
    struct Row {
        const char* way;
        bool fromLevels;  // leaves from the level panel: the back key first goes to chapters
    } rows[] = {{"button", false}, {"back key", false}, {"back key", true}};
    for (auto row : rows) {
        SCOPED_TRACE(std::string(row.way) + (row.fromLevels ? " from a chapter" : ""));
        harness::FreshRun();
        auto* c = Open(1);
        ASSERT_TRUE(c);
        if (row.fromLevels) {
            ASSERT_TRUE(Tap(c->chapterItems()[0]->gameObject()));
            Settle();
            engine::Input::InjectBack();
            Settle();
            ASSERT_TRUE(engine::SceneManager::IsLoaded(veved::scenes::kLevels));
            EXPECT_TRUE(Active(c->panelCategory));
        }
        if (std::string(row.way) == "button")
            ASSERT_TRUE(harness::TapPath("PanelCategory/ButtonHome"));
        else engine::Input::InjectBack();
        Settle();
        EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kLevels));
        // The way home counts once in each row, also where an earlier back key only closed the
        // level panel.
        EXPECT_EQ(SecurePrefs::GetLong("tracker_home_push"), 1);
        auto* game = veved::GameController::Instance();
        ASSERT_TRUE(game) << "the home screen's start sequence runs again";
        EXPECT_EQ(game->CurrentLevel(), 1);
        engine::Engine::Reset();
    }
}

TEST_F(LevelSelectTest, TilesShowSavedThumbnailsElseTheBuiltInArt) {
    // The steps of Open are done by hand here, because the thumbnail has to be saved after the
    // game has started and before the level select is built.
    ASSERT_TRUE(harness::StartGame("main", 1));
    engine::Picture saved(8, 8);
    // One coloured pixel sets the picture apart from a blank one, so the equality below shows that
    // the saved image itself came back.
    saved.set(3, 3, {200, 10, 10, 255});
    ASSERT_TRUE(AppController::SaveLevelPreview(1, saved, "thumbs_"));
    veved::MainController::Instance()->ChooseLevels();
    Settle();
    auto all = engine::FindAll<LevelsController>();
    ASSERT_EQ(all.size(), 1u);
    auto* c = all.front();
    auto tiles = c->chapterItems();
    ASSERT_EQ(tiles.size(), 20u);
    ASSERT_TRUE(tiles[0]->previewImage.Get()->picture());
    EXPECT_EQ(*tiles[0]->previewImage.Get()->picture(), saved);
    EXPECT_FALSE(Active(tiles[0]->previewPlaceholder));
    // The picture belongs to level 1, so only the first chapter's tile shows it and the second
    // keeps its placeholder.
    EXPECT_FALSE(tiles[1]->previewImage.Get()->picture());
    EXPECT_TRUE(Active(tiles[1]->previewPlaceholder));

    ASSERT_TRUE(Tap(tiles[0]->gameObject()));
    Settle();
    auto levels = Levels(c);
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_TRUE(levels[0]->previewImage.Get()->picture());
    EXPECT_FALSE(Active(levels[0]->previewPlaceholder));
    // Within the chapter the same holds for each level: level 2 has no saved picture and keeps the
    // built-in art.
    EXPECT_TRUE(Active(levels[1]->previewPlaceholder));
}

}  // namespace
