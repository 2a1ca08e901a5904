// The cosmetics catalogue, ownership, equipping, timed unlocks and the new-item badges, on a
// fresh store after start-up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::Cosmetics;
using veved::GameClock;
using Type = veved::Cosmetics::Type;

// The fixture's clock starts here and moves only when a test assigns a new time, so expiry can be
// checked to the exact second.
constexpr int64_t kNow = 1'700'000'000;  // Unix seconds

// Gives each test a freshly started catalogue and a clock that it moves by hand. The tests act
// through the static Cosmetics calls, then check the outcome through the Cosmetics readers or
// directly in the SecurePrefs keys. The clock hook and the two callbacks are static too, so
// TearDown has to remove them before the next test.
class CosmeticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        now = kNow;
        // The lambda reads the member at each call, so assigning to now is enough to move the
        // game's time.
        GameClock::SetForTests([this] { return now; });
        // Start-up runs after the reset, so it works on the fresh state and not on what an earlier
        // test left.
        Cosmetics::Init();
    }
    void TearDown() override {
        // The clock lambda holds this, so it must be gone before the fixture object is destroyed.
        GameClock::SetForTests(nullptr);
        // A test may install callbacks that capture its local variables by reference; left in
        // place, they would point at a finished stack frame.
        Cosmetics::onItemCollected = nullptr;
        Cosmetics::onItemEquipped = nullptr;
    }
    // A counter that comes down to zero is expected to lose its key, which the tests check with
    // HasKey on the same key.
    static int32_t MenuCounter() { return SecurePrefs::GetInt(Cosmetics::CosmeticBadgeMenuKey()); }
    static int32_t TabCounter(Type t) {
        return SecurePrefs::GetInt(Cosmetics::CosmeticBadgeTabKey(t));
    }
    int64_t now = kNow;
};

// Checks row counts, ids and lookups over the whole catalogue, then samples single rows. Adding or
// removing a row means changing the counts here as well.
TEST_F(CosmeticsTest, TheCatalogueHoldsEveryRowWithUniquePrefixedIds) {
    EXPECT_EQ(Cosmetics::allWaters().size(), 46u);
    EXPECT_EQ(Cosmetics::allGlasses().size(), 47u);
    EXPECT_EQ(Cosmetics::allPencils().size(), 40u);
    EXPECT_EQ(Cosmetics::allInks().size(), 8u);
    // One set serves all four kinds, so an id shared between a glass and a pencil is caught as
    // well as a repeat within one kind.
    std::set<std::string> ids;
    auto check = [&](const auto& all, const std::string& prefix) {
        // The first row of each kind has to be free and unlimited.
        EXPECT_EQ(all.front().price, 0) << prefix;
        EXPECT_FALSE(all.front().isLimited) << prefix;
        for (const auto& item : all) {
            // insert reports false in second when the id is already in the set.
            EXPECT_TRUE(ids.insert(item.id).second) << item.id << " twice";
            // rfind with position 0 can match only at the start, so it gives 0 for the right
            // prefix and npos otherwise.
            EXPECT_EQ(item.id.rfind(prefix, 0), 0u) << item.id;
            // Compares addresses, so a lookup that fell back to the default row fails here for
            // every other row.
            EXPECT_EQ(&Cosmetics::GetItem(item.Kind(), item.id), &item) << item.id;
        }
    };
    check(Cosmetics::allWaters(), "veved-");
    check(Cosmetics::allGlasses(), "glass-");
    check(Cosmetics::allPencils(), "pencil-");
    check(Cosmetics::allInks(), "ink-");
    for (const auto& ink : Cosmetics::allInks()) EXPECT_EQ(ink.GetPrice(), 0) << ink.id;

    int bottles = 0, members = 0;
    // The flag adds as 0 or 1, so the sum is the number of flagged rows.
    for (const auto& w : Cosmetics::allWaters()) bottles += w.isVevedBottleReward;
    for (const auto& g : Cosmetics::allGlasses()) members += g.isVIP;
    EXPECT_EQ(bottles, 13);
    EXPECT_EQ(members, 1);
    EXPECT_EQ(Cosmetics::alwaysOwnedItems().size(), 46u);
    // Catches an entry in the list that names no row of the catalogue.
    for (const auto& id : Cosmetics::alwaysOwnedItems())
        EXPECT_TRUE(Cosmetics::IsCosmeticExists(id)) << id;

    // A few rows field by field: the odd ones the notes point out.
    const auto& vip = Cosmetics::GetGlass("glass-vip");
    EXPECT_EQ(vip.price, 10001);
    EXPECT_EQ(vip.resourcesName, "glass_color-32");
    // The effect paths are made with the id, glass-vip, and not with resourcesName, which is
    // glass_color-32. The happy effect ends in -win.
    EXPECT_EQ(vip.LoadFXIdle(), "Cosmetics/FX/glass-vip-idle");
    EXPECT_EQ(vip.LoadFXHappy(), "Cosmetics/FX/glass-vip-win");
    EXPECT_EQ(Cosmetics::GetGlass("glass-01").LoadFXIdle(), "");
    const auto& goddess = Cosmetics::GetGlass("glass-mooncake-goddess");
    // Vector equality includes the order, so face 05 has to come before face 04.
    EXPECT_EQ(goddess.faceEating, (std::vector<std::string>{"emotions_mid_autumn_goddess-05",
                                                            "emotions_mid_autumn_goddess-04"}));
    EXPECT_TRUE(Cosmetics::GetGlass("glass-02").faceEating.empty());
    const auto& shiny = Cosmetics::GetInk("ink-rainbow");
    EXPECT_TRUE(shiny.isRainbow);
    EXPECT_EQ(shiny.challengeId, "dont_drop");
    EXPECT_EQ(shiny.challengeProgress, 20);
    EXPECT_TRUE(Cosmetics::GetInk("ink-royal-blue").isRewardedVideo);
    // resourcesName need not follow the id, so neither can be worked out from the other.
    EXPECT_EQ(Cosmetics::GetPencil("pencil-dracula").resourcesName, "pencil-11");
}

