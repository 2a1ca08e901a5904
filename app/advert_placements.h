#pragma once
// The vocabulary of every rewarded advert the game offers: one row per call site with what its
// tracking record, source, placement names and mission parameters hold. Cells that depend on
// the screen (a water won, the coins of a spin, an event's id) say so with a marker, and the
// caller hands those values in; everything else comes from the row and the level session.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/adverts/advert_facade.h"

namespace veved {

// A cell the caller fills: its reason, resource, quantity or publisher placement.
inline constexpr std::string_view kPlacementGiven = "<given>";
// A cell that holds the running event's id.
inline constexpr std::string_view kPlacementEventId = "<event id>";

struct AdvertPlacement {
    // Where the tracking record's level id comes from.
    enum class LevelId {
        Mode,   // the level session's mode prefix and level (GameController.CurrentLevelID)
        Main,   // the current main level (AppController.CurrentLevelID)
        Event,  // the event's mode prefix and the caller's level, three digits
        None,
    };
    // Where "level_num" comes from.
    enum class LevelNum {
        Session,      // the level session's current level
        CurrentMain,  // AppController.CurrentLevel
        Given,        // the caller's level (an event level, a challenge level)
    };

    std::vector<std::string> callers;  // "MainFlowView.ShowHint", ...
    LevelId levelId;
    std::string_view reason;
    std::optional<std::string_view> resourceName;  // none: no resource
    std::optional<int32_t> quantity;               // none: the caller's
    std::string_view source;
    std::string_view mediationPlacement;
    std::string_view oaPlacement;
    std::optional<std::string_view> missionType;  // none: no mission parameters at all
    std::optional<std::string_view> missionName;  // none: the parameter is left out
    LevelNum levelNum;
};

// Every call site, in the order of the placement table.
const std::vector<AdvertPlacement>& AdvertPlacements();
// The row that lists this caller; none for a caller not in the table.
const AdvertPlacement* FindAdvertPlacement(std::string_view caller);

// What the level session and the application controller know when a request is made.
struct AdvertPlacementContext {
    std::string modeLevelId;  // GameController.CurrentLevelID; empty without a session
    int64_t sessionLevel = 0;
    std::string mainLevelId;
    int64_t mainLevel = 0;
};

// The caller's values for the cells the table leaves to it.
struct AdvertPlacementArgs {
    std::string reason;
    std::string resourceName;
    int32_t quantity = 0;
    std::string oaPlacement;
    std::string eventId;
    std::string eventPrefix;  // the event mode's level-id prefix ("60" ...)
    int64_t level = 0;        // for LevelId::Event and LevelNum::Given
};

// A request ready for the wrapper.
struct AdvertRequest {
    moxo::RewardedAdTracking tracking;
    std::string source;
    std::string mediationPlacement;
    std::string oaPlacement;
    moxo::AdParameters parameters;
    std::optional<platform::sdk::RewardRecord> spentProduct;
};

// The hint a hint placement exchanges for a watch: one "hint" of type "booster".
platform::sdk::RewardRecord SpentHintProduct();

AdvertRequest ResolveAdvertPlacement(const AdvertPlacement& row,
                                     const AdvertPlacementContext& context,
                                     const AdvertPlacementArgs& args = {});

}  // namespace veved
