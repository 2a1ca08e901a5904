// The cosmetics screen over a running level: what a coin purchase charges and where its card
// sits, advert unlocks through the wrapper, the timed-unlock countdown, the order of the pages,
// the badges cleared on opening and closing, and the level's glass following the equipped one.
#include "economy/cosmetics_screen/cosmetic_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/advert_placements.h"
#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics_screen/cosmetic_browser_controller.h"
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "economy/game_clock.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "services/tracker.h"
#include "simulation/items/glass.h"
#include "support/game_test.h"

namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::CosmeticCard;
using veved::CosmeticController;
using veved::Cosmetics;
using veved::CosmeticState;
using Type = veved::CosmeticType;

constexpr int64_t kNow = 1'800'000'000;  // Unix seconds of the test clock

// Fixture for the screen over main level 1, run on a clock the tests control. Open brings the
// screen up, Card and Ids look into its pages, and StateOf and UnlockReported read back what the
// player sees and what was tracked.
class CosmeticsScreenTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        now = kNow;
        // The clock reads the member at each call, so assigning now moves the game's time at once.
        // It is installed before the game starts, so start-up runs on test time as well.
        veved::GameClock::SetForTests([this] { return now; });
        ASSERT_TRUE(harness::StartGame("main", 1));
        app = AppController::Instance();
        ASSERT_TRUE(app);
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Returns as soon as no fade is running, and also after 180 frames without reporting a
    // timeout. A fade must therefore have begun before this is called, or it returns at once.
    static void Settle() {
        for (int i = 0; i < 180 && veved::PanelFade::IsFading(); ++i) Frames(1);
    }
    CosmeticController* Open() {
        app->OpenCosmetic();
        Settle();
        Frames(2);
        return CosmeticController::Instance();
    }
    // Keeps the order of the cards, which the page-order test relies on. Every reference must be
    // alive: unlike Card, this does not check for empty ones.
    static std::vector<std::string> Ids(const std::vector<engine::Ref<CosmeticCard>>& cards) {
        std::vector<std::string> ids;
        for (const auto& c : cards) ids.push_back(c.Get()->id);
        return ids;
    }
    // Gives null when no card has the id, so callers assert the result first.
    static CosmeticCard* Card(const std::vector<engine::Ref<CosmeticCard>>& cards,
                              const std::string& id) {
        for (const auto& c : cards)
            if (c.Get() && c.Get()->id == id) return c.Get();
        return nullptr;
    }
    // Reads the object's own flag and ignores its parents, so a card's panels can be checked while
    // its page is not on view.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // Judges by the panels on view, not by the store, so it tests what the card displays. A card
    // showing neither panel counts as Locked, whatever else it shows.
    static CosmeticState StateOf(const CosmeticCard* card) {
        if (Shown(card->panelEquipped)) return CosmeticState::Equipped;
        if (Shown(card->panelUnlocked)) return CosmeticState::Unlocked;
        return CosmeticState::Locked;
    }
    // The coins the last "player.unlockCosmetic" reported, or "none".
    static std::string UnlockReported(const std::string& name) {
        // Searches from the newest entry back, so an earlier unlock of the same item does not hide
        // the latest. Names are compact ids: glass-02 is reported as glass02. The answer "none"
        // differs from "0", which an advert unlock reports.
        const auto& logged = moxo::Tracker::Logged();
        for (auto it = logged.rbegin(); it != logged.rend(); ++it) {
            if (it->name != "player.unlockCosmetic") continue;
            std::string n, spent;
            for (const auto& [k, v] : it->fields) {
                if (k == "cosmeticName") n = v;
                if (k == "cosmeticSpendCoin") spent = v;
            }
            if (n == name) return spent;
        }
        return "none";
    }
    // Adds the difference, which is negative when the player has more than wanted: going from 600
    // to 500 adds -100.
    void SetCoins(int64_t coins) { app->AddCoins(coins - app->Coins(), "test"); }
    // The mediation service up with one advert loaded.
    static void AdvertReady() {
        auto* mediation = platform::sdk::LocalMediation();
        mediation->Initialize();
        platform::sdk::Pump();
        moxo::AdvertFacade::SetAllowedToPreloadAds(true);
        moxo::AdvertFacade::RefreshAllAds();
        platform::sdk::Pump();
        ASSERT_TRUE(moxo::AdvertFacade::IsRewardedAdAvailable());
    }

    int64_t now = kNow;
    AppController* app = nullptr;
};