// A lookup by id does not fail: an unknown id, or one of another kind, gives the default of the
// kind asked for. Code that must know whether an id is real has to ask IsCosmeticExists.
TEST_F(CosmeticsTest, LookupsFallBackToTheDefaultItemOfTheKind) {
    // The tenth glass has three digits; the two-digit form is no id.
    EXPECT_EQ(Cosmetics::GetGlass("glass-10").id, "glass-01");
    EXPECT_EQ(Cosmetics::GetGlass("glass-010").id, "glass-010");
    // Index 9 is the tenth row; equal addresses show that the lookup returns the catalogue's own
    // row.
    EXPECT_EQ(&Cosmetics::GetGlass("glass-010"), &Cosmetics::allGlasses()[9]);
    EXPECT_EQ(Cosmetics::GetGlass("glass-010").faceSad, "emotions_person_3-03");
    EXPECT_EQ(Cosmetics::GetVeved("").id, "veved-01");
    EXPECT_EQ(Cosmetics::GetPencil("veved-02").id, "pencil-01") << "another kind's id";
    EXPECT_EQ(Cosmetics::GetInk("nope").id, "ink-01");
    EXPECT_TRUE(Cosmetics::IsCosmeticExists("ink-01"));
    EXPECT_FALSE(Cosmetics::IsCosmeticExists("ink01"));
    EXPECT_FALSE(Cosmetics::IsCosmeticExists("glass-10"));
}

// Checks the three reward tables, and by sample the flags that the catalogue rows carry for them.
TEST_F(CosmeticsTest, RewardTablesFlagTheirItems) {
    EXPECT_EQ(Cosmetics::allBonusLevelRewards().size(), 20u);
    EXPECT_EQ(Cosmetics::allDailyRewards().size(), 12u);
    EXPECT_EQ(Cosmetics::allChestRewards().size(), 4u);
    for (const auto* table : {&Cosmetics::allBonusLevelRewards(), &Cosmetics::allDailyRewards(),
                              &Cosmetics::allChestRewards()}) {
        for (const auto& r : *table) {
            // Each row names exactly one of a water, a glass or a pencil: a row naming two would
            // add up to 2, and a blank row to 0.
            EXPECT_EQ(int(!r.veved.empty()) + int(!r.glass.empty()) + int(!r.pencil.empty()), 1);
        }
    }
    EXPECT_EQ(Cosmetics::allBonusLevelRewards().front().glass, "glass-32");
    EXPECT_EQ(Cosmetics::allChestRewards().back().glass, "glass-37");
    EXPECT_TRUE(Cosmetics::GetGlass("glass-32").isBonusLevelReward);
    EXPECT_TRUE(Cosmetics::GetVeved("veved-37").isBonusLevelReward);
    EXPECT_TRUE(Cosmetics::GetPencil("pencil-43").isDailyReward);
    EXPECT_TRUE(Cosmetics::GetVeved("veved-36").isChestReward);
    // This glass is in none of the tables; the visibility test below uses it as a limited item
    // that is no reward.
    EXPECT_FALSE(Cosmetics::GetGlass("glass-44").isBonusLevelReward ||
                 Cosmetics::GetGlass("glass-44").isDailyReward ||
                 Cosmetics::GetGlass("glass-44").isChestReward);
}

