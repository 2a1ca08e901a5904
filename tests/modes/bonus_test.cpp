// The bonus levels: the completion rule with fish, the pieces dragged once each before the water
// is let go, and the gift of a cosmetic set (or 1000 coins once every set is owned), each on a
// small level of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "harness/fresh_run.h"
#include "modes/flows/bonus_flow.h"
#include "modes/views/bonus_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/fish.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"
#include "support/scratch_assets.h"

namespace {

using engine::Vec2;
using veved::AppController;
using veved::Cosmetics;
using veved::flows::BonusFlow;
using veved::flows::BonusFlowView;

// A piece is a name, five numbers starting with x and y, and its data, parted by bars. The other
// pieces end with a bar so that more can follow; this one does not, so it must come last.
constexpr const char* kMeta = "Metadata|0 0 0 1 1|{\"ink\":0,\"hints\":[]}";
// The ledge is built at the same x as the glass or fish that goes with it, and lower down, to hold
// it up.
constexpr const char* kLedge = "BoardStatic|{x} -3.2 0 1 1|{\"size\":{\"x\":1.9,\"y\":0.4}}|";
constexpr const char* kGlass =
    "Glass|{x} -2.09 0 1 1|{\"manualSmile\":true,\"manualExcited\":false,\"disableTheme\":false}|";
constexpr const char* kFish = "Fish|{x} -2.6 0 1 1||";

// Only the first {x} is replaced, and the text must contain one: without it find returns npos and
// replace throws.
std::string At(std::string piece, const std::string& x) {
    piece.replace(piece.find("{x}"), 3, x);
    return piece;
}

// Pieces: a pipe held back, two draggable boards, a glass on its ledge.
std::string TwoPieces() {
    // The two boards marked "1" are the draggable ones, and their order here gives Piece(0) at
    // (-1, 1) and Piece(1) at (1.5, -1). The third board has empty data, to show that it is not
    // picked up.
    return "Pipe|-3 4.6 0 1 1|{\"direction\":2,\"velocity\":1,\"spawnRadius\":0.08,"
           "\"vevedInterval\":0.03,\"vevedCount\":40}|"
           "Board|-1 1 0 1 1|{\"size\":{\"x\":2,\"y\":0.3},\"customData\":\"1\"}|"
           "Board|1.5 -1 0 1 1|{\"size\":{\"x\":2,\"y\":0.3},\"customData\":\"1\"}|"
           "Board|1.5 3 0 1 1|{\"size\":{\"x\":2,\"y\":0.3},\"customData\":\"\"}|" +
           At(kLedge, "3") + At(kGlass, "3") + kMeta;
}

class BonusTest : public game_test::GameTest {
protected:
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    static veved::LevelController* Level() { return veved::LevelController::Instance(); }
    // Null without a level or when the level runs another kind of flow, so Play can check that the
    // bonus rules are really in charge.
    static BonusFlow* Flow() {
        return Level() ? dynamic_cast<BonusFlow*>(Level()->Flow()) : nullptr;
    }
    static BonusFlowView* View() {
        return Game() ? dynamic_cast<BonusFlowView*>(Game()->View()) : nullptr;
    }

    // The level text as bonus level 1.
    void Play(const std::string& text) {
        // Both files must be written before StartGame, which loads the level from them. Every call
        // writes the same level 1, replacing the text of the call before.
        assets_.Write("Levels/bonus/count", "1");
        assets_.Write("Levels/bonus/level_1", text);
        ASSERT_TRUE(harness::StartGame("bonus", 1));
        ASSERT_TRUE(Flow());
        ASSERT_TRUE(View());
    }

