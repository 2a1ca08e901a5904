/*
 * Exercises three small data helpers on their own: a picker that draws items by weight, a grid
 * whose slots are handed out at random and given back, and a settings asset looked up by name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/blueprint.h"
#include "framework/randomizer.h"
#include "framework/settings.h"

namespace {

// With weights 1 and 3 the rare item should come up in 1 of 4 draws. The fixed seed makes the run
// repeatable, and 0.03 is about six standard deviations at 8000 draws.
TEST(Randomizer, PicksByWeight) {
    brisvel::Randomizer<std::string> r(7);
    r.AddItem("rare", 1);
    r.AddItem("common", 3);
    int rare = 0;
    const int n = 8000;
    for (int i = 0; i < n; ++i) rare += r.Get() == "rare";
    EXPECT_NEAR(double(rare) / n, 0.25, 0.03);

    r.RemoveItem("rare");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Get(), "common");
    r.RemoveItem("missing");
    // Removing a missing name must leave the total alone: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(r.TotalWeight(), 3);
}

TEST(Randomizer, EmptiedGivesNone) {
    brisvel::Randomizer<int> r(1);
    EXPECT_EQ(r.Get(), 0);
    // 0.1 + 0.2 - 0.1 - 0.2 leaves a float residue; an empty list must still give none.
    r.AddItem(5, 0.1f);
    r.AddItem(6, 0.2f);
    r.RemoveItem(5);
    r.RemoveItem(6);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Get(), 0);
}

// Covers one row of two cells, with the values 10 and 11.
struct Checker : brisvel::Blueprint<int>::IPattern {
    int GetSizeX() const override { return 2; }
    int GetSizeY() const override { return 1; }
    int GetData(int x, int y) const override { return 10 + x + y; }
};

TEST(Blueprint, RetainsEverySlotOnceAndReleasesThem) {
    brisvel::Blueprint<int> bp(2, 2, 3);
    bp.Set(1, 0, 42, false);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 4; ++i) {
        auto& s = bp.RetainRandomSlot();
        seen.insert({s.x, s.y});
    }
    EXPECT_EQ(seen.size(), 4u) << "the disabled slot is handed out too";
    // All four slots are taken, so a fifth request throws instead of repeating one.
    EXPECT_THROW(bp.RetainRandomSlot(), brisvel::BlueprintError);
    bp.ReleaseAllSlots();
    EXPECT_EQ(bp.AvailableSlots().size(), 4u);
    EXPECT_TRUE(bp.UsedSlots().empty());

    EXPECT_EQ(bp.Get(1, 0).data, 42);
    bp.Clear();
    EXPECT_EQ(bp.Get(1, 0).data, 0);
    EXPECT_TRUE(bp.Get(1, 0).enabled);

    bp.ApplyPattern(Checker{});
    EXPECT_EQ(bp.Get(0, 0).data, 10);
    EXPECT_EQ(bp.Get(1, 0).data, 11);
    // The pattern ends above this row, so the cell keeps the 0 from Clear.
    EXPECT_EQ(bp.Get(1, 1).data, 0);
    EXPECT_THROW(bp.Get(2, 0), brisvel::BlueprintError);
}

TEST(Settings, LaterNamesWinAndMissingOnesAreEmpty) {
    brisvel::Settings s;
    s.strings = {{"host", "a"}, {"host", "b"}};
    s.ints = {{"lives", 3}};
    // Lookups work only once OnEnable has run, even though the lists are already filled.
    EXPECT_EQ(s.GetInt("lives"), 0) << "nothing before the asset is enabled";
    s.OnEnable();
    EXPECT_EQ(s.GetString("host"), "b");
    EXPECT_EQ(s.GetString("none"), std::nullopt);
    EXPECT_EQ(s.GetInt("lives"), 3);
    EXPECT_EQ(s.GetFloat("speed"), 0.f);
}

}  // namespace
