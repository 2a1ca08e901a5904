// The coin and hint wallets, their counters and their reports.
#include <cstdlib>

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "framework/secure_prefs.h"
#include "platform/sdk/sdk.h"
#include "services/attribution_extension.h"
#include "services/tracker.h"

namespace veved {

using brisvel::SecurePrefs;
using moxo::Tracker;

// A cache of -1 means the balance has not been read yet. After that the store is not asked again,
// so a change of the coin balance must also update the cache, as AddCoins does.
int64_t AppController::Coins() {
    if (coinsCache == -1)
        coinsCache = SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(PrefsCoins) : 0;
    return coinsCache;
}

// A positive amount earns and a negative one spends. The balance is not checked here;
// TrySpendCoins does that before it calls.
int64_t AppController::AddCoins(int64_t amount, const std::string& reason) {
    if (!SecurePrefs::IsInitialized()) return Coins();
    // Spending is counted and reported as a positive number, so -50 adds 50 to the spend counter.
    if (amount < 0) {
        moxo::AttributionExtension::TrackCurrencyUsage(reason, std::to_string(-amount), "coin");
        SecurePrefs::AddLong(TkCoinSpend, -amount);
    }
    if (reason == "spin") SecurePrefs::AddLong(TkCoinFromSpin, amount);
    else if (reason == "watch_video") SecurePrefs::AddLong(TkCoinFromVideoStore, amount);
    // A zero amount sends neither event.
    if (amount > 0)
        Tracker::Log("player.getCoin", {Tracker::PayloadBasic(), PayloadGetCoin(amount, reason)});
    else if (amount < 0)
        Tracker::Log("player.spendCoin",
                     {Tracker::PayloadBasic(), PayloadSpendCoin(-amount, reason)});
    // The cache takes the result of the store's own addition, which keeps the two in step.
    coinsCache = SecurePrefs::AddLong(PrefsCoins, amount);
    return coinsCache;
}

int64_t AppController::Hints() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(PrefsHints) : 0;
}

// Works like AddCoins but without a cache, and only spending with a purchase name sends a purchase
// report.
int64_t AppController::AddHints(int64_t amount, const std::string& reason,
                                const std::string& trackingPurchaseName,
                                const nlohmann::ordered_json& trackingAdditionalData) {
    if (!SecurePrefs::IsInitialized()) return Hints();
    if (amount < 0) {
        moxo::AttributionExtension::TrackCurrencyUsage(reason, std::to_string(-amount), "hint");
        SecurePrefs::AddLong(TkHintUsage, -amount);
        // An empty name leaves out just the purchase report; the attribution call and the usage
        // counter have already run.
        if (!trackingPurchaseName.empty()) {
            UpdateOAPlayerData();
            platform::sdk::VirtualPurchase purchase;
            purchase.name = trackingPurchaseName;
            purchase.spent = {"", {{"hint", "booster", int32_t(-amount)}}};
            purchase.location = "General";
            purchase.productId = "hint";
            purchase.additionalData = trackingAdditionalData;
            platform::sdk::Publisher().Purchase(purchase);
        }
    }
    if (reason == "spin") SecurePrefs::AddLong(TkHintFromSpin, amount);
    return SecurePrefs::AddLong(PrefsHints, amount);
}

namespace {
void Refuse(int64_t price, const char* what, const std::string& reason, int64_t balance) {
    engine::Log::Warning("Refused to spend " + std::to_string(price) + " " + what + " for " +
                         reason + ": the balance is " + std::to_string(balance) + ".");
}
}  // namespace

// A negative price is refused because negating it would turn the spending into a gain: -5 would
// add 5 coins. A price equal to the balance passes, and 0 succeeds without touching the wallet or
// sending a report.
bool AppController::TrySpendCoins(int64_t price, const std::string& reason) {
    const int64_t balance = Coins();
    if (price < 0 || price > balance) {
        Refuse(price, "coins", reason, balance);
        return false;
    }
    if (price > 0) AddCoins(-price, reason);
    return true;
}

// Same rules as for coins. The count is negated for AddHints, and the two tracking arguments pass
// through unchanged.
bool AppController::TrySpendHints(int64_t count, const std::string& reason,
                                  const std::string& trackingPurchaseName,
                                  const nlohmann::ordered_json& trackingAdditionalData) {
    const int64_t balance = Hints();
    if (count < 0 || count > balance) {
        Refuse(count, "hints", reason, balance);
        return false;
    }
    if (count > 0) AddHints(-count, reason, trackingPurchaseName, trackingAdditionalData);
    return true;
}

}  // namespace veved
