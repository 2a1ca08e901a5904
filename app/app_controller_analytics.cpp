// The analytics glue: the payloads of the game's events, the tracker hooks that add the
// player's level and stars and the user properties, the publisher's player data, and the
// listener of refreshed remote variables.
#include <cctype>
#include <cstdlib>

#include "app/app_controller.h"
#include "app/event_windows_opening.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace veved {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using moxo::Tracker;

namespace {

// Builds the fields sent with the game's events and feeds player state to the tracker, the social
// service and the publisher. The Payload functions turn values into text pairs, while
// HookAnalytics connects a controller to the tracker's hooks and to the remote variables event.
// From then on the handlers add level, stars and user properties, or react to new remote
// variables. Stored counters are read through this helper, which gives "0" until SecurePrefs is
// initialized.
std::string Counter(const char* key) {
    return std::to_string(SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(key) : 0);
}

// An empty string counts as blank. The characters are read as unsigned because isspace is
// undefined for negative values other than EOF.
bool IsBlank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

void Verbose(const std::string& line) {
    if (auto* services = moxo::MoxoController::Instance()) services->VerboseLog(line);
}

}  // namespace

AppController::Payload AppController::PayloadLevel(int32_t totalStar, float playtimeToSuccess) {
    // The playtime is divided by 60 before formatting, so 90 is sent as 1.5.
    return {{"totalStar", std::to_string(totalStar)},
            {"playtimeToSuccess", Tracker::Decimal(double(playtimeToSuccess / 60.0f))}};
}

AppController::Payload AppController::PayloadRetryLevel() {
    // Building this payload calls AddOrder with a step of 1, so it is not a plain read: build it
    // once for each event. The fail, hint and cosmetic payloads work the same way.
    return {{"retryOrder", std::to_string(Tracker::AddOrder("retryOrder", 1))}};
}

AppController::Payload AppController::PayloadFail(int64_t levelFail) {
    return {{"levelFail", std::to_string(levelFail)},
            {"failOrder", std::to_string(Tracker::AddOrder("failOrder", 1))}};
}

AppController::Payload AppController::PayloadHint(int32_t hintAmountSpendCoin) {
    return {{"hintAmountSpendCoin", std::to_string(hintAmountSpendCoin)},
            {"hintOrder", std::to_string(Tracker::AddOrder("hintOrder", 1))}};
}

AppController::Payload AppController::PayloadChallengeLevel(int64_t levelChallenge) {
    return {{"levelChallenge", std::to_string(levelChallenge)}};
}

AppController::Payload AppController::PayloadCosmetic(const std::string& name,
                                                      const std::string& type, int32_t price) {
    return {{"cosmeticName", name},
            {"cosmeticType", type},
            {"cosmeticSpendCoin", std::to_string(price)},
            {"cosmeticOrder", std::to_string(Tracker::AddOrder("cosmeticOrder", 1))}};
}

AppController::Payload AppController::PayloadUnlockLevel(int64_t levelUnlock) {
    return {{"levelUnlock", std::to_string(levelUnlock)}};
}

AppController::Payload AppController::PayloadGetCoin(int64_t coin, const std::string& source) {
    return {{"getCoinSource", source}, {"coinGet", std::to_string(coin)}};
}

AppController::Payload AppController::PayloadSpendCoin(int64_t coin, const std::string& source) {
    // The sign is dropped, so a spend passed as -50 or as 50 is reported as "50".
    return {{"spendCoinSource", source}, {"coinSpend", std::to_string(std::llabs(coin))}};
}

nlohmann::ordered_json AppController::LoadoutPayload() {
    // The doubled braces matter: nlohmann json reads a list of string-led pairs as an object,
    // whereas a single pair of braces around "hint" and its value would give an array.
    return {{"booster_balance", {{"hint", Hints()}}},
            {"items",
             {{"cup", Cosmetics::GetUsedGlass().id},
              {"veved", Cosmetics::GetUsedVeved().id},
              {"pen", Cosmetics::GetUsedPencil().id}}}};
}