TEST_F(CosmeticsTest, HexColoursParseAndBadTextsGiveOpaqueBlack) {
    const engine::Color grey = Cosmetics::HexToColor("#8e827e");
    // Each pair of hex digits is scaled by 255: 0x8e is 142, which gives about 0.557.
    EXPECT_FLOAT_EQ(grey.r, 0x8e / 255.f);
    EXPECT_FLOAT_EQ(grey.g, 0x82 / 255.f);
    EXPECT_FLOAT_EQ(grey.b, 0x7e / 255.f);
    EXPECT_FLOAT_EQ(grey.a, 1);
    EXPECT_EQ(Cosmetics::HexToColor("#FFD400"), Cosmetics::HexToColor("#ffd400"));
    // The texts include a missing hash, five digits, seven digits, a letter outside the hex range
    // and a colour name. Each has to give black with alpha 1, not a partly parsed colour.
    for (const char* bad : {"", "8e827e", "#8e827", "#8e827e0", "#8g827e", "red"})
        EXPECT_EQ(Cosmetics::HexToColor(bad), engine::Color(0, 0, 0, 1)) << bad;
    // A number cast to a kind that has no name gives an empty text.
    EXPECT_EQ(Cosmetics::TypeToString(Type(7)), "");
}

TEST_F(CosmeticsTest, PricesComeFromRemoteVariablesWithTheCatalogPriceAsDefault) {
    EXPECT_EQ(Cosmetics::GetVeved("veved-02").GetPrice(), 1000);
    // The variable's name is cosmetic, the kind, then the id without hyphens and with a capital
    // first letter, so veved-02 becomes cosmeticVevedVeved02. Later words of the id stay in lower
    // case, as in Glassvalentine0.
    EXPECT_TRUE(RemoteVars::Has("cosmeticVevedVeved02"));
    EXPECT_TRUE(RemoteVars::Has("cosmeticGlassGlassvalentine0"));
    EXPECT_TRUE(RemoteVars::Has("cosmeticGlassGlass010"));
    // Free items register nothing.
    EXPECT_FALSE(RemoteVars::Has("cosmeticVevedVeved01"));
    EXPECT_FALSE(RemoteVars::Has("cosmeticInkInkrainbow"));
    // The values arrive as text and GetPrice returns them as numbers. The pencil checked below is
    // not in this load and keeps its default.
    RemoteVars::Load({{"cosmeticVevedVeved02", "250"}, {"cosmeticGlassGlass02", "7"}});
    EXPECT_EQ(Cosmetics::GetVeved("veved-02").GetPrice(), 250);
    EXPECT_EQ(Cosmetics::GetVeved("veved-02").price, 1000) << "the row keeps its default";
    EXPECT_EQ(Cosmetics::GetGlass("glass-02").GetPrice(), 7);
    EXPECT_EQ(Cosmetics::GetPencil("pencil-vip").GetPrice(), 10001);

    // A second start-up in the same run registers nothing twice.
    Cosmetics::Init();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Cosmetics.Init runs once"));
    // The repeated start-up logs an error and leaves the loaded 250 in place instead of going back
    // to 1000.
    EXPECT_EQ(Cosmetics::GetVeved("veved-02").GetPrice(), 250);
}

