// The chest screen over the running game: three keys open it for a chest cosmetic not yet
// owned (1000 coins once all are), the count goes back to 0 at each prize, the second opening
// asks for an advert and gives its buttons back when none pays, and a screen opened without the
// keys pays nothing.
#include "economy/keys/unlock_chest_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::Cosmetics;
using veved::CosmeticType;
using veved::UnlockChestController;

// Each test starts the game in "main" and pins the chest's pick to index 0, which makes the prize
// predictable: it is the first candidate not yet owned, so glass-36 when nothing is. The helpers
// store a key count, load the scene and tap by path; the tests then read the controller's own
// fields to check what the player would see.
class ChestTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        UnlockChestController::pickCandidate = [](size_t) { return size_t(0); };
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // The screen opened with `keys` held, stepped until its first button is up.
    UnlockChestController* Open(int32_t keys) {
        // The count is stored before the scene loads, so the screen finds it already in place.
        // Ninety frames are a second and a half at 60 frames a second.
        SecurePrefs::SetInt(AppController::NewMenuCollectedKeys, keys);
        veved::Steps().load(veved::scenes::kUnlockChest);
        Frames(90);
        return UnlockChestController::Instance();
    }
    // An object under a hidden panel counts as not shown, because the whole hierarchy is asked and
    // not just the object's own flag. An empty reference counts as not shown too.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }
    static bool Tap(const std::string& path) { return harness::TapPath("UnlockChest/" + path); }
    // The order matters: the mediation is initialised and pumped first, then preloading is
    // allowed, and only then are adverts requested and pumped in. A failed ASSERT in here leaves
    // this helper only; the calling test carries on.
    static void AdvertReady() {
        platform::sdk::LocalMediation()->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    }
    // Unlocks the first n entries of the chest table and stops at its end when n is larger. One
    // entry can name a glass, a veved and a pencil together, so each non-empty id is unlocked
    // separately.
    static void OwnChestItems(size_t n) {
        const auto& table = Cosmetics::allChestRewards();
        for (size_t i = 0; i < n && i < table.size(); ++i) {
            const auto& r = table[i];
            if (!r.glass.empty()) Cosmetics::UnlockItem(CosmeticType::Glass, r.glass, "", false);
            if (!r.veved.empty()) Cosmetics::UnlockItem(CosmeticType::Veved, r.veved, "", false);
            if (!r.pencil.empty()) Cosmetics::UnlockItem(CosmeticType::Pencil, r.pencil, "", false);
        }
    }
    static int32_t Keys() { return SecurePrefs::GetInt(AppController::NewMenuCollectedKeys); }

    AppController* app = nullptr;
};

TEST_F(ChestTest, ThreeKeysOpenItForAnItemNotOwnedAndTheCountGoesBackTo0) {
    auto* chest = Open(3);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(Shown(chest->buttonClaim));
    // The counter follows presentations, not paid openings: it is already 1 before the first tap,
    // and 2 once the second offer is up.
    EXPECT_EQ(chest->openCounter, 1);
    for (const auto& k : chest->keys) EXPECT_EQ(k->sprite, chest->keyCollected);
    ASSERT_TRUE(Tap("PanelChest/ButtonClaim"));
    // Two frames after the tap the keys are already empty, while the opening itself is given 80
    // more frames to end.
    Frames(2);
    for (const auto& k : chest->keys) EXPECT_EQ(k->sprite, chest->keyEmpty);
    Frames(80);
    EXPECT_FALSE(chest->IsOpening());
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(Shown(chest->panelRewardSkin));
    EXPECT_TRUE(Cosmetics::HasItem(CosmeticType::Glass, "glass-36")) << "the first entry";
    EXPECT_FALSE(Shown(chest->panelRewardSkinItemPlusVeved)) << "one item needs no plus";
    Frames(30);
    ASSERT_TRUE(Tap("PanelRewardSkin/Window/ButtonUse"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-36");

    // The second presentation shows the keys full again, asks, and offers Free, then Skip.
    Frames(70);
    EXPECT_TRUE(Shown(chest->textAsk));
    for (const auto& k : chest->keys) EXPECT_EQ(k->sprite, chest->keyCollected);
    EXPECT_TRUE(Shown(chest->buttonFree));
    // Skip comes later than Free: 70 frames after the tap on ButtonUse only Free is up, and 100
    // frames later both are.
    EXPECT_FALSE(Shown(chest->buttonSkip));
    Frames(100);
    EXPECT_TRUE(Shown(chest->buttonSkip));
    EXPECT_EQ(chest->openCounter, 2);
    ASSERT_TRUE(Tap("PanelChest/ButtonSkip"));
    Frames(3);
    EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kUnlockChest));
    EXPECT_EQ(Keys(), 0) << "skipping keeps the prize and the reset count";
    EXPECT_TRUE(Cosmetics::HasItem(CosmeticType::Glass, "glass-36"));
}

