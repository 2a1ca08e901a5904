/*
 * Turns the name of a rewarded-advert call site into a filled request. The table is built once, on
 * first use; FindAdvertPlacement scans it for the caller and returns a pointer to the row, and
 * ResolveAdvertPlacement joins that row with the level context and the caller's arguments. Markers
 * in the cells are replaced only at that last step, so the shared table stays constant. No advert
 * is shown and no game state is read here: what a request holds comes from the row and the
 * parameters.
 */
#include "app/advert_placements.h"

#include <algorithm>

#include "modes/flow_table.h"

namespace veved {

namespace {

using P = AdvertPlacement;
using L = AdvertPlacement::LevelId;
using N = AdvertPlacement::LevelNum;
// Works only in the reason, resource and publisher columns. Resolving passes empty text for a
// given source or mission name, so G in those cells would come out empty.
constexpr std::string_view G = kPlacementGiven;
constexpr std::string_view E = kPlacementEventId;
// The meaning depends on the column: no resource name, the caller's quantity, no mission
// parameters at all, or just no "mission_name". An empty string is different: a mission name of ""
// still sends the parameter, with empty text.
constexpr std::nullopt_t none = std::nullopt;

// Values follow the field order of AdvertPlacement, so a new field in the middle shifts every row.
// The cells are string views and outlive this call, so they must point at text with static
// storage, as the literals and the two markers do; a view of a temporary string would dangle.
std::vector<AdvertPlacement> BuildTable() {
    // clang-format off
    // callers | level id | reason | resource | quantity | source | mediation | publisher |
    // mission type | mission name | level_num
    return {
        {{"BaseFlowView.Gacha"}, L::Mode, "gacha", "gacha", 1, "result", "gacha", "gacha",
         "Level", "", N::Session},
        {{"BaseFlowView.GachaBall"}, L::Mode, "gacha_ball", "gacha_ball", 1, "result_gacha_ball",
         "gacha_ball", "gacha_ball", "Level", "", N::Session},
        {{"MainFlowView.ShowHint"}, L::Mode, "hint", "hint", 1, "game", "hint", "hint",
         "Level", "", N::Session},
        {{"MainFlowView.SkipLevel"}, L::Mode, "skip_level", "skip_level", 1, "skip_level",
         "level_skip", "skip_level", "Level", "", N::Session},
        // The resource is the water of the bonus with quantity 1, else "coin" and the coins.
        {{"MainFlowView.ClaimFillBonusReward"}, L::Mode, "fill_bonus", G, none, "fill_bonus",
         "level_reward", "fill_bonus", "Level", "", N::Session},
        // The quantity is the remote "levelReward" x 10.
        {{"MainFlowView.ClaimLevelReward"}, L::Mode, "level_reward_rv", "coin", none,
         "level_reward_rv", "level_reward", "level_reward", "Level", "", N::Session},
        {{"MainFlowView.GetFreePrize"}, L::Mode, "cosmetic", "cosmetic", 1, "result_free_prize",
         "level_reward", "result_free_prize", "Level", "", N::Session},
        {{"MainFlowView.ClaimFillBonusRV"}, L::Mode, "fill_bonus_rv", "fill_bonus_rv", 1,
         "fill_bonus_rv", "fill_bonus", "fill_bonus", "Level", "", N::Session},
        {{"BonusFlowView.SkipLevel"}, L::Mode, "skip_bonus_level", "skip_bonus_level", 1,
         "skip_bonus_level", "skip_bonus_level", "skip_bonus_level", "Level", "", N::Session},
        {{"BossFlowView.WatchRetryRewardedVideo"}, L::Mode, "retry", "retry", 1, "boss", "retry",
         "retry", "Boss", none, N::Session},
        {{"BossFlowView.ClaimRewardMultiplier"}, L::Mode, "multiplier", "multiplier", 1, "boss",
         "multiplier", "multiplier", "Boss", none, N::Session},
        {{"ChallengeFlowView.WatchRetryRewardedVideo"}, L::Mode, "retry", "retry", 1,
         "challenge_level_retry", "challenge_level_retry", "challenge_level_retry", "Challenge",
         "Challenge", N::Session},
        {{"ChallengeFlowView.ShowHint"}, L::Mode, "hint", "hint", 1, "game", "hint", "hint",
         "Challenge", "Challenge", N::Session},
        {{"DontDropFlowView.ShowHint"}, L::Mode, "hint", "hint", 1, "dont_drop", "hint", "hint",
         "Challenge", "Roz'u Dovaz", N::Session},
        // The quantity is the screen's bonus reward.
        {{"DontDropFlowView.BonusReward"}, L::Mode, "bonus_reward", "coin", none,
         "dont_drop_bonus_reward", "currency", "bonus_reward", "Challenge", "Roz'u Dovaz",
         N::Session},
        {{"FlipFlowView.Revive"}, L::Mode, "revive", "revive", 1, "flip", "revive", "revive",
         "Challenge", "Rezudi Riruv", N::Session},
        {{"PreciseFlowView.Revive"}, L::Mode, "revive", "revive", 1, "precise", "revive",
         "revive", "Challenge", "Precise", N::Session},
        {{"ValentineFlowView.ShowHint", "EasterFlowView.ShowHint", "WinterFlowView.ShowHint"},
         L::Mode, "hint", "hint", 1, "game", "hint", "hint", "Event", E, N::Session},
        {{"MooncakeFlowView.ShowHint"}, L::Mode, "hint", "hint", 1, "mooncake2019_hint", "hint",
         "hint", "Event", E, N::Session},
        {{"ValentineFlowView.NextLevel"}, L::Mode, "skip_timer", "skip_timer", 1,
         "valentine2019", "skip_timer", "skip_timer", "Event", E, N::Session},
        {{"EasterFlowView.NextLevel"}, L::Mode, "skip_timer", "skip_timer", 1, E, "skip_timer",
         "skip_timer", "Event", E, N::Session},
        {{"MooncakeFlowView.NextLevel"}, L::Mode, "skip_timer", "skip_timer", 1, "mooncake2019",
         "skip_timer", "skip_timer", "Event", E, N::Session},
        // The level is the event progress "level" + 1.
        {{"EventDailyChallengeController.NextChallenge"}, L::Event, "skip_timer", "skip_timer",
         1, E, "daily_challenge", "daily_challenge", "Event", E, N::Given},
        // The level is the locked item's.
        {{"EventLevelItem.OnClick"}, L::Event, "skip_timer", "skip_timer", 1, E, "skip_timer",
         "skip_timer", "Event", E, N::Given},
        {{"BonusLevelOfferController.Play"}, L::Main, "bonus_level", none, 0, "bonus_level",
         "bonus_level", "bonus_level", "Level", "", N::Session},
        // The level is the failed challenge level.
        {{"ChallengesController"}, L::Main, "challenge_level_menu_retry",
         "challenge_level_menu_retry", 1, "challenge_level_menu_retry",
         "challenge_level_menu_retry", "challenge_level_menu_retry", "Challenge", "Challenge",
         N::Given},
        {{"CompleteStarsController.WatchVideo"}, L::Mode, "complete_star", "star", 1,
         "complete_star", "complete_stars", "complete_stars", "Level", "", N::Session},
        // The reason is "free_glass_rv", "free_ink_rv", "free_pencil_rv" or "free_veved_rv".
        {{"CosmeticGlassItem.OnClick", "CosmeticInkItem.OnClick", "CosmeticPencilItem.OnClick",
          "CosmeticVevedItem.OnClick"},
         L::Main, G, none, 0, "cosmetic", "shop_unlock", "shop_unlock", none, none, N::Session},
        // The publisher placement is "gacha_ball_double_up" when the screen doubles, else
        // "spin_again_gacha_ball".
        {{"GachaBallController.RollAgain"}, L::Mode, "spin_again", "gacha_ball", 1,
         "spin_again_gacha_ball", "gacha_ball", G, "Level", "", N::Session},
        // "coin" and the coins when the wheel pays coins, else "hint" and the hints; the
        // publisher placement is "gacha_double_up" when the screen doubles, else "spin_again".
        {{"GachaController.SpinAgain"}, L::Main, "spin_again", G, none, "spin_again", "gacha", G,
         "Level", "", N::Session},
        {{"NotEnoughCoinsController.WatchVideo"}, L::Main, "not_enough_coins", "coin", 100,
         "not_enough_coins", "currency_not_enough_coins", "not_enough_coins", "Level", "",
         N::CurrentMain},
        // The quantity is the race reward's coins.
        {{"RaceController.ButtonClaimDouble_OnClick"}, L::Main, "race_double_rewards", "coin",
         none, "race_double_rewards", "currency", "race_double_rewards", none, none, N::Session},
        // The quantity is the free coins.
        {{"ShopController.WatchVideo"}, L::Main, "shop_free_coins", "coin", none,
         "shop_free_coins", "currency", "shop_free_coins", none, none, N::Session},
        {{"UnlockChestController.ClaimChestRV"}, L::None, "unlock_chest_again", none, 0,
         "unlock_chest_again", "unlock_chest_again", "unlock_chest_again", "Level", "",
         N::CurrentMain},
    };
    // clang-format on
}

// A marker counts only when it is the whole cell; there is no substitution inside longer text. For
// EasterFlowView.NextLevel the source cell is the event marker, so an eventId of "easter" gives
// the source "easter", while a cell such as "hint" is copied as it is.
std::string Cell(std::string_view cell, const std::string& given, const std::string& eventId) {
    if (cell == kPlacementGiven) return given;
    if (cell == kPlacementEventId) return eventId;
    return std::string(cell);
}

}  // namespace

// The local static is built by the first call, with the thread-safe initialisation C++ guarantees,
// and lives until the program ends. Row pointers handed out by FindAdvertPlacement therefore stay
// valid.
const std::vector<AdvertPlacement>& AdvertPlacements() {
    static const std::vector<AdvertPlacement> table = BuildTable();
    return table;
}

// The match is exact and case-sensitive over the full caller name, and the first matching row
// wins. One row can serve several callers: "WinterFlowView.ShowHint" finds the row it shares with
// Valentine and Easter.
const AdvertPlacement* FindAdvertPlacement(std::string_view caller) {
    // The loop variable has to be a reference, because its address is returned; a copy would leave
    // the caller with a dangling pointer.
    for (const auto& row : AdvertPlacements())
        if (std::find(row.callers.begin(), row.callers.end(), caller) != row.callers.end())
            return &row;
    return nullptr;
}

platform::sdk::RewardRecord SpentHintProduct() { return {"hint", {{"hint", "booster", 1}}}; }

// There is no failure path: an argument the row needs but the caller left out shows up as empty
// text or 0. For BossFlowView.ClaimRewardMultiplier with session level 7, the result has quantity
// 1, "mission_type" "Boss", "level_num" "7" and no "mission_name".
AdvertRequest ResolveAdvertPlacement(const AdvertPlacement& row,
                                     const AdvertPlacementContext& context,
                                     const AdvertPlacementArgs& args) {
    AdvertRequest out;
    switch (row.levelId) {
        case P::LevelId::Mode:
            out.tracking.levelId = context.modeLevelId;
            break;
        case P::LevelId::Main:
            out.tracking.levelId = context.mainLevelId;
            break;
        case P::LevelId::Event:
            // Rows with this level id source also take "level_num" from the caller, so args.level
            // feeds both values.
            out.tracking.levelId = flows::FormatLevelID(args.eventPrefix, args.level);
            break;
        // The tracking record keeps its default level id.
        case P::LevelId::None:
            break;
    }
    out.tracking.reason = Cell(row.reason, args.reason, args.eventId);
    if (row.resourceName)
        out.tracking.resourceName = Cell(*row.resourceName, args.resourceName, args.eventId);
    // The caller's quantity counts only when the cell is empty. A stored 0 is a real value and
    // stays 0, and NotEnoughCoinsController.WatchVideo stays at 100 whatever args holds.
    out.tracking.resourceQuantity = row.quantity.value_or(args.quantity);
    out.source = Cell(row.source, {}, args.eventId);
    out.mediationPlacement = std::string(row.mediationPlacement);
    out.oaPlacement = Cell(row.oaPlacement, args.oaPlacement, args.eventId);
    // Without a mission type the level number is dropped too: the ShopController.WatchVideo row
    // names a level source, but its parameters stay empty.
    if (row.missionType) {
        out.parameters["mission_type"] = std::string(*row.missionType);
        if (row.missionName)
            out.parameters["mission_name"] = Cell(*row.missionName, {}, args.eventId);
        // The last branch stands for LevelNum::Given, and a new enumerator would silently fall
        // into it. The number is sent as plain decimal text without padding.
        int64_t level = row.levelNum == N::Session       ? context.sessionLevel
                        : row.levelNum == N::CurrentMain ? context.mainLevel
                                                         : args.level;
        out.parameters["level_num"] = std::to_string(level);
    }
    // Tests the resolved reason, so a caller-given reason of "hint" would count as well. Other
    // reasons leave spentProduct empty.
    if (out.tracking.reason == "hint") out.spentProduct = SpentHintProduct();
    return out;
}

}  // namespace veved