// Ownership has three sources: a stored key, the member items and the always-owned list. The last
// two are answered by rule and leave no key in the store.
TEST_F(CosmeticsTest, AFreshStoreOwnsAndUsesTheDefaultsAndTheMemberAndAlwaysOwnedItems) {
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_veved"), "veved-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_glass"), "glass-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_pencil"), "pencil-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_ink"), "ink-01");
    EXPECT_TRUE(SecurePrefs::HasKey("cosmetic_veved_veved-01"));
    EXPECT_TRUE(Cosmetics::HasItem(Type::Veved, "veved-01"));
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    // With no new items the counter has no key at all, not a stored zero.
    EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticBadgeMenuKey()));

    struct Case {
        Type type;
        const char* id;
        bool owned;
    } cases[] = {
        {Type::Glass, "glass-vip", true},           // member
        {Type::Veved, "veved-mooncake-boy", true},  // member
        {Type::Veved, "veved-santa", true},         // always owned
        {Type::Glass, "glass-valentine-1", true},   // always owned
        {Type::Pencil, "pencil-rabbit", true},      // always owned
        {Type::Glass, "glass-32", false},          {Type::Ink, "ink-rainbow", false},
        {Type::Glass, "veved-santa", false},  // an always-owned id under the wrong kind
        {Type::Glass, "glass-10", false},     // not in the catalogue
    };
    for (const Case& c : cases) {
        // The kind counts as well as the id: veved-santa is owned as a water but not as a glass.
        EXPECT_EQ(Cosmetics::HasItem(c.type, c.id), c.owned) << c.id;
        // None of these items has a key, even right after HasItem was asked, so the owned ones are
        // owned by rule and asking writes nothing.
        EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticKey(c.type, c.id))) << c.id;
    }
    Cosmetics::UnlockItem(Type::Glass, "glass-32", "", false);
    EXPECT_TRUE(Cosmetics::HasItem(Type::Glass, "glass-32"));
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_glass_glass-32"), 1);

    // A later start finds the defaults owned and keeps the player's choice.
    Cosmetics::UseItem(Type::Glass, "glass-32", false);
    // Taken after UseItem, so the block holds both the grant and the choice.
    auto block = SecurePrefs::Serialize();
    ASSERT_TRUE(block);
    harness::FreshRun();
    // The saved block has to be back before Init runs; only then does the test show that start-up
    // keeps glass-32 and does not put glass-01 in its place.
    ASSERT_TRUE(SecurePrefs::Deserialize(*block));
    Cosmetics::Init();
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-32");
}

// UseItem stores the id without checking ownership; the check happens when the item in use is
// read. A known but unowned item is replaced in the store, while an unknown id is only answered
// with the default.
TEST_F(CosmeticsTest, TheItemInUseFallsBackToTheDefaultWhenNotOwned) {
    Cosmetics::UseItem(Type::Glass, "glass-02", false);
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_glass"), "glass-02");
    // This read is also a write: it puts glass-01 in the store, so the check of the stored id has
    // to come after it.
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_glass"), "glass-01") << "re-equipped";

    // An id that is not in the catalogue reads as the default and stays stored.
    SecurePrefs::SetString("cosmetic_used_glass", "glass-10");
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_glass"), "glass-10");

    Cosmetics::UnlockItem(Type::Ink, "ink-shiny-pink", "", false);
    Cosmetics::UseItem(Type::Ink, "ink-shiny-pink", false);
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-shiny-pink");
    // No unlock comes first: an always-owned item stays in use without a stored key.
    Cosmetics::UseItem(Type::Veved, "veved-santa", false);
    EXPECT_EQ(Cosmetics::GetUsedVeved().id, "veved-santa") << "always owned";
}

TEST_F(CosmeticsTest, ATimedUnlockRunsOutExactlyAtItsEnd) {
    // The int64_t argument picks the overload that takes a duration in seconds; the other calls
    // pass a reward name in that place.
    Cosmetics::UnlockItem(Type::Pencil, "pencil-44", int64_t(3600));
    EXPECT_EQ(SecurePrefs::GetLong("cosmetic_pencil_pencil-44_limited_duration"), 3600);
    // The start is stored on the game clock's own scale, Unix seconds plus a fixed offset, so it
    // does not equal kNow itself.
    EXPECT_EQ(SecurePrefs::GetLong("cosmetic_pencil_pencil-44_limited_start"),
              kNow + GameClock::kUnixEpochTickSeconds);
    EXPECT_TRUE(Cosmetics::HasItem(Type::Pencil, "pencil-44"));
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-44"), 3600);
    // One second before the end, 3600 - 3599 leaves 1, and the pencil is still owned.
    now = kNow + 3599;
    EXPECT_TRUE(Cosmetics::HasItem(Type::Pencil, "pencil-44"));
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-44"), 1);
    // Equipped while it is still owned, so that the read after expiry has to fall back.
    Cosmetics::UseItem(Type::Pencil, "pencil-44", false);
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-44");
    // The end itself is already outside: at 3600 elapsed seconds nothing is left and ownership is
    // gone.
    now = kNow + 3600;
    EXPECT_FALSE(Cosmetics::HasItem(Type::Pencil, "pencil-44"));
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-44"), 0);
    // A timed item that has run out is handled like one that is not owned, so the default comes
    // back.
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-01");
    now = kNow + 99999;
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-44"), 0) << "not negative";
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-45"), 0) << "none started";
}

