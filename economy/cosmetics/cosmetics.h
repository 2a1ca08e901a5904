#pragma once
// The cosmetics catalogue (waters, glasses, pencils, inks), the reward tables and what the
// player owns and uses of it, with the new-item badges. Ownership, the items in use, badges
// and unclaimed flags live only in the save store (SecurePrefs); nothing of it is kept here.
//
// Readers (HasItem, GetUsed*, the badge queries) work without a store and then answer as a
// fresh store would; writers need the store and throw brisvel::SecurePrefsError without one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetic_items.h"

namespace veved {

class Cosmetics {
public:
    using Type = CosmeticType;

    // One entry of a reward table: exactly one of the three ids is set.
    struct SpecialReward {
        std::string veved, glass, pencil;
    };

    // ---- catalogue ----

    // Once per run, after the remote-variable defaults and the event table: registers the
    // remote prices and grants and equips each kind's default item when it is not owned.
    // A second call in the same run logs an error and changes nothing.
    static void Init();
    static bool IsInitialized();

    // The catalogue in display order; element 0 of each is the kind's default item.
    static const std::vector<CosmeticVeved>& allWaters();
    static const std::vector<CosmeticGlass>& allGlasses();
    static const std::vector<CosmeticPencil>& allPencils();
    static const std::vector<CosmeticInk>& allInks();
    static const std::vector<SpecialReward>& allBonusLevelRewards();
    static const std::vector<SpecialReward>& allDailyRewards();
    static const std::vector<SpecialReward>& allChestRewards();
    // The items every player owns besides the member items; nothing is stored for them.
    static const std::vector<std::string>& alwaysOwnedItems();

    // The item of that id; the kind's default item for an id not in the catalogue.
    static const CosmeticVeved& GetVeved(const std::string& id);
    static const CosmeticGlass& GetGlass(const std::string& id);
    static const CosmeticPencil& GetPencil(const std::string& id);
    static const CosmeticInk& GetInk(const std::string& id);
    // The item of any kind; the kind's default item for an id not in the catalogue.
    static const CosmeticItem& GetItem(Type type, const std::string& id);
    // Any kind holds the id (checked water, glass, pencil, ink).
    static bool IsCosmeticExists(const std::string& id);
    static bool IsAlwaysOwned(const std::string& id);

    // "veved", "glass", "pencil", "ink"; empty for any other value.
    static std::string TypeToString(Type type);
    // "#rrggbb" -> opaque colour; opaque black for a text that does not parse.
    static engine::Color HexToColor(const std::string& text);

    // ---- ownership ----

    // A member item, an always-owned item, a stored grant or a timed unlock still running.
    static bool HasItem(Type type, const std::string& id);
    // Grants the item for good; with enableBadges its badges go up; with a reward name the
    // grant is reported (onItemCollected).
    static void UnlockItem(Type type, const std::string& id, const std::string& trackingRewardName,
                           bool enableBadges);
    // A timed unlock of durationSeconds from now.
    static void UnlockItem(Type type, const std::string& id, int64_t durationSeconds);
    // Seconds left of a timed unlock; 0 when none runs.
    static int64_t GetUnlockLimitedDuration(Type type, const std::string& id);

    // ---- equipping ----

    // Equips the item (no ownership test) and clears its badge; the badge counters go down
    // only when the item carried one, so other new items keep theirs. With track the equip
    // is reported (onItemEquipped).
    static void UseItem(Type type, const std::string& id) { UseItem(type, id, true); }
    static void UseItem(Type type, const std::string& id, bool track);
    // The item in use, never none: a stored id not in the catalogue gives the default item;
    // a stored item no longer owned is replaced by the default item (equipped, untracked).
    static const CosmeticVeved& GetUsedVeved();
    static const CosmeticGlass& GetUsedGlass();
    static const CosmeticPencil& GetUsedPencil();
    static const CosmeticInk& GetUsedInk();

    // ---- new-item badges ----

    // Menu counter + 1, the kind's tab counter + 1, the item's badge set.
    static void EnableBadge(Type type, const std::string& id);
    // Both counters - 1; a counter at 0 or below is deleted.
    static void DecrementBadgeKeys(Type type);
    static void RemoveBadge(Type type, const std::string& id);
    static bool IsBadgeEnabled(Type type, const std::string& id);
    static bool IsMenuBadgeEnabled();
    static bool IsTabBadgeEnabled(Type type);
    static void RemoveMenuBadge();
    static void RemoveTabBadge(Type type);

    // ---- unclaimed items (the fill-bonus water bottle) ----

    // Sets the flag; the counters go down only when the item carried a badge.
    static void MarkUnclaimed(Type type, const std::string& id);
    // Raises the item's badges and clears the flag.
    static void MarkClaimed(Type type, const std::string& id);
    static bool IsUnclaimed(Type type, const std::string& id);

    // ---- store keys ----

    static std::string CosmeticKey(Type type, const std::string& id);
    static std::string CosmeticUsedKey(Type type);
    static std::string CosmeticUnclaimedKey(Type type, const std::string& id);
    static std::string CosmeticLimitedDurationKey(Type type, const std::string& id);
    static std::string CosmeticLimitedStartKey(Type type, const std::string& id);
    static std::string CosmeticBadgeMenuKey();
    static std::string CosmeticBadgeTabKey(Type type);
    static std::string CosmeticBadgeKey(Type type, const std::string& id);

    // ---- analytics hooks, set by the application controller ----

    // A tracked grant: refresh the publisher player data, then report an item-collected
    // reward (rewardName; the item id, type "item", amount 1).
    static inline std::function<void(const std::string& rewardName, Type, const std::string& id)>
        onItemCollected;
    // A tracked equip, after the telemetry equip event and "af_item_usage": refresh the
    // publisher player data, then report the character update (CharacterOf(type), the id).
    static inline std::function<void(Type, const std::string& id)> onItemEquipped;
    // The character class and id a kind reports as: water "veved"/"02", glass "cup"/"03",
    // pencil "pen"/"01", ink "ink"/"04".
    struct Character {
        std::string characterClass, characterId;
    };
    static Character CharacterOf(Type type);

    // Forgets the run's Init (a fresh run); the catalogue itself never changes.
    static void Reset();
};

}  // namespace veved
