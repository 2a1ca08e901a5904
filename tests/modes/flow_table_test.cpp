/*
 * Checks the table that links a level class to its id prefix, thumbnail prefix, view template and
 * flow maker, and then the base view's advert and home actions. The table is shared by the whole
 * program, so a maker registered by a test is cleared again by that test. The view reaches
 * adverts, gachas and home through static hooks: the test installs its own, keeps the reward
 * callback to choose when the advert pays, and resets them at the end.
 */
#include <gtest/gtest.h>

#include "modes/base_flow_view.h"
#include "modes/flow_table.h"

namespace {

using namespace veved::flows;

TEST(FlowTable, GivesEachClassItsPrefixesAndView) {
    struct Case {
        const char* cls;
        const char* id;
        const char* thumbs;
    };
    for (Case c :
         {Case{"main", "10", "thumbs_"}, Case{"boss", "10", ""}, Case{"bonus", "70", "thumbs_"},
          Case{"turn_on", "50", ""}, Case{"winter2019", "63", ""}}) {
        SCOPED_TRACE(c.cls);
        const FlowEntry* e = FlowTable::Find(c.cls);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->levelIDPrefix, c.id);
        EXPECT_EQ(e->thumbnailPrefix, c.thumbs);
        EXPECT_EQ(e->viewTemplate, std::string("Views/") + c.cls);
    }
    EXPECT_EQ(FlowTable::Entries().size(), 12u);
    // Names are matched with their case, so "Main" does not find "main".
    EXPECT_EQ(FlowTable::Find("Main"), nullptr);
    // The number is padded with zeros to three digits after the prefix, and a longer one is kept
    // whole: 3 gives 003, 1234 stays 1234.
    EXPECT_EQ(FormatLevelID("10", 12), "10012");
    EXPECT_EQ(FormatLevelID("10", 3), "10003");
    EXPECT_EQ(FormatLevelID("80", 1234), "801234");
}

TEST(FlowTable, MakesOnlyRegisteredFlows) {
    // A class the game does not have, so no other test depends on its maker.
    EXPECT_EQ(FlowTable::MakeFlow("unregistered_test_class"), nullptr);
    FlowTable::RegisterFlow("unregistered_test_class", [] { return std::make_unique<BaseFlow>(); });
    EXPECT_NE(FlowTable::MakeFlow("unregistered_test_class"), nullptr);
    FlowTable::RegisterFlow("unregistered_test_class", nullptr);
}

TEST(BaseFlowView, AsksForTheRightAdvertAndGrantsOnReward) {
    std::vector<BaseFlowView::RewardedOffer> asked;
    std::function<void()> reward;
    int wheels = 0, balls = 0, homes = 0;
    BaseFlowView::showRewardedAd = [&](const BaseFlowView::RewardedOffer& o,
                                       std::function<void()> onReward) {
        asked.push_back(o);
        // Holding the callback leaves the advert unpaid until the test calls it. A second request
        // replaces it, so each reward is called before the next one is asked for.
        reward = std::move(onReward);
    };
    BaseFlowView::newGacha = [&] { ++wheels; };
    BaseFlowView::newGachaBall = [&] { ++balls; };
    BaseFlowView::gameHome = [&] { ++homes; };
    BaseFlowView view;
    view.Gacha();
    EXPECT_EQ(wheels, 0);  // only once the advert pays
    reward();
    view.GachaBall();
    reward();
    view.Home();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].reason, "gacha");
    EXPECT_EQ(asked[0].source, "result");
    EXPECT_EQ(asked[1].mediationPlacement, "gacha_ball");
    EXPECT_EQ(asked[1].source, "result_gacha_ball");
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(homes, 1);
    // The hooks are static and capture this test's locals by reference, so they must not outlive
    // it.
    BaseFlowView::showRewardedAd = nullptr;
    BaseFlowView::newGacha = BaseFlowView::newGachaBall = BaseFlowView::gameHome = nullptr;
}

}  // namespace