TEST_F(CosmeticsTest, AGrantWithBadgesIsTakenBackByEquippingIt) {
    // One grant with badges sets three things: the item's own badge, the counter of its tab and
    // the counter of the menu.
    Cosmetics::UnlockItem(Type::Glass, "glass-02", "", true);
    EXPECT_EQ(MenuCounter(), 1);
    EXPECT_EQ(TabCounter(Type::Glass), 1);
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-02"));
    EXPECT_TRUE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_TRUE(Cosmetics::IsTabBadgeEnabled(Type::Glass));
    EXPECT_FALSE(Cosmetics::IsTabBadgeEnabled(Type::Pencil));
    Cosmetics::UseItem(Type::Glass, "glass-02");
    // Both counters go from 1 to 0, and at zero the key is deleted, not stored as 0.
    EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticBadgeMenuKey()));
    EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticBadgeTabKey(Type::Glass)));
    EXPECT_FALSE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-02"));
    // Equipping it again lowers nothing further and stores no negative count.
    Cosmetics::UseItem(Type::Glass, "glass-02");
    EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticBadgeMenuKey()));
}

// Mended: only an item's own badge takes the counters down, so equipping an item that was not
// new (the Part's counter at 2 lowered to 1) leaves the other new items counted.
TEST_F(CosmeticsTest, EquippingAnItemWithoutABadgeKeepsTheOtherNewItemsCounted) {
    Cosmetics::UnlockItem(Type::Glass, "glass-02", "", true);
    Cosmetics::UnlockItem(Type::Glass, "glass-03", "", true);
    ASSERT_EQ(MenuCounter(), 2);
    // The default glass carries no badge, so both counters stay at 2. Equipping glass-02 next uses
    // up its own badge and takes them to 1.
    Cosmetics::UseItem(Type::Glass, "glass-01");
    EXPECT_EQ(MenuCounter(), 2);
    EXPECT_EQ(TabCounter(Type::Glass), 2);
    Cosmetics::UseItem(Type::Glass, "glass-02");
    EXPECT_EQ(MenuCounter(), 1);
    EXPECT_EQ(TabCounter(Type::Glass), 1);
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-03"));

    // The screen clears the counters; each card keeps its badge until it is equipped.
    Cosmetics::RemoveMenuBadge();
    Cosmetics::RemoveTabBadge(Type::Glass);
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-03"));
}

// Mended: the fill-bonus bottle's water is granted without badges, so marking it unclaimed
// lowers nothing; claiming it raises both counters and its badge.
TEST_F(CosmeticsTest, MarkingAnItemWithoutABadgeUnclaimedKeepsTheCounters) {
    // The pencil puts the menu counter at 1 beforehand, so lowering it wrongly for the water would
    // show.
    Cosmetics::UnlockItem(Type::Pencil, "pencil-02", "", true);
    Cosmetics::UnlockItem(Type::Veved, "veved-05", "", false);
    Cosmetics::MarkUnclaimed(Type::Veved, "veved-05");
    // Unclaimed is a mark beside ownership and does not take the item away.
    EXPECT_TRUE(Cosmetics::HasItem(Type::Veved, "veved-05"));
    EXPECT_TRUE(Cosmetics::IsUnclaimed(Type::Veved, "veved-05"));
    EXPECT_EQ(MenuCounter(), 1) << "the pencil is still new";
    // Claiming clears the mark and sets the badge, which takes the menu counter from 1 to 2 and
    // the water tab from 0 to 1.
    Cosmetics::MarkClaimed(Type::Veved, "veved-05");
    EXPECT_FALSE(Cosmetics::IsUnclaimed(Type::Veved, "veved-05"));
    EXPECT_EQ(MenuCounter(), 2);
    EXPECT_EQ(TabCounter(Type::Veved), 1);
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Veved, "veved-05"));

    // An item that carries a badge is counted down once when marked unclaimed.
    Cosmetics::MarkUnclaimed(Type::Veved, "veved-05");
    // The menu goes from 2 back to 1, the pencil's share, while the water tab reaches zero and
    // loses its key.
    EXPECT_EQ(MenuCounter(), 1);
    EXPECT_FALSE(SecurePrefs::HasKey(Cosmetics::CosmeticBadgeTabKey(Type::Veved)));
}