TEST_F(CosmeticsScreenTest, ABuySpendsTheRemotePriceAndTheLevelShowsTheNewGlass) {
    // The override uses the compact name and is set before the screen opens, so that the card is
    // built with it.
    brisvel::RemoteVars::ForceSet("cosmetic_glass", "glass02", int32_t(4000));
    // 4500 lies between the remote price of 4000 and the catalogue's 5000, so the purchase can
    // succeed only at the remote price.
    SetCoins(4500);
    auto* screen = Open();
    ASSERT_TRUE(screen);
    CosmeticCard* card = Card(screen->glassItems, "glass-02");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->textPrice.Get()->text, "4000");
    EXPECT_EQ(StateOf(card), CosmeticState::Locked);
    // Its place still follows the catalogue's 5000: after every dearer card, before the cheaper.
    const auto ids = Ids(screen->glassItems);
    // Would equal ids.size() if the card were missing; the assertion on card above rules that out.
    const size_t at = std::find(ids.begin(), ids.end(), "glass-02") - ids.begin();
    // Starts at 1 because the default glass comes first whatever its price. The bought glass
    // itself is met in the second branch, where 5000 passes.
    for (size_t i = 1; i < ids.size(); ++i) {
        const int32_t price = Cosmetics::GetGlass(ids[i]).price;
        if (i < at) EXPECT_GE(price, 5000) << ids[i];
        else EXPECT_LE(price, 5000) << ids[i];
    }

    card->OnClick();
    // 4500 - 4000 = 500: the remote price is charged, and the tracker must report the same figure.
    EXPECT_EQ(app->Coins(), 500);
    EXPECT_EQ(UnlockReported("glass02"), "4000");
    EXPECT_TRUE(Cosmetics::HasItem(Type::Glass, "glass-02"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-02");
    EXPECT_EQ(StateOf(card), CosmeticState::Equipped);
    // Buying also equips, so the glass worn until now drops back to Unlocked but stays owned.
    EXPECT_EQ(StateOf(Card(screen->glassItems, "glass-01")), CosmeticState::Unlocked);
    // The level behind the screen wears it.
    auto glasses = engine::FindAll<veved::items::Glass>();
    ASSERT_FALSE(glasses.empty());
    // No frame has been stepped since the click, so the running level's glass must change within
    // the click itself.
    EXPECT_EQ(glasses[0]->glass.Get()->color, Cosmetics::GetGlass("glass-02").color);

    // Too few coins for an ordinary item: nothing is spent and the shop is asked for.
    CosmeticCard* dear = Card(screen->glassItems, "glass-04");
    ASSERT_TRUE(dear);
    engine::Log::Clear();
    dear->OnClick();
    EXPECT_EQ(app->Coins(), 500);
    EXPECT_FALSE(Cosmetics::HasItem(Type::Glass, "glass-04"));
    EXPECT_TRUE(app->isShopOpen);
}

TEST_F(CosmeticsScreenTest, AdvertUnlocksGoThroughTheWrapperWithTheirReasons) {
    // Each kind's call site is a row of the placement table with its reason and the source.
    const veved::AdvertPlacementContext context = app->CurrentPlacementContext();
    // Checks the table for the four kinds without showing an advert. AdvertCaller is the key into
    // the table, and a kind with no row gives null.
    for (Type kind : {Type::Veved, Type::Glass, Type::Pencil, Type::Ink}) {
        const auto* row = veved::FindAdvertPlacement(CosmeticCard::AdvertCaller(kind));
        ASSERT_TRUE(row) << CosmeticCard::AdvertCaller(kind);
        const auto request = veved::ResolveAdvertPlacement(
            *row, context, {.reason = CosmeticCard::AdvertReason(kind)});
        // The reason is built from the kind's name between "free_" and "_rv", and the level comes
        // from the context taken above.
        EXPECT_EQ(request.tracking.reason, "free_" + Cosmetics::TypeToString(kind) + "_rv");
        EXPECT_EQ(request.tracking.levelId, context.mainLevelId);
        EXPECT_EQ(request.source, "cosmetic");
        EXPECT_EQ(request.mediationPlacement, "shop_unlock");
        EXPECT_EQ(request.oaPlacement, "shop_unlock");
    }

    // A water the fill bonus left unclaimed is owned but shows the advert look.
    SecurePrefs::SetInt(Cosmetics::CosmeticKey(Type::Veved, "veved-03"), 1);
    Cosmetics::MarkUnclaimed(Type::Veved, "veved-03");
    auto* screen = Open();
    ASSERT_TRUE(screen);
    CosmeticCard* ink = Card(screen->inkItems, "ink-royal-blue");
    CosmeticCard* water = Card(screen->vevedItems, "veved-03");
    ASSERT_TRUE(ink && water);
    EXPECT_TRUE(Shown(ink->panelWatchVideo));
    EXPECT_TRUE(Shown(water->panelWatchVideo));

    // No advert ready: nothing is granted.
    ink->OnClick();
    platform::sdk::Pump();
    Frames(2);
    EXPECT_FALSE(Cosmetics::HasItem(Type::Ink, "ink-royal-blue"));
    EXPECT_EQ(StateOf(ink), CosmeticState::Locked);

    auto* publisher = platform::sdk::LocalPublisher();
    // The locked ink and the owned but unclaimed water must go the same way: one advert each,
    // after which the item is claimed and equipped.
    for (CosmeticCard* card : {ink, water}) {
        AdvertReady();
        const size_t collected = publisher->collected.size();
        card->OnClick();
        platform::sdk::Pump();
        Frames(2);
        const Type kind = card->Kind();
        EXPECT_TRUE(Cosmetics::HasItem(kind, card->id));
        EXPECT_FALSE(Cosmetics::IsUnclaimed(kind, card->id));
        // Compares with the used item of the card's own kind; just these two kinds occur in the
        // loop.
        EXPECT_EQ(Cosmetics::GetItem(kind, card->id).id,
                  kind == Type::Ink ? Cosmetics::GetUsedInk().id : Cosmetics::GetUsedVeved().id);
        EXPECT_EQ(StateOf(card), CosmeticState::Equipped) << card->id;
        EXPECT_EQ(UnlockReported(Cosmetics::GetItem(kind, card->id).CompactId()), "0");
        ASSERT_EQ(publisher->collected.size(), collected + 1);
        EXPECT_EQ(publisher->collected.back().name, "shop_unlock");
        ASSERT_EQ(publisher->collected.back().products.size(), 1u);
        EXPECT_EQ(publisher->collected.back().products[0].name, card->id);
        EXPECT_EQ(publisher->collected.back().products[0].type, "item");
    }
}

TEST_F(CosmeticsScreenTest, ATimedUnlockCountsDownAndLocksAgain) {
    // The number is in seconds, like the test clock: 90,000 is 25 hours. The cast makes it a
    // number of type int64_t, where other calls pass a string.
    Cosmetics::UnlockItem(Type::Glass, "glass-03", int64_t(90'000));
    auto* screen = Open();
    ASSERT_TRUE(screen);
    CosmeticCard* card = Card(screen->glassItems, "glass-03");
    ASSERT_TRUE(card);
    EXPECT_EQ(StateOf(card), CosmeticState::Unlocked);
    ASSERT_TRUE(Shown(card->panelTimer));
    screen->tabGroup.Get()->OpenTab(1);  // only the page on view counts down
    // The clock has not moved since the unlock, so this is also the moment the unlock began.
    const int64_t start = now;
    struct Case {
        int64_t left;
        const char* shown;
    };
    // The hours shown leave out whole days, so 25 hours left reads 01:00:00. 3725 is 3600 + 120 +
    // 5, hence 01:02:05. The form changes between 61 and 60: from 60 down only seconds are shown.
    for (const Case& c : {Case{90'000, "01:00:00"}, Case{3725, "01:02:05"}, Case{61, "00:01:01"},
                          Case{60, "60s"}, Case{1, "1s"}}) {
        // Sets the time so that exactly c.left seconds remain: for 3725, now is start + 86,275.
        // One frame then refreshes the text.
        now = start + 90'000 - c.left;
        Frames(1);
        EXPECT_EQ(card->panelTimerText.Get()->text, c.shown) << c.left;
    }
    // With nothing left the item is already locked: the end moment itself does not belong to the
    // unlocked time.
    now = start + 90'000;
    Frames(1);
    EXPECT_FALSE(Shown(card->panelTimer));
    EXPECT_EQ(StateOf(card), CosmeticState::Locked);
}

TEST_F(CosmeticsScreenTest, PagesListTheDefaultThenAdvertsThenByCataloguePrice) {
    auto* screen = Open();
    ASSERT_TRUE(screen);
    const auto waters = Ids(screen->vevedItems);
    // Asserted before the first entries are read by index.
    ASSERT_GE(waters.size(), 6u);
    EXPECT_EQ(waters[0], "veved-01");
    EXPECT_EQ(waters[1], "veved-vip");
    // Then the 10000-coin waters shown (the member ones), then the 1000-coin ones, each group
    // in catalogue order.
    std::vector<std::string> expected{"veved-01", "veved-vip"};
    // The outer loop sets the price order and the inner one keeps catalogue order within a price.
    // Comparing whole lists also catches a card too many or at another price.
    for (int32_t price : {10000, 1000})
        for (const auto& w : Cosmetics::allWaters())
            if (w.price == price && w.IsVisible()) expected.push_back(w.id);
    EXPECT_EQ(waters, expected);

    EXPECT_EQ(Ids(screen->inkItems),
              (std::vector<std::string>{"ink-01", "ink-royal-blue", "ink-bright-red",
                                        "ink-bright-purple", "ink-shiny-blue", "ink-shiny-pink",
                                        "ink-shiny-purple", "ink-rainbow"}));
    // A challenge ink without its level's stars tells which level earns it and does not respond.
    CosmeticCard* rainbow = Card(screen->inkItems, "ink-rainbow");
    ASSERT_TRUE(rainbow);
    EXPECT_TRUE(Shown(rainbow->panelLocked2));
    EXPECT_FALSE(rainbow->button.Get()->interactable);
    // The cast holds because the card comes from the ink page; panelLocked2Text belongs to the ink
    // card type, not to the common one.
    auto* text = static_cast<veved::CosmeticInkItem*>(rainbow)->panelLocked2Text.Get();
    ASSERT_TRUE(text);
    EXPECT_NE(text->text.find('\n'), std::string::npos);
    EXPECT_NE(text->text.find("20"), std::string::npos);
}

TEST_F(CosmeticsScreenTest, OpeningAndClosingClearTheBadges) {
    // A menu badge on the home screen, and the challenge level that earns the shining inks.
    auto* holder = engine::GameObject::Create("ButtonCosmetic");
    // Built by hand because a level is running here, not the home screen.
    auto* menuBadge = holder->AddComponent<veved::CosmeticMenuBadge>();
    menuBadge->text = engine::GameObject::Create("Text", holder);
    // Three stars on this challenge level are stored before opening; the screen is what turns them
    // into the three shiny inks checked below.
    SecurePrefs::SetInt(AppController::GetLevelPrefsKey("dont_drop", "10"), 3);
    Cosmetics::UnlockItem(Type::Glass, "glass-03", "", true);
    Frames(1);
    EXPECT_TRUE(menuBadge->text.Get()->activeSelf());

    auto* screen = Open();
    ASSERT_TRUE(screen);
    for (const char* id : {"ink-shiny-blue", "ink-shiny-pink", "ink-shiny-purple"})
        EXPECT_TRUE(Cosmetics::HasItem(Type::Ink, id)) << id;
    // Both the ink and the glass page have something new. The ink page is opened and so loses its
    // badge, while the glass page keeps its own until it is viewed.
    EXPECT_EQ(screen->tabGroup.Get()->activeTab, 3) << "the ink page opens";
    EXPECT_FALSE(Cosmetics::IsTabBadgeEnabled(Type::Ink));
    EXPECT_TRUE(Cosmetics::IsTabBadgeEnabled(Type::Glass));
    EXPECT_TRUE(Shown(screen->glass.tabBadge));
    // The menu badge goes off as soon as the screen opens, even though the glass page still has
    // its badge.
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_FALSE(menuBadge->text.Get()->activeSelf());

    // Opening the glass page clears its badge; a new item while open shows the menu badge again
    // until the screen closes.
    screen->tabGroup.Get()->OpenTab(1);
    EXPECT_FALSE(Cosmetics::IsTabBadgeEnabled(Type::Glass));
    EXPECT_FALSE(Shown(screen->glass.tabBadge));
    Cosmetics::EnableBadge(Type::Pencil, "pencil-02");
    // Passes the new badge on to the menu at once; no frame is stepped before the check.
    screen->ResetStates();
    EXPECT_TRUE(menuBadge->text.Get()->activeSelf());

    // The back key closes it behind the fade.
    engine::Input::InjectBack();
    // The key needs a frame to be handled and to start the fade. Without it Settle would find no
    // fade and return immediately.
    Frames(1);
    Settle();
    Frames(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kCosmetic));
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_FALSE(menuBadge->text.Get()->activeSelf());
}

}  // namespace

#if VEVED_DEV_PANEL
namespace {

TEST_F(CosmeticsScreenTest, TheDevelopersBrowserListsTheWholeCatalogue) {
    veved::Steps().load(veved::scenes::kCosmeticBrowser);
    Frames(2);
    auto* browser = veved::CosmeticBrowserController::Instance();
    ASSERT_TRUE(browser);
    // Adds one for each active child, so hidden rows are not counted.
    auto rows = [](const engine::Ref<engine::GameObject>& content) {
        size_t n = 0;
        for (auto* row : content.Get()->children()) n += row->activeSelf();
        return n;
    };
    // The sizes are those of the full catalogue: items that the shop's pages leave out as not
    // visible are listed here too.
    EXPECT_EQ(rows(browser->contentPencil), Cosmetics::allPencils().size());
    EXPECT_EQ(rows(browser->contentGlass), Cosmetics::allGlasses().size());
    EXPECT_EQ(rows(browser->contentVeved), Cosmetics::allWaters().size());
    EXPECT_EQ(rows(browser->contentInk), Cosmetics::allInks().size());
    auto* label =
        browser->contentGlass.Get()->children()[1]->GetComponentInChildren<engine::ui::Text>();
    // Row 1 must carry the id of catalogue entry 1, which checks the order as well as the label.
    EXPECT_EQ(label->text, Cosmetics::allGlasses()[1].id);
    browser->Home();
    Frames(2);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(veved::scenes::kCosmeticBrowser));
}

}  // namespace
#endif
