// The server-day clock and the daily bonus. Days are counted by the game's web service, never
// by the device clock: GET <address>/day answers {"d": day index, "r": seconds to the next day}.
// Every good answer fills the daily bonus once per server day.
#include <limits>
#include <nlohmann/json.hpp>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "services/tracker_clock.h"

namespace veved {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using moxo::TrackerClock;

namespace {

// r x 10 000 000 ticks must stay far from the 64-bit end once added to a UTC time.
constexpr int64_t kLargestR =
    std::numeric_limits<int64_t>::max() / TrackerClock::kTicksPerSecond / 2;

// The id is built the same way as for the table in RemoteDefaults, so once the defaults are
// registered the stored value answers here. The fallback counts only before that.
int32_t RemoteInt(const char* key, int32_t fallback) {
    const std::string id = RemoteVars::ConvertLegacyId("Plimbo_subscription", key);
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : fallback;
}

// The day service's base address: none when the setting is empty; "why" says what is wrong.
std::optional<std::string> DayServiceAddress(std::string* why) {
    std::string address = platform::Settings::Get(AppController::kDayServiceSetting, "");
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (address.empty()) {
        *why = std::string("no address is set (setting ") + AppController::kDayServiceSetting + ")";
        return std::nullopt;
    }
    if (!address.starts_with("https://")) {
        *why = std::string("the address in the setting ") + AppController::kDayServiceSetting +
               " is not an https:// address";
        return std::nullopt;
    }
    return address;
}

// The constant is both the default and the upper limit, so a setting can shorten the wait but not
// lengthen it.
double DayServiceTimeout() {
    const std::string text = platform::Settings::Get(AppController::kDayServiceTimeoutSetting, "");
    char* end = nullptr;
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // The empty test comes first because end is still null then. Text such as "5s" stops the parse
    // before its end and falls back, and !(seconds > 0) also turns away NaN, which seconds <= 0
    // would let through.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds > 0) ||
        seconds > AppController::kDayServiceTimeoutSeconds)
        return AppController::kDayServiceTimeoutSeconds;
    return seconds;
}

// A whole number member of the reply, or the reason it is not one.
std::optional<int64_t> Member(const nlohmann::json& doc, const char* name, std::string* why) {
    auto it = doc.find(name);
    if (it == doc.end()) {
        *why = std::string("the reply has no \"") + name + "\"";
        return std::nullopt;
    }
    // The JSON library types a number by how it is written, so 5.0 counts as floating point and is
    // refused even though its value is whole.
    if (!it->is_number_integer()) {
        *why = std::string("\"") + name + "\" is not a whole number";
        return std::nullopt;
    }
    // Non-negative numbers are parsed as unsigned 64-bit. Without this test 9223372036854775808
    // would come out of the signed read below as a negative number.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        *why = std::string("\"") + name + "\" is too large";
        return std::nullopt;
    }
    return it->get<int64_t>();
}

}  // namespace

// Works on the body alone and changes no controller state, so a bad reply leaves the last good day
// in place. error may be null.
std::optional<AppController::SubscriptionInfoData> AppController::ParseSubscriptionInfo(
    std::string_view body, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<SubscriptionInfoData> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const auto doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded()) return fail("the reply is not JSON");
    if (!doc.is_object()) return fail("the reply is not a JSON object");
    auto d = Member(doc, "d", &why);
    if (!d) return fail(why);
    auto r = Member(doc, "r", &why);
    if (!r) return fail(why);
    // A next day that has already begun would be asked for again at once, every frame.
    if (*r <= 0) return fail("\"r\" is not above 0");
    if (*r > kLargestR) return fail("\"r\" is too large");
    return SubscriptionInfoData{*d, *r};
}

// Without force, a recent good reply or a recent send holds the request back; force skips both
// limits but not the running check, so requests never overlap.
void AppController::UpdateSubscription(bool force) {
    if (updateSubscriptionRunning) return;
    const int64_t now = TrackerClock::Now();
    if (!force) {
        const bool freshReply = subscriptionInfoState != SubscriptionInfoState::Error &&
                                now - updateSubscriptionLastUpdated <= kSubscriptionFloorTicks;
        // Also in the error state: callers that ask on every screen change never send
        // requests back to back.
        const bool justSent = updateSubscriptionLastSent != 0 &&
                              now - updateSubscriptionLastSent <= kSubscriptionFloorTicks;
        if (freshReply || justSent) {
            // Even with no request, a reply that came before the store was ready gets its bonus
            // written here.
            RefreshSubscriptionReward();
            return;
        }
    }
    std::string why;
    auto address = DayServiceAddress(&why);
    if (!address) {
        subscriptionInfoState = SubscriptionInfoState::Error;
        // UpdateSubscriptionClock comes back here at every retry while the address is missing; the
        // flag keeps that to one log line.
        if (!dayServiceMissingLogged) {
            dayServiceMissingLogged = true;
            engine::Log::Warning("Server day: " + why +
                                 "; the game plays on without the daily bonus.");
        }
        return;
    }
    updateSubscriptionLastSent = now;
    updateSubscriptionRunning = true;
    StartRoutine(SubscriptionRequest(*address + "/day"));
}