void AppController::LogPlayChallengeEvent() {
    auto* game = GameController::Instance();
    // Without a running game the level comes from the static selection, so the event can also be
    // logged before the game scene exists.
    const int64_t level = game ? game->CurrentLevel() : GameController::selectedLevel;
    Tracker::Log("player.playChallenges." + GameController::selectedGameClass,
                 {Tracker::PayloadBasic(), PayloadChallengeLevel(level)});
}

void AppController::UpdateOAPlayerData() {
    platform::sdk::PlayerData data;
    // The publisher's fields are 32 bits wide, hence the narrowing of each value.
    data.softCurrency = int32_t(Coins());
    data.playerLevel = int32_t(HighestLevel());
    data.playerExperience = int32_t(CurrentStars());
    platform::sdk::Publisher().SetPlayerData(data);
}

void AppController::HookAnalytics() {
    // The hooks hold a Ref instead of a raw this, and each one checks Get() before use, because
    // they can be called after the controller is gone.
    engine::Ref<AppController> self(this);
    Tracker::onEventLogged = [self](const std::string& name, const Tracker::Fields& fields) {
        if (auto* app = self.Get()) app->OnEventLogged(name, fields);
    };
    Tracker::onUserPropertiesUpdated = [self](Tracker::Fields& properties) {
        if (auto* app = self.Get()) app->OnUserPropertiesUpdated(properties);
    };
    Tracker::onPayloadBasicCreated = [self](Payload& payload) {
        if (auto* app = self.Get()) app->OnPayloadBasicCreated(payload);
    };
    if (auto* services = moxo::MoxoController::Instance()) {
        // The tracker hooks above are assigned, but this listener is added to the event, so call
        // HookAnalytics once per controller. Without a MoxoController at this moment, no listener
        // is registered.
        services->onRemoteVarsUpdated.Add([self] {
            if (auto* app = self.Get()) app->OnRemoteVarsUpdated();
        });
    }
}

void AppController::OnEventLogged(const std::string& name, const Tracker::Fields&) {
    // Tests for a prefix: rfind with position 0 can match only at the start of the name. Events
    // with other names leave here.
    if (name.rfind("unlockLevel", 0) != 0) return;
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    const size_t next = name.find('.', dot + 1);
    // Takes the part between the first and second dots, or the rest when there is no second dot.
    // For "unlockLevel.12.x" the dots are at 11 and 14, so two characters are taken, giving "12";
    // "unlockLevel.12" gives the same.
    const std::string level =
        name.substr(dot + 1, next == std::string::npos ? next : next - dot - 1);
    using Social = platform::sdk::Social;
    platform::sdk::SocialService().LogStandardEvent(
        Social::StandardEvent::AchievedLevel, {{Social::kLevelParameter, level}, {"Variant", "A"}});
    Verbose("Social event AchievedLevel, level " + level + ", variant A");
}

void AppController::OnPayloadBasicCreated(Payload& payload) {
    // Overwrites the value in place when the key is present, keeping its position, and appends it
    // otherwise. The payload is a list of pairs, so a plain append could leave two entries for one
    // key.
    auto set = [&](const std::string& key, const std::string& value) {
        for (auto& [k, v] : payload)
            if (k == key) {
                v = value;
                return;
            }
        payload.emplace_back(key, value);
    };
    set("level", std::to_string(CurrentLevel()));
    set("currentTotalStar", std::to_string(CurrentStars()));
}

