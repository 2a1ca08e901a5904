/*
 * Keeps two consent flags in SecurePrefs and passes them to the analytics and mediation services.
 * The setters store first and then tell the service, while ApplyStored repeats stored choices
 * without writing.
 */
#include "menus/settings/consent.h"

#include "framework/secure_prefs.h"
#include "platform/sdk/sdk.h"

namespace veved::consent {

using brisvel::SecurePrefs;

namespace {

bool Stored(const char* key) {
    // A closed store and a missing key both read as true, which is why ApplyStored checks HasKey
    // itself.
    if (!SecurePrefs::IsInitialized() || !SecurePrefs::HasKey(key)) return true;
    return SecurePrefs::GetBool(key);
}

void Store(const char* key, bool granted) {
    // With the store closed nothing is kept, but the setters still tell the service.
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetBool(key, granted);
}

}  // namespace

bool Analytics() { return Stored(PrefsAnalytics); }
bool Ads() { return Stored(PrefsAds); }

void SetAnalytics(bool granted) {
    Store(PrefsAnalytics, granted);
    platform::sdk::Analytics().SetAnalyticsCollectionEnabled(granted);
}

void SetAds(bool granted) {
    Store(PrefsAds, granted);
    platform::sdk::Mediation().SetHasUserConsent(granted);
}

// Only a choice the player made is handed over: before it the services keep their own default.
void ApplyStored() {
    if (!SecurePrefs::IsInitialized()) return;
    if (SecurePrefs::HasKey(PrefsAnalytics))
        platform::sdk::Analytics().SetAnalyticsCollectionEnabled(Analytics());
    if (SecurePrefs::HasKey(PrefsAds)) platform::sdk::Mediation().SetHasUserConsent(Ads());
}

}  // namespace veved::consent