TEST_F(ChestTest, TheSecondOpeningIsPaidByAnAdvertAndGivesItsButtonsBackWhenNoneIsShown) {
    OwnChestItems(3);  // one item left: the first opening gives it, the second pays coins
    auto* chest = Open(3);
    ASSERT_TRUE(Tap("PanelChest/ButtonClaim"));
    Frames(90);
    // Entries 0 to 2 are owned, so entry 3 is the only candidate and index 0 of the candidate list
    // is glass-37.
    EXPECT_TRUE(Cosmetics::HasItem(CosmeticType::Glass, "glass-37"));
    ASSERT_TRUE(Tap("PanelRewardSkin/Window/ButtonUse"));
    Frames(200);
    ASSERT_TRUE(Shown(chest->buttonSkip));

    // An advert cut short pays nothing: both buttons come back so the player is not stuck.
    AdvertReady();
    // The queued outcome serves one show. The advert watched further down has nothing queued and
    // pays.
    platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::EarlyClose);
    ASSERT_TRUE(Tap("PanelChest/ButtonFree"));
    // Free is hidden by the tap itself, before the advert has an outcome, so it cannot be tapped
    // again meanwhile.
    EXPECT_FALSE(Shown(chest->buttonFree));
    // The advert's outcome comes in through Pump and the screen answers in the frames after it, so
    // the two take turns, 30 frames in all.
    for (int i = 0; i < 10; ++i) {
        platform::sdk::Pump();
        Frames(3);
    }
    EXPECT_TRUE(Shown(chest->buttonFree));
    EXPECT_TRUE(Shown(chest->buttonSkip));
    EXPECT_TRUE(Shown(chest->panelChest));
    EXPECT_FALSE(Shown(chest->panelRewardCoins));

    // A watched advert opens it once more: all owned now, so 1000 coins.
    AdvertReady();
    // Read after the first opening, so the difference below holds the second prize alone.
    const int64_t before = app->Coins();
    ASSERT_TRUE(Tap("PanelChest/ButtonFree"));
    platform::sdk::Pump();
    Frames(90);
    EXPECT_TRUE(Shown(chest->panelRewardCoins));
    EXPECT_EQ(chest->panelRewardCoinsText->text, "1,000");
    EXPECT_EQ(app->Coins() - before, 1000);
    auto& shown = platform::sdk::LocalPublisher()->calls;
    // A find result of 0 means the call begins with this text; whatever follows the placement name
    // is left unchecked.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& c) {
        return c.find("RewardedVideoShown unlock_chest_again") == 0;
    }));
    ASSERT_TRUE(Tap("PanelRewardCoins/Window/ButtonClaim"));
    Frames(3);
    EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kUnlockChest))
        << "the second prize ends it";
}

TEST_F(ChestTest, WithEveryChestItemOwnedEachOpeningPays1000Coins) {
    // Four entries cover the whole table, as the empty candidate list confirms, which leaves coins
    // as the only prize.
    OwnChestItems(4);
    EXPECT_TRUE(UnlockChestController::Candidates().empty());
    const int64_t before = app->Coins();
    auto* chest = Open(3);
    ASSERT_TRUE(Tap("PanelChest/ButtonClaim"));
    Frames(90);
    EXPECT_TRUE(Shown(chest->panelRewardCoins));
    EXPECT_FALSE(Shown(chest->panelRewardSkin));
    EXPECT_EQ(app->Coins() - before, 1000);
    EXPECT_EQ(Keys(), 0);
}

TEST_F(ChestTest, WithoutThreeKeysTheFirstOpeningPaysNothing) {
    const int64_t before = app->Coins();
    auto* chest = Open(2);
    ASSERT_NE(chest, nullptr);
    // Cleared here so that the warning found below was logged after this point.
    engine::Log::Clear();
    ASSERT_TRUE(Tap("PanelChest/ButtonClaim"));
    Frames(90);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "The chest stays shut: 2 of 3 keys held."));
    // A refused opening closes the screen but takes nothing: the 2 keys held are still stored
    // afterwards.
    EXPECT_FALSE(veved::Steps().isLoaded(veved::scenes::kUnlockChest));
    EXPECT_EQ(app->Coins(), before);
    EXPECT_FALSE(Cosmetics::HasItem(CosmeticType::Glass, "glass-36"));
    EXPECT_EQ(Keys(), 2);
}

}  // namespace