void AppController::OnUserPropertiesUpdated(Tracker::Fields& p) {
    p["user.level"] = std::to_string(CurrentLevel());
    p["user.coinCurrent"] = std::to_string(Coins());
    // Coins, hints, stars and level come from the controller's getters, while the usage totals are
    // read from their stored counters.
    p["user.coinSpend"] = Counter(TkCoinSpend);
    p["user.coinFromSpin"] = Counter(TkCoinFromSpin);
    p["user.coinFromVideoStore"] = Counter(TkCoinFromVideoStore);
    p["user.hint"] = std::to_string(Hints());
    p["user.hintUsage"] = Counter(TkHintUsage);
    p["user.hintFromSpin"] = Counter(TkHintFromSpin);
    p["user.totalStar"] = std::to_string(CurrentStars());
    p["user.clickNoAds"] = Counter(TkClickNoAds);
    p["user.ui.openStore"] = Counter(TkOpenStore);
    p["user.segmentClass"] =
        SecurePrefs::IsInitialized() ? SecurePrefs::GetString(PrefsPlayerClass) : "";
    // The offer families: shown, tapped, advert watched.
    struct Family {
        const char* name;
        const char *icon, *push, *watch;  // icon may be none
    };
    // A null icon marks the "again" offers, which have no icon counter of their own.
    const Family families[] = {
        {"user.ui.spinwheelsVideo", TkSpinWheelIcon, TkSpinWheelPush, TkSpinWheelWatch},
        {"user.ui.spinwheelsAgainVideo", nullptr, TkSpinWheelAgainPush, TkSpinWheelAgainWatch},
        {"user.ui.gachaVideo", TkGachaIcon, TkGachaPush, TkGachaWatch},
        {"user.ui.gachaAgainVideo", nullptr, TkGachaAgainPush, TkGachaAgainWatch},
        {"user.ui.collectStarVideo", TkCollectStarIcon, TkCollectStarPush, TkCollectStarWatch},
        {"user.ui.pencilPrizeVideo", TkPencilPrizeIcon, TkPencilPrizePush, TkPencilPrizeWatch},
        {"user.ui.vevedPrizeVideo", TkVevedPrizeIcon, TkVevedPrizePush, TkVevedPrizeWatch},
        {"user.ui.glassPrizeVideo", TkGlassPrizeIcon, TkGlassPrizePush, TkGlassPrizeWatch},
        {"user.ui.storeVideo", TkStoreVideoIcon, TkStoreVideoPush, TkStoreVideoWatch},
    };
    for (const Family& f : families) {
        const std::string base = f.name;
        // Such a family sends no ".icon" property at all, instead of a misleading zero.
        if (f.icon) p[base + ".icon"] = Counter(f.icon);
        p[base + ".pushIcon"] = Counter(f.push);
        p[base + ".watchVideo"] = Counter(f.watch);
    }
    p["user.ui.homePage"] = Counter(TkHomePush);
    p["user.ui.collectionIcon"] = Counter(TkCollectionPush);
    // The goal is three stars for each level: with 100 levels the flag turns to "1" at 300 stars.
    p["user.maxStar"] = CurrentStars() >= 3 * LevelCount() ? "1" : "0";
    p["user.ui.skipLevel.pushIcon"] = Counter(TkSkipLevelPush);
    p["user.ui.skipLevel.watchVideo"] = Counter(TkSkipLevelWatch);
    p["user.ui.hint.pushIcon"] = Counter(TkHintPush);
    p["user.ui.hint.watchVideo"] = Counter(TkHintWatch);
}

void AppController::OnRemoteVarsUpdated() {
    engine::Log::Info("onRemoteVarsUpdated");
    // After the table forced the built-in windows back at the start.
    event_windows::ApplyLiveOpsOpening();
    // Has is checked first so that a variable absent from the table reads as an empty name, which
    // then counts as no experiment.
    const std::string name =
        RemoteVars::Has("expName") ? RemoteVars::Get<std::string>("expName") : std::string();
    // A blank name skips both publisher calls. Otherwise the coin balance is sent before the
    // cohort, and a missing expCohort is passed as an empty string.
    if (!IsBlank(name)) {
        platform::sdk::Publisher().SetSoftCurrency(int32_t(Coins()));
        const std::string cohort = RemoteVars::Has("expCohort")
                                       ? RemoteVars::Get<std::string>("expCohort")
                                       : std::string();
        platform::sdk::Publisher().ABCohort(name, cohort, std::nullopt);
    }
    // Runs with or without an experiment, since the refreshed variables may affect the main level
    // list.
    ValidateMainLevelList();
}

}  // namespace veved
