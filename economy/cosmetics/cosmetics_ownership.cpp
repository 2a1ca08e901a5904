// What the player owns and uses of the catalogue, and the new-item badges; all in the store.
#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"
#include "framework/secure_prefs.h"
#include "services/attribution_extension.h"
#include "services/telemetry_extension.h"

namespace veved {

namespace {

using brisvel::SecurePrefs;

// Readers test this first and answer without a store; writers skip the test and let SecurePrefs
// throw.
bool HasStore() { return SecurePrefs::IsInitialized(); }

// The bounds follow the enum's values 0 to 3, so a new kind must widen them or HasItem will ignore
// its member and always-owned items.
bool ValidType(Cosmetics::Type type) {
    const auto v = int32_t(type);
    return v >= 0 && v <= 3;
}

int64_t StoredLong(const std::string& key) { return HasStore() ? SecurePrefs::GetLong(key) : 0; }

// The counter less one; at 0 or below the key goes.
void Decrement(const std::string& key) {
    // A counter at 2 drops to 1 and stays; one at 1 reaches 0 and its key is deleted, so no
    // negative count is left behind to swallow the next new badge.
    if (SecurePrefs::AddInt(key, -1) <= 0) SecurePrefs::DeleteKey(key);
}

// The item in use of a kind, with the fallback to the default item when it is not owned.
template <typename T>
const T& Used(Cosmetics::Type type, const T& (*lookup)(const std::string&)) {
    const T& fallback = lookup("");
    if (!HasStore()) return fallback;
    // The lookup turns a stored id that is not in the catalogue into the default item, so the
    // ownership test below runs on a real row.
    const T& item = lookup(SecurePrefs::GetString(Cosmetics::CosmeticUsedKey(type)));
    if (Cosmetics::HasItem(type, item.id)) return item;
    // This getter can write: once a timed unlock has run out, the first read equips the default in
    // the store, without reporting it as the player's choice.
    Cosmetics::UseItem(type, fallback.id, false);
    return fallback;
}

}  // namespace

// ---- keys ----

std::string Cosmetics::CosmeticKey(Type type, const std::string& id) {
    // The id keeps its hyphens here, unlike in the remote price keys:
    // "cosmetic_glass_glass-valentine-0". Saved games hold these names, so changing a format loses
    // what was stored under it.
    return "cosmetic_" + TypeToString(type) + "_" + id;
}
std::string Cosmetics::CosmeticUsedKey(Type type) { return "cosmetic_used_" + TypeToString(type); }
std::string Cosmetics::CosmeticUnclaimedKey(Type type, const std::string& id) {
    return "cosmetic_unclaimed_" + TypeToString(type) + "_" + id;
}
std::string Cosmetics::CosmeticLimitedDurationKey(Type type, const std::string& id) {
    return CosmeticKey(type, id) + "_limited_duration";
}
std::string Cosmetics::CosmeticLimitedStartKey(Type type, const std::string& id) {
    return CosmeticKey(type, id) + "_limited_start";
}
std::string Cosmetics::CosmeticBadgeMenuKey() { return "cosmetic_badge_menu"; }
std::string Cosmetics::CosmeticBadgeTabKey(Type type) {
    return "cosmetic_badge_tab_" + TypeToString(type);
}
std::string Cosmetics::CosmeticBadgeKey(Type type, const std::string& id) {
    return "cosmetic_badge_" + TypeToString(type) + "_" + id;
}

// ---- ownership ----

bool Cosmetics::HasItem(Type type, const std::string& id) {
    const int64_t duration = StoredLong(CosmeticLimitedDurationKey(type, id));
    const int64_t start = StoredLong(CosmeticLimitedStartKey(type, id));
    if (ValidType(type)) {
        const CosmeticItem& item = GetItem(type, id);
        if (item.isVIP || IsAlwaysOwned(item.id)) return true;
    }
    // Without a store only member and always-owned items count as owned.
    if (!HasStore()) return false;
    // The key's presence is the grant; its value is not read.
    if (SecurePrefs::HasKey(CosmeticKey(type, id))) return true;
    // Started at 1000 for 600 seconds, the item is owned at 1599 (599 < 600) and no longer at
    // 1600. With no timed unlock both values are 0, and the test fails for any clock at or past 0.
    return GameClock::TickSecondsNow() - start < duration;
}

void Cosmetics::UnlockItem(Type type, const std::string& id, const std::string& trackingRewardName,
                           bool enableBadges) {
    // Stored before the hook runs, so a listener that asks HasItem already sees the item as owned.
    SecurePrefs::SetInt(CosmeticKey(type, id), 1);
    if (enableBadges) EnableBadge(type, id);
    if (!trackingRewardName.empty() && onItemCollected)
        onItemCollected(trackingRewardName, type, id);
}

void Cosmetics::UnlockItem(Type type, const std::string& id, int64_t durationSeconds) {
    // A second timed unlock overwrites the first: the time left is replaced, not added to.
    SecurePrefs::SetLong(CosmeticLimitedDurationKey(type, id), durationSeconds);
    SecurePrefs::SetLong(CosmeticLimitedStartKey(type, id), GameClock::TickSecondsNow());
}

int64_t Cosmetics::GetUnlockLimitedDuration(Type type, const std::string& id) {
    if (!HasStore()) return 0;
    const std::string durationKey = CosmeticLimitedDurationKey(type, id);
    if (!SecurePrefs::HasKey(durationKey)) return 0;
    // The same sum as in HasItem, rearranged: 600 + 1000 - 1250 leaves 350 seconds. A permanent
    // grant does not show up here.
    const int64_t left = SecurePrefs::GetLong(durationKey) +
                         SecurePrefs::GetLong(CosmeticLimitedStartKey(type, id)) -
                         GameClock::TickSecondsNow();
    return left < 0 ? 0 : left;
}

// ---- equipping ----

void Cosmetics::UseItem(Type type, const std::string& id, bool track) {
    SecurePrefs::SetString(CosmeticUsedKey(type), id);
    // Only the item's own badge takes the counters down: equipping an item that was not new
    // must not hide the other new items from the menu and the tab.
    if (IsBadgeEnabled(type, id)) DecrementBadgeKeys(type);
    // Must follow the badge test above; with the flag deleted first, the counters would never go
    // down.
    RemoveBadge(type, id);
    if (!track) return;
    // The same form as CompactId, but made from the id as given, without a catalogue lookup that
    // could swap in the default. The hook below still receives the full id.
    std::string compact;
    for (char c : id)
        if (c != '-') compact += c;
    TelemetryExtension::TrackEquip(compact, TypeToString(type));
    moxo::AttributionExtension::TrackEvent("af_item_usage");
    if (onItemEquipped) onItemEquipped(type, id);
}

const CosmeticVeved& Cosmetics::GetUsedVeved() { return Used(Type::Veved, &GetVeved); }
const CosmeticGlass& Cosmetics::GetUsedGlass() { return Used(Type::Glass, &GetGlass); }
const CosmeticPencil& Cosmetics::GetUsedPencil() { return Used(Type::Pencil, &GetPencil); }
const CosmeticInk& Cosmetics::GetUsedInk() { return Used(Type::Ink, &GetInk); }

// ---- badges ----

void Cosmetics::EnableBadge(Type type, const std::string& id) {
    // The menu counter sums over the kinds while each tab counts its own: two new glasses and one
    // new ink give menu 3, glass tab 2 and ink tab 1.
    SecurePrefs::AddInt(CosmeticBadgeMenuKey(), 1);
    SecurePrefs::AddInt(CosmeticBadgeTabKey(type), 1);
    SecurePrefs::SetBool(CosmeticBadgeKey(type, id), true);
}

void Cosmetics::DecrementBadgeKeys(Type type) {
    Decrement(CosmeticBadgeMenuKey());
    Decrement(CosmeticBadgeTabKey(type));
}

// Leaves the counters alone; a caller that wants them lowered does so before the flag goes, as
// UseItem does.
void Cosmetics::RemoveBadge(Type type, const std::string& id) {
    SecurePrefs::DeleteKey(CosmeticBadgeKey(type, id));
}

bool Cosmetics::IsBadgeEnabled(Type type, const std::string& id) {
    return HasStore() && SecurePrefs::HasKey(CosmeticBadgeKey(type, id));
}

bool Cosmetics::IsMenuBadgeEnabled() {
    return HasStore() && SecurePrefs::GetInt(CosmeticBadgeMenuKey()) > 0;
}

bool Cosmetics::IsTabBadgeEnabled(Type type) {
    return HasStore() && SecurePrefs::GetInt(CosmeticBadgeTabKey(type)) > 0;
}

// Drops the menu count only; the tab counts and the items' own badges stay.
void Cosmetics::RemoveMenuBadge() { SecurePrefs::DeleteKey(CosmeticBadgeMenuKey()); }
void Cosmetics::RemoveTabBadge(Type type) { SecurePrefs::DeleteKey(CosmeticBadgeTabKey(type)); }

// ---- unclaimed ----

void Cosmetics::MarkUnclaimed(Type type, const std::string& id) {
    if (IsBadgeEnabled(type, id)) DecrementBadgeKeys(type);
    SecurePrefs::SetBool(CosmeticUnclaimedKey(type, id), true);
}

void Cosmetics::MarkClaimed(Type type, const std::string& id) {
    // The badges go up before the flag is cleared, so if raising them throws, the item is still
    // marked unclaimed.
    EnableBadge(type, id);
    SecurePrefs::DeleteKey(CosmeticUnclaimedKey(type, id));
}

bool Cosmetics::IsUnclaimed(Type type, const std::string& id) {
    return HasStore() && SecurePrefs::GetBool(CosmeticUnclaimedKey(type, id));
}

}  // namespace veved
