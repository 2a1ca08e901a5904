#pragma once
// Milestone events for the attribution service, by name. A name is sent as the token the event
// table "attribution_events_android" gives it, and only once the attribution launcher has
// started the service (earlier events are dropped, not queued); a name the table lacks logs
// "Event <name> does not registered properly" and sends nothing. Names are compared in lower
// case. Init also starts the play-time milestone routine on the services controller.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace moxo {

class AttributionExtension {
public:
    static constexpr const char* kTableAsset = "attribution_events_android";
    static constexpr const char* PrefsPlaytime = "afx:playtime";

    // Pieces between line feeds, empty ones dropped, paired name then token, each trimmed; the
    // key is the lower-cased name. A later name wins; a last name without a token is ignored.
    static std::map<std::string, std::string> ParseTable(std::string_view text);

    // Loads the table and starts the play-time routine (when the services controller exists).
    static void Init();
    static void SetEventToken(const std::string& eventName, const std::string& token);
    static void TrackEvent(const std::string& eventName);

    // One pass of the play-time routine: every milestone reached and not yet sent, in order.
    static void CheckPlayTime();
    static engine::Routine PlayTimeRoutine();
    // Whole days of the total play time.
    static int64_t DaysInstalled();

    // "unlockLevel." + n for levels 1, 10 to 100 by tens, and every 50 above 100.
    static bool IsUnlockLevelMilestone(int64_t level);
    static void TrackUnlockLevel(int64_t level);

    static void TrackSessions(const std::string& name) { TrackEvent(name); }
    static void TrackSessions1() { TrackSessions("af_playsession_1"); }
    static void TrackSessions10() { TrackSessions("af_playsession_10"); }
    static void TrackSessions25() { TrackSessions("af_playsession_25"); }
    static void TrackSessions50() { TrackSessions("af_playsession_50"); }
    static void TrackSessions100() { TrackSessions("af_playsession_100"); }
    static void TrackRetained1Day() { TrackEvent("af_day_1_retained"); }
    static void TrackRetained3Day() { TrackEvent("af_day_3_retained"); }
    static void TrackRetained7Day() { TrackEvent("af_day_7_retained"); }
    static void TrackRetained14Day() { TrackEvent("af_day_14_retained"); }
    static void TrackRetained21Day() { TrackEvent("af_day_21_retained"); }
    static void TrackRetained30Day() { TrackEvent("af_day_30_retained"); }
    static void TrackRetainedDay() { TrackEvent("af_days_retained"); }
    static void TrackPlayTime(const std::string& name) { TrackEvent(name); }
    static void TrackPlayTime5Minutes() { TrackPlayTime("af_playtime_5minutes"); }
    static void TrackPlayTime30Minutes() { TrackPlayTime("af_playtime_30minutes"); }
    static void TrackPlayTime60Minutes() { TrackPlayTime("af_playtime_60minutes"); }
    static void TrackPlayTime120Minutes() { TrackPlayTime("af_playtime_120minutes"); }
    static void TrackPlayTime180Minutes() { TrackPlayTime("af_playtime_180minutes"); }
    static void TrackLevelAttempt() { TrackEvent("af_level_attempt"); }
    static void TrackHintUsage() { TrackEvent("af_hint_usage"); }
    // The three texts are accepted and not sent.
    static void TrackCurrencyUsage(const std::string&, const std::string&, const std::string&) {
        TrackEvent("af_spent_credits");
    }
    static void TrackViewRewardedVideo() { TrackEvent("af_view_reward"); }
    static void TrackClickRewardedVideo() { TrackEvent("af_click_reward"); }
    static void TrackTutorial() { TrackEvent("af_tutorial_completion"); }
    static void TrackItemUpgrade() { TrackEvent("af_item_upgrade"); }
    static void TrackCharacterUpgrade() { TrackEvent("af_character_upgrade"); }
    static void TrackTowerUpgrade() { TrackEvent("af_tower_upgrade"); }
    static void TrackDailyAward() { TrackEvent("af_daily_award_collect"); }
    static void TrackInvite() { TrackEvent("af_invite"); }
    static void TrackAchievement(const std::string& name) { TrackEvent(name); }
    static void TrackAchievement1() { TrackAchievement("af_achievement_1"); }
    static void TrackAchievement3() { TrackAchievement("af_achievement_3"); }
    static void TrackAchievement6() { TrackAchievement("af_achievement_6"); }
    static void TrackAchievement9() { TrackAchievement("af_achievement_9"); }
    static void TrackAchievementUnlocked() { TrackEvent("af_achievement_unlocked"); }

    // Every name asked for this run, sent or not, in order.
    static const std::vector<std::string>& Requested();
    static void ResetRunState();
};

}  // namespace moxo