    // Goes through the main camera, so it can be used only once a level is up.
    static Vec2 Px(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    // Moves the pointer in ten equal steps with a frame after each, so the game sees a drag and
    // not a jump. The last step is already at the release point, and two frames follow for the
    // release to take effect.
    static void DragFrom(Vec2 from, Vec2 by) {
        engine::Input::InjectPointerDown(Px(from));
        Frames(1);
        for (int k = 1; k <= 10; ++k) {
            engine::Input::InjectPointerMove(Px(from + by * (float(k) / 10)));
            Frames(1);
        }
        engine::Input::InjectPointerUp(Px(from + by));
        Frames(2);
    }
    static engine::GameObject* Piece(size_t i) { return Flow()->DynamicObjects.at(i).Get(); }
    // True only if every collider of the piece is a trigger, which also holds for a piece with no
    // collider at all.
    static bool Triggers(engine::GameObject* go) {
        for (auto* c : go->GetComponentsInChildren<engine::Collider>(true))
            if (!c->isTrigger()) return false;
        return true;
    }

    // Completes the level in play (one that wins on its first simulated frame) and opens the
    // gift, pressing its button twice.
    void WinAndClaimTwice() {
        // Needs a level with no glass and no fish left to satisfy, such as kMeta alone, which is
        // complete within these two frames.
        Level()->StartSimulation();
        Frames(2);
        ASSERT_TRUE(Game()->IsCompleted());
        Frames(2 * 60);  // the result's second, the gift growing in, its button
        ASSERT_TRUE(View()->panelResultButtonClaim->activeInHierarchy());
        // ClaimReward is called directly three times, the repeats 10 and 70 frames after the
        // first, so both a quick second press and a late one must give nothing more.
        View()->ClaimReward();
        Frames(10);
        View()->ClaimReward();
        Frames(60);
        View()->ClaimReward();
        Frames(10);
    }

    scratch::ScratchAssets assets_;
};

// None of these levels has a pipe, so no water ever flows. Only the smiles, the fish and the
// absence of water decide how each one ends.
TEST_F(BonusTest, CompletionNeedsEveryGlassSmilingAndEveryFishWon) {
    struct Case {
        const char* name;
        std::string text;
        bool smile;       // the glasses are made to smile
        bool finishedBy;  // the level ends before any fish is won
        bool winFish;     // then every fish is won
        bool completed;   // how it ends
    } cases[] = {
        {"neither glass nor fish", kMeta, false, true, false, true},
        {"fish only, whatever the water does", At(kLedge, "0") + At(kFish, "0") + kMeta, false,
         false, true, true},
        {"smiling glasses wait for the fish",
         At(kLedge, "-2") + At(kGlass, "-2") + At(kLedge, "2") + At(kFish, "2") + kMeta, true,
         false, true, true},
        {"a glass not smiling with the water gone", At(kLedge, "0") + At(kGlass, "0") + kMeta,
         false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row plays the same bonus level 1, and three of them record 3 stars. The last row
        // expects 0, so nothing saved may carry over.
        harness::FreshRun();
        Play(c.text);
        // The flow answers 3 before anything is played, even in the row that is lost. The saved
        // stars checked at the end depend on completion as well.
        EXPECT_EQ(Flow()->GetStarReceived(), 3);
        if (c.smile)
            for (auto& g : Flow()->glasses) g->ForceSmile();
        // Smiles are forced before the start, because a glass that is not smiling with no water
        // left ends the level as lost within the two frames below.
        Level()->StartSimulation();
        Frames(2);
        EXPECT_EQ(Level()->IsFinished(), c.finishedBy);
        // Left a while longer, it does not end by itself (the water does nothing here).
        if (!c.finishedBy) Frames(120);
        EXPECT_EQ(Level()->IsFinished(), c.finishedBy);
        if (c.winFish) {
            // Setting the state by hand stands for the fish being won; the flow has to notice it
            // on the next frame by itself.
            for (auto& f : Flow()->fish) f->SetState(veved::items::Fish::StateType::Win);
            Frames(1);
            EXPECT_TRUE(Level()->IsFinished()) << "on the frame the last fish is won";
        }
        EXPECT_EQ(Game()->IsCompleted(), c.completed);
        // A finished level is either completed or up for a retry, never both, so the two flags are
        // checked as opposites.
        EXPECT_EQ(Game()->IsRetrying(), !c.completed);
        EXPECT_EQ(AppController::GetLevelStars("bonus", 1), c.completed ? 3 : 0);
        engine::Engine::Reset();
    }
}

// Each piece may be dragged once, and the water starts when the last one is let go, with no other
// call to start it.
TEST_F(BonusTest, TheWaterWaitsForEveryPieceDraggedOnceEach) {
    Play(TwoPieces());
    ASSERT_EQ(Flow()->DynamicObjects.size(), 2u) << "a board without data \"1\" stays put";
    EXPECT_TRUE(Flow()->ShouldDisableDraw);
    EXPECT_TRUE(Triggers(Piece(0)) && Triggers(Piece(1))) << "placed pieces pass through";
    EXPECT_EQ(Piece(0)->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, 10);

    // A press on the title over the level grabs nothing.
    const auto corners = engine::ui::RectOf(View()->levelText->gameObject())->ScreenCorners();
    const Vec2 title = engine::Camera::main()->ScreenToWorldPoint((corners[0] + corners[2]) * 0.5f);
    // The piece is put right under the title, so only the title can keep the press from grabbing
    // it. The frame after it lets the move settle before the press.
    Piece(1)->SetPosition(title);
    Frames(1);
    DragFrom(title, {1, -1});
    // Had the piece been grabbed, its x would be 1 further right.
    EXPECT_NEAR(Piece(1)->position().x, title.x, 1e-3);
    // Back at its place in the level text for its real drag below, which also shows that the
    // blocked press did not use up its one turn.
    Piece(1)->SetPosition({1.5f, -1});

    DragFrom({-1, 1}, {0.5f, -0.5f});
    // From (-1, 1) moved by (0.5, -0.5) the piece ends at (-0.5, 0.5), with a small tolerance for
    // the trip through screen pixels.
    EXPECT_NEAR(Piece(0)->position().x, -0.5f, 0.02f);
    EXPECT_NEAR(Piece(0)->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(Level()->IsSimulated()) << "one of two placed: the water waits";
    EXPECT_EQ(veved::items::VevedDrop::Count(), 0);

    // Let go once, it is placed for good.
    DragFrom({-0.5f, 0.5f}, {1, 1});
    EXPECT_NEAR(Piece(0)->position().x, -0.5f, 0.02f);
    // The second drag of the same piece must not count as the second piece placed, or the water
    // would start with one still waiting.
    EXPECT_FALSE(Level()->IsSimulated());

    DragFrom({1.5f, -1}, {0, -0.4f});
    EXPECT_TRUE(Level()->IsSimulated()) << "the last one let go releases the water";
    EXPECT_FALSE(Triggers(Piece(0)) || Triggers(Piece(1))) << "solid once the water flows";
    Frames(30);
    EXPECT_GT(veved::items::VevedDrop::Count(), 0);
    EXPECT_EQ(veved::DrawController::Instance()->CurrentDrawMode(),
              veved::DrawController::DrawMode::Disabled);
}

// With two sets left, the gift could wrongly give both on repeated presses. With only one left,
// that mistake would not show.
TEST_F(BonusTest, TheGiftIsASetNotOwnedYetGivenOnce) {
    Play(kMeta);
    const auto& table = Cosmetics::allBonusLevelRewards();
    ASSERT_EQ(table.size(), 20u);
    // All but two sets owned already.
    for (size_t i = 2; i < table.size(); ++i) {
        const auto& set = table[i];
        // A set may lack a glass, a veved or a pencil, so the empty names are skipped and only
        // what the set holds is unlocked.
        if (!set.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, set.glass, "", false);
        if (!set.veved.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Veved, set.veved, "", false);
        if (!set.pencil.empty())
            Cosmetics::UnlockItem(Cosmetics::Type::Pencil, set.pencil, "", false);
    }
    // Confirms the setup: 18 of the 20 sets were unlocked, and neither of the first two became
    // fully owned through items of the others.
    ASSERT_EQ(BonusFlowView::CandidateSets().size(), 2u);
    // Read before the win, so the comparison covers the whole way from start to gift and not only
    // the claim.
    const int64_t coins = AppController::Instance()->Coins();
    WinAndClaimTwice();
    EXPECT_EQ(BonusFlowView::CandidateSets().size(), 1u) << "one set for one win";
    EXPECT_TRUE(View()->panelRewardSkin->activeSelf());
    EXPECT_FALSE(View()->panelRewardCoins->activeSelf());
    EXPECT_EQ(AppController::Instance()->Coins(), coins) << "no coins while a set is left";
    EXPECT_EQ(AppController::GetLevelStars("bonus", 1), 3);
}

// Uses the same steps as the test before but leaves no set to give, so the coin panel must show in
// place of the skin panel.
TEST_F(BonusTest, EverySetOwnedTheGiftPays1000Coins) {
    Play(kMeta);
    for (const auto& set : Cosmetics::allBonusLevelRewards()) {
        if (!set.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, set.glass, "", false);
        if (!set.veved.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Veved, set.veved, "", false);
        if (!set.pencil.empty())
            Cosmetics::UnlockItem(Cosmetics::Type::Pencil, set.pencil, "", false);
    }
    const int64_t coins = AppController::Instance()->Coins();
    WinAndClaimTwice();
    // Three presses still add 1000 in total; paying on each would add 3000.
    EXPECT_EQ(AppController::Instance()->Coins(), coins + 1000) << "paid once";
    EXPECT_TRUE(View()->panelRewardCoins->activeSelf());
    EXPECT_EQ(View()->panelRewardCoinsText->text, "1,000");
    EXPECT_FALSE(View()->panelRewardSkin->activeSelf());
}

TEST_F(BonusTest, ASkipForAnAdvertRecordsTheLevelAndOpensTheGiftAtOnce) {
    // Played out, this level is lost, as the last row of the completion test shows, so the 3 stars
    // below can come only from the skip.
    Play(At(kLedge, "0") + At(kGlass, "0") + kMeta);
    // The advert becomes available some time after the start, so the loop pumps the platform layer
    // alongside the frames, for at most 600 of them.
    for (int f = 0; f < 600 && !moxo::AdvertFacade::IsRewardedAdAvailable(); ++f) {
        platform::sdk::Pump();
        Frames(1);
    }
    ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    View()->SkipLevel();
    // The advert's outcome arrives through the pump, so the stars are checked only after it and
    // two more frames.
    platform::sdk::Pump();
    Frames(2);
    EXPECT_EQ(AppController::GetLevelStars("bonus", 1), 3) << "skipped, recorded as won";
    EXPECT_FALSE(Level()->IsSimulated()) << "the level itself was never played";
    Frames(60);  // no second's wait: the gift grown in and its button up
    EXPECT_TRUE(View()->panelResultButtonClaim->activeInHierarchy());
}

}  // namespace