// url is taken by value because the routine outlives the caller's temporary string.
engine::Routine AppController::SubscriptionRequest(std::string url) {
    subscriptionInfoState = SubscriptionInfoState::Update;
    platform::Http::Options options;
    options.timeoutSeconds = DayServiceTimeout();
    options.connectTimeoutSeconds = options.timeoutSeconds;
    auto request = platform::Http::Request::Get(url, options);
    while (!request.Poll()) co_await engine::Wait::NextFrame();
    // Lowered before the outcome is looked at, so failure and success both let the next request
    // through.
    updateSubscriptionRunning = false;

    const platform::Http::Reply& reply = request.Result();
    std::string why = reply.error;
    std::optional<SubscriptionInfoData> data;
    if (why.empty()) data = ParseSubscriptionInfo(reply.body, &why);
    if (!data) {
        subscriptionInfoState = SubscriptionInfoState::Error;
        engine::Log::Warning("Server day request failed: " + why);
        co_return;
    }
    // The data and the arrival time below belong together: SubscriptionNextRedeemDuration counts r
    // from that moment. The state must be Ready before RefreshSubscriptionReward, which otherwise
    // returns at once.
    subscriptionInfoData = *data;
    subscriptionInfoState = SubscriptionInfoState::Ready;
    updateSubscriptionLastUpdated = TrackerClock::Now();
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetBool(PrefsSubscriptionAvailable, true);
    RefreshSubscriptionReward();
}

// Called every frame from Update. While a request is under way the state is Update, so neither
// branch runs.
void AppController::UpdateSubscriptionClock() {
    const int64_t now = TrackerClock::Now();
    if (subscriptionInfoState == SubscriptionInfoState::Error &&
        now - updateSubscriptionLastRetried > kSubscriptionRetryTicks) {
        UpdateSubscription(true);
        updateSubscriptionLastRetried = now;
    } else if (subscriptionInfoState == SubscriptionInfoState::Ready &&
               SubscriptionNextRedeemDuration() < 0) {
        // Sent once the day has run out; the running flag, then the changed state, stop it being
        // sent again on the next frame.
        UpdateSubscription(true);
    }
}

// Ticks left in the server day, negative once it is over. With r = 3600 and a reply 600 seconds
// old, 3000 seconds remain, or 30 000 000 000 ticks.
int64_t AppController::SubscriptionNextRedeemDuration() const {
    return subscriptionInfoData.r * TrackerClock::kTicksPerSecond + updateSubscriptionLastUpdated -
           TrackerClock::Now();
}

float AppController::CoinMultiplier() {
    const std::string id = RemoteVars::ConvertLegacyId("Plimbo_subscription", "coins_multiplier");
    return RemoteVars::Has(id) ? RemoteVars::Get<float>(id) : 1.3f;
}

void AppController::RefreshSubscriptionReward() {
    if (subscriptionInfoState != SubscriptionInfoState::Ready || !SecurePrefs::IsInitialized())
        return;
    // The key marks that the three VIP items were put in use once; later refreshes leave the
    // player's own choice alone.
    if (!SecurePrefs::HasKey(PrefsSubscriptionVersionSubscribed)) {
        SecurePrefs::SetString(PrefsSubscriptionVersionSubscribed, TrackerClock::kBuildVersion);
        Cosmetics::UseItem(Cosmetics::Type::Glass, "glass-vip");
        Cosmetics::UseItem(Cosmetics::Type::Pencil, "pencil-vip");
        Cosmetics::UseItem(Cosmetics::Type::Veved, "veved-vip");
    }
    // Only a higher day fills the bonus. Going from stored day 100 to day 103 gives one bonus, not
    // three, and a lower day index changes nothing.
    if (SecurePrefs::GetLong(PrefsSubscriptionRedeemDay) < subscriptionInfoData.d) {
        // A bonus left unclaimed is replaced, not added to.
        SecurePrefs::SetInt(PrefsSubscriptionRewardCoins, RemoteInt("daily_coins", 150));
        SecurePrefs::SetInt(PrefsSubscriptionRewardHints, RemoteInt("daily_hints", 2));
        // Claiming deletes the amounts but not this day, so a claimed bonus is not refilled until
        // the day index rises.
        SecurePrefs::SetLong(PrefsSubscriptionRedeemDay, subscriptionInfoData.d);
    }
}

int32_t AppController::GetUnredeemedSubscriptionRewardCoins() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetInt(PrefsSubscriptionRewardCoins) : 0;
}

int32_t AppController::GetUnredeemedSubscriptionRewardHints() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetInt(PrefsSubscriptionRewardHints) : 0;
}

// The amount is read before its key is deleted, and the return value is the caller's record of
// what was paid. Hints are claimed separately.
int32_t AppController::RedeemSubscriptionRewardCoins() {
    const int32_t amount = GetUnredeemedSubscriptionRewardCoins();
    AddCoins(amount, "subscription");
    if (SecurePrefs::IsInitialized()) SecurePrefs::DeleteKey(PrefsSubscriptionRewardCoins);
    return amount;
}

int32_t AppController::RedeemSubscriptionRewardHints() {
    const int32_t amount = GetUnredeemedSubscriptionRewardHints();
    AddHints(amount, "subscription");
    if (SecurePrefs::IsInitialized()) SecurePrefs::DeleteKey(PrefsSubscriptionRewardHints);
    return amount;
}

}  // namespace veved