// An item is visible when it is not limited, when it is owned, or when it is a reward and
// HomeScreen is 1. The steps below change one of these at a time.
TEST_F(CosmeticsTest, LimitedItemsShowWhenOwnedOrAsRewardsUnderTheOverlayHome) {
    // Added only if it is not registered yet; ForceSet then gives a known value in either case.
    if (!RemoteVars::Has("HomeScreen")) RemoteVars::Add("HomeScreen", int32_t(0));
    RemoteVars::ForceSet("HomeScreen", int32_t(0));
    EXPECT_TRUE(Cosmetics::GetGlass("glass-02").IsVisible()) << "not limited";
    EXPECT_FALSE(Cosmetics::GetGlass("glass-32").IsVisible());
    EXPECT_FALSE(Cosmetics::GetGlass("glass-44").IsVisible());
    EXPECT_TRUE(Cosmetics::GetGlass("glass-santa").IsVisible()) << "limited, always owned";
    RemoteVars::ForceSet("HomeScreen", int32_t(1));
    EXPECT_TRUE(Cosmetics::GetGlass("glass-32").IsVisible()) << "a bonus-level reward";
    EXPECT_FALSE(Cosmetics::GetGlass("glass-44").IsVisible()) << "in no reward table";
    // Set back to 0 first, so that only ownership can make the glass visible in the last check.
    RemoteVars::ForceSet("HomeScreen", int32_t(0));
    Cosmetics::UnlockItem(Type::Glass, "glass-32", "", false);
    EXPECT_TRUE(Cosmetics::GetGlass("glass-32").IsVisible());
}

// Both callbacks write to one list, so the final comparison checks the order of the reports as
// well as which calls made them.
TEST_F(CosmeticsTest, OnlyTrackedGrantsAndEquipsAreReported) {
    std::vector<std::string> seen;
    Cosmetics::onItemCollected = [&](const std::string& reward, Type t, const std::string& id) {
        seen.push_back("collected " + reward + " " + Cosmetics::TypeToString(t) + " " + id);
    };
    Cosmetics::onItemEquipped = [&](Type t, const std::string& id) {
        // The equip report uses the character's class, so a glass appears as cup here and as glass
        // in the collected line.
        seen.push_back("equipped " + Cosmetics::CharacterOf(t).characterClass + " " + id);
    };
    Cosmetics::UnlockItem(Type::Glass, "glass-02", "daily_reward", false);
    Cosmetics::UnlockItem(Type::Glass, "glass-03", "", false);
    Cosmetics::UseItem(Type::Glass, "glass-02");
    Cosmetics::UseItem(Type::Glass, "glass-03", false);
    // Set in the store directly, so the read below has to fall back and equip pencil-01 without
    // adding a report.
    SecurePrefs::SetString("cosmetic_used_pencil", "pencil-02");  // not owned
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-01");        // the fallback is untracked
    EXPECT_EQ(seen, (std::vector<std::string>{"collected daily_reward glass glass-02",
                                              "equipped cup glass-02"}));
}

// Uses no fixture and makes no Init call of its own, so the readers have to cope with preferences
// that were just reset.
TEST(CosmeticsWithoutStore, ReadersAnswerAsAFreshStoreWould) {
    harness::FreshRun();
    SecurePrefs::Reset();
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-01");
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-01");
    // Member items are owned by rule, so the answer needs nothing from the store.
    EXPECT_TRUE(Cosmetics::HasItem(Type::Glass, "glass-vip"));
    EXPECT_FALSE(Cosmetics::HasItem(Type::Glass, "glass-02"));
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Glass, "glass-02"), 0);
}

}  // namespace
