// The remote-variable defaults: one table, registered in its order at every start, so the
// live-operations values of every id are stored whether or not the game reads it yet.
#include <string>

#include "app/app_controller.h"
#include "framework/remote_vars.h"
#include "platform/culture.h"

namespace veved {

using brisvel::RemoteVars;

// A row without a collection uses its key unchanged, so {nullptr, "raceEnabled"} becomes
// "raceEnabled". Other rows go through ConvertLegacyId, as the daily bonus code does when it reads
// "daily_coins", so both sides arrive at the same id.
std::string AppController::RemoteDefault::Id() const {
    return collection ? RemoteVars::ConvertLegacyId(collection, key) : std::string(key);
}

// Values are kept as text beside the type that says how to read them, which lets one table hold
// whole numbers, fractions and strings. RegisterRemoteDefaults dereferences the parse result
// directly, so an Int or Float row must hold text that parses as that type.
const std::vector<AppController::RemoteDefault>& AppController::RemoteDefaults() {
    using T = RemoteType;
    // Built on the first call and shared afterwards. A row's type has to match the type its
    // readers ask for: "daily_coins" is read as int32_t and "coins_multiplier" as float. The
    // values 150, 2 and 1.3 of the subscription rows also stand as fallbacks in the daily bonus
    // code, so a change to one belongs in both places.
    static const std::vector<RemoteDefault> table = {
        {"ads", "interstitial_mode", T::Int, "1"},
        {"ads", "rewarded_video", T::Int, "100"},
        {"ads", "free_prize_mode", T::Int, "0"},
        {"ads", "free_prize_duration", T::Int, "86400"},
        {"ads", "free_prize_veved_min_price", T::Int, "0"},
        {"ads", "free_prize_glass_min_price", T::Int, "2000"},
        {"ads", "free_prize_pencil_min_price", T::Int, "1000"},
        {"ads", "free_prize_ink_min_price", T::Int, "0"},
        {"ads", "complete_stars", T::Int, "1"},
        {"ads", "double_up", T::Int, "0"},
        {"free_prize", "min_star", T::Int, "3"},
        {"free_prize", "prize_type", T::Int, "0"},
        {"hint", "mode", T::Int, "1"},
        {"hint", "price", T::Int, "100"},
        {"hint", "hand", T::Int, "8"},
        {"rate", "level", T::Int, "33"},
        {"rate", "iter", T::Int, "20"},
        {"ui", "challenge_enabled", T::Int, "1"},
        {"ui", "challenge_min_level", T::Int, "31"},
        {"shop", "button_watch_order", T::Int, "1"},
        {"skip", "mode", T::Int, "0"},
        {"interstitial", "min_level", T::Int, "0"},
        {"interstitial", "rewarded_delay", T::Int, "30"},
        {"interstitial", "min_session", T::Int, "0"},
        {nullptr, "min_banner_level", T::Int, "0"},
        {nullptr, "expName", T::Text, " "},
        {nullptr, "expCohort", T::Text, " "},
        {nullptr, "levelVariant", T::Text, " "},
        {nullptr, "fillBonus", T::Text, "1"},
        {nullptr, "fillBonusRV", T::Text, "0"},
        {"game", "sim_max_duration", T::Float, "5"},
        {"game", "sim_min_reset_duration", T::Float, "3"},
        {"game", "dont_drop_hint", T::Int, "100"},
        {"game", "dont_drop_reward", T::Int, "5"},
        {"game", "dont_drop_reward_video", T::Int, "15"},
        {"game", "flip_revive", T::Int, "100"},
        {"game", "precise_revive", T::Int, "100"},
        {"tutorial_hint", "levels", T::Text, "1,11,21,71,91"},
        {"tutorial_free_prize", "prize_index", T::Int, "2"},
        {nullptr, "levelReward", T::Int, "25"},
        {nullptr, "shopRVReward", T::Int, "500"},
        {"Plimbo_subscription", "daily_coins", T::Int, "150"},
        {"Plimbo_subscription", "daily_hints", T::Int, "2"},
        {"Plimbo_subscription", "coins_multiplier", T::Float, "1.3"},
        {"dracula", "start", T::Int, "0"},
        {"dracula", "finish", T::Int, "0"},
        {"frankenstein", "start", T::Int, "0"},
        {"frankenstein", "finish", T::Int, "0"},
        {"pumpkin", "start", T::Int, "0"},
        {"pumpkin", "finish", T::Int, "0"},
        {"gingerbread", "start", T::Int, "0"},
        {"gingerbread", "finish", T::Int, "0"},
        {"grinch", "start", T::Int, "0"},
        {"grinch", "finish", T::Int, "0"},
        {"rudolph", "start", T::Int, "0"},
        {"rudolph", "finish", T::Int, "0"},
        {"santa", "start", T::Int, "0"},
        {"santa", "finish", T::Int, "0"},
        {"snowman", "start", T::Int, "0"},
        {"snowman", "finish", T::Int, "0"},
        {"promo", "min_session", T::Int, "3"},
        {"promo", "min_level", T::Int, "10"},
        {"promo", "interval", T::Int, "180"},
        {nullptr, "HomeScreen", T::Int, "0"},
        {nullptr, "HomeButtonInterstitial", T::Int, "1"},
        {nullptr, "RestartButtonInterstitial", T::Int, "1"},
        {nullptr, "experimentName", T::Text, ""},
        {nullptr, "experimentCohort", T::Text, ""},
        {nullptr, "ads_InterOpen_AppResume", T::Int, "0"},
        {nullptr, "ads_InterOpen_delay", T::Int, "2"},
        {nullptr, "ads_InterOpen_cooldown", T::Int, "90"},
        {nullptr, "ads_InterOpen_cooldown_inters", T::Int, "30"},
        {nullptr, "ads_InterOpen_ColdStart", T::Int, "0"},
        {nullptr, "testOptionsTitle", T::Text, ""},
        {nullptr, "challengeDontSpillLevelUnlock", T::Int, "10"},
        {nullptr, "challengeDontSpillInterEnabled", T::Int, "1"},
        {nullptr, "challengeDontSpillInterAttempt", T::Int, "5"},
        {nullptr, "challengeFlippyLevelUnlock", T::Int, "20"},
        {nullptr, "challengeFlippyInterEnabled", T::Int, "1"},
        {nullptr, "challengeFlippyInterAttempt", T::Int, "3"},
        {nullptr, "challengePreciseLevelUnlock", T::Int, "30"},
        {nullptr, "challengePreciseInterEnabled", T::Int, "1"},
        {nullptr, "BossLevel_enabled", T::Int, "1"},
        {nullptr, "BossLevel_reward_coins", T::Int, "250"},
        {nullptr, "BossLevel_FreeRetry", T::Int, "1"},
        {nullptr, "BossLevel_RVRetry_Amount", T::Int, "3"},
        {nullptr, "BossLevel_001", T::Text, "ClassicLevel_052"},
        {nullptr, "BossLevel_002", T::Text, "ClassicLevel_081"},
        {nullptr, "BossLevel_003", T::Text, "ClassicLevel_085"},
        {nullptr, "BossLevel_004", T::Text, "ClassicLevel_094"},
        {nullptr, "BossLevel_005", T::Text, "ClassicLevel_064"},
        {nullptr, "raceEnabled", T::Int, "0"},
        {nullptr, "raceLevelStart", T::Int, "7"},
        {nullptr, "raceLevelCount", T::Int, "30"},
        {nullptr, "raceDuration", T::Int, "60"},
    };
    return table;
}

// Start and finish are in Unix seconds, at midnight UTC. The windows join without a gap:
// "gingerbread" finishes at 1576454400, the very second "grinch" starts, so moving one edge means
// moving its neighbour too.
const std::vector<AppController::ForcedWindow>& AppController::ForcedCosmeticWindows() {
    // "dracula", "frankenstein" and "pumpkin" have start and finish rows in the defaults table but
    // no window here, so nothing in the registration overrides their values. Each name must match
    // the collection in the table, or the forced value lands under a different id.
    static const std::vector<ForcedWindow> windows = {
        {"gingerbread", 1575936000, 1576454400},  // 2019-12-10 .. 12-16
        {"grinch", 1576454400, 1577059200},       // 2019-12-16 .. 12-23
        {"rudolph", 1577059200, 1577577600},      // 2019-12-23 .. 12-29
        {"santa", 1577577600, 1578182400},        // 2019-12-29 .. 2020-01-05
        {"snowman", 1578182400, 1578614400},      // 2020-01-05 .. 01-10
    };
    return windows;
}

// Works in two passes with opposite rules: the first fills only ids that have no value, the second
// overwrites whatever is there. The windows come last, so they win over the zeros that the table
// has just registered for the same ids.
void AppController::RegisterRemoteDefaults() {
    for (const RemoteDefault& d : RemoteDefaults()) {
        const std::string id = d.Id();
        // A value already present, whether stored earlier or set by other code, is kept. That also
        // makes a second call harmless for this pass, and if an id were listed twice the first row
        // would win.
        if (RemoteVars::Has(id)) continue;
        switch (d.type) {
            case RemoteType::Int:
                // The parser is the culture-independent one, so the table's text reads the same
                // whatever the device's language.
                RemoteVars::Add(id, *platform::Invariant::ParseInt(d.value));
                break;
            case RemoteType::Float:
                // This matters most here: "1.3" must be read with a point as the decimal sign even
                // where the device's region writes a comma.
                RemoteVars::Add(id, *platform::Invariant::ParseFloat(d.value));
                break;
            case RemoteType::Text:
                // Wrapped in std::string so that the variable holds text of its own rather than a
                // bare character pointer.
                RemoteVars::Add(id, std::string(d.value));
                break;
        }
    }
    // The windows are 32-bit variables; their forced values fit.
    for (const ForcedWindow& w : ForcedCosmeticWindows()) {
        // The cast fixes the stored type to the 32-bit integer noted above; the latest edge,
        // 1578614400, is below the limit of 2147483647. Because this is forced on every call, a
        // different start or finish set earlier for these five collections does not survive
        // registration.
        RemoteVars::ForceSet(w.collection, "start", int32_t(w.start));
        RemoteVars::ForceSet(w.collection, "finish", int32_t(w.finish));
    }
}

}  // namespace veved
